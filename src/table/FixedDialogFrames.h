#pragma once

#include <QObject>

// Dialogs whose size is fixed (their layout sets it, as most of the program's do) are offered to
// the window manager without minimize and maximize buttons: a maximize that cannot grow the
// dialog does nothing, and a modal dialog minimized out of sight leaves the program waiting on
// it. Installed once on the application, it looks at each dialog as it is first shown.
class FixedDialogFrames : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
