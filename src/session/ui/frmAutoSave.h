#pragma once

#include "session/ui/SessionWindows.h"

#include <QDialog>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class frmAutoSave;
}

// The "Auto Save" window: the automatic saves of unfinished and of finished games, each kind on
// its tab, to play, delete one by one or empty. It reopens on the tab it was left on.
class frmAutoSave : public QDialog {
    Q_OBJECT
public:
    // Item data: the file's full path and the game's "name - number".
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;

    frmAutoSave(const SessionWindows& context, QWidget* parent = nullptr);
    ~frmAutoSave() override;

    void Refresh();
    void Play();
    void Delete();
    void EmptyIncomplete();
    void EmptyFinished();
    void Close();

    // The list of the tab shown, and its selected item (none when nothing is selected).
    QTreeWidget* CurrentList() const;
    QTreeWidgetItem* SelectedItem() const;

    // However the window closes, it reopens on the tab shown now.
    void done(int result) override;

private:
    void Fill(QTreeWidget* list, bool finished);
    void SelectionButtons(bool enabled);
    void StoreTab();
    bool Vanished(const QString& path, const QString& tag);
    void Empty(bool finished);

    SessionWindows m_context;
    std::unique_ptr<Ui::frmAutoSave> m_ui;
};

// The "Auto Save" window, modal over `parent`.
void ShowAutoSaveWindow(const SessionWindows& context, QWidget* parent);
