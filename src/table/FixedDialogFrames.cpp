/*
 * Takes the minimize and maximize buttons off fixed-size dialogs by rewriting their native
 * window's flags during the show event, which it then passes on.
 */
#include "table/FixedDialogFrames.h"

#include <QDialog>
#include <QEvent>
#include <QWindow>

bool FixedDialogFrames::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        // The show event comes before the window is mapped, once its layout has fixed its size.
        if (dialog != nullptr && dialog->isWindow() && dialog->windowHandle() != nullptr &&
            dialog->minimumSize() == dialog->maximumSize()) {
            QWindow* window = dialog->windowHandle();
            const Qt::WindowFlags flags =
                (window->flags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
                Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint;
            // Set on the QWindow, since QWidget::setWindowFlags would hide the dialog being shown.
            // Flags that already match are left alone, as on a second showing.
            if (window->flags() != flags) {
                window->setFlags(flags);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
