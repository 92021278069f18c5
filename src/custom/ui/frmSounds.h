#pragma once

#include "custom/ui/CustomizeContext.h"

#include <QDialog>
#include <memory>

class QTreeWidgetItem;
namespace Ui {
class frmSounds;
}

// "Sounds": the thirty sound events by group, each with its wave file or none. A file is chosen
// with "Browse" and kept with "Apply"; "Play" lets it be heard, "Remove" silences the event and
// "Default" gives it back the program's own sound (none for most events).
class frmSounds : public QDialog {
    Q_OBJECT
public:
    explicit frmSounds(const CustomizeContext& context, QWidget* parent = nullptr);
    ~frmSounds() override;

    // The leaf of an event's tag, or null.
    QTreeWidgetItem* Leaf(const QString& tag) const;
    // Whether the leaf's icon says it has a sound.
    bool ShowsSound(const QTreeWidgetItem* leaf) const;

    // The buttons' actions.
    void Browse();
    void ApplySound();
    void RemoveSound();
    void PlayFile();
    void RestoreDefault();

private:
    QString SelectedTag() const;
    void SelectionChanged();
    void SetLeafIcon(QTreeWidgetItem* leaf);
    void UpdateButtons();

    CustomizeContext m_context;
    std::unique_ptr<Ui::frmSounds> m_ui;
    QIcon m_withSound;
    QIcon m_silent;
};
