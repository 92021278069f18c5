#pragma once

#include "table/dialogs/DialogContext.h"

#include <QDialog>
#include <QPixmap>

// The product's picture and name with an "OK" button.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    // The picture is the caller's (the picture library's product artwork); a null one is left out.
    AboutBox(const DialogContext& context, const QPixmap& picture, QWidget* parent = nullptr);
};
