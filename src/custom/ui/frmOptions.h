#pragma once

#include "custom/ui/CustomizeContext.h"
#include "storage/MenuItemCodes.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmOptions;
}

// "Options": the status items, keeping the game at exit, the random range, the automatic saves and
// the clearing of the recent lists. Every change is stored and takes effect at once; the dialog
// has nothing left to save when it closes.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(const CustomizeContext& context, QWidget* parent = nullptr);
    ~frmOptions() override;

    // "Clear Now" of a list.
    void ClearList(RecentList list);

signals:
    // A setting changed: the main window shows its status items anew.
    void SettingsChanged();

private:
    void UpdateClearButtons();

    CustomizeContext m_context;
    std::unique_ptr<Ui::frmOptions> m_ui;
};
