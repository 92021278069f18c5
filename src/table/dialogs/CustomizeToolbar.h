#pragma once

#include "table/dialogs/DialogContext.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// The 31 configurable toolbar buttons with a check box each. Every change is stored at once and
// announced, so the toolbar follows while the dialog is open; "Close" has nothing left to save.
class CustomizeToolbarDialog : public QDialog {
    Q_OBJECT
public:
    // Needs the settings.
    explicit CustomizeToolbarDialog(const DialogContext& context, QWidget* parent = nullptr);

    void LoadDefaults();
    void SelectAll();

signals:
    // A button's setting changed: the toolbar is to be laid out anew (ApplyToolbar).
    void ToolbarChanged();

private:
    void OnItemChanged(QListWidgetItem* item);
    // Every row's check mark from the stored setting (shown when not 0).
    void RefreshChecks();

    DialogContext m_context;
    QListWidget* m_list = nullptr;
    bool m_filling = false;
};
