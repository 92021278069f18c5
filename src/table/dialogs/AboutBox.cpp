/*
 * Builds the whole dialog in its constructor: an optional picture, the product name and a centred
 * OK button that accepts. The About sound is requested at the end of construction, not when the
 * dialog is shown.
 */
#include "table/dialogs/AboutBox.h"

#include "rules/Catalogue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutBox::AboutBox(const DialogContext& context, const QPixmap& picture, QWidget* parent) : QDialog(parent) {
    // Without catalogue data the name stays empty and the title is just "About ".
    const QString product = context.data != nullptr ? context.data->ProdName() : QString();
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + product);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    // The dialog keeps the size its contents ask for, so it fits with or without the picture and
    // can't be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (!picture.isNull()) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("picProduct"));
        image->setPixmap(picture);
        image->setAlignment(Qt::AlignCenter);
        layout->addWidget(image);
    }
    auto* name = new QLabel(product, this);
    name->setObjectName(QStringLiteral("lblProduct"));
    name->setAlignment(Qt::AlignCenter);
    QFont font = name->font();
    font.setBold(true);
    // Scales the label's own font, so a 10-point font becomes 15.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    name->setFont(font);
    layout->addWidget(name);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addStretch(1);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    context.PlaySound("About");
}
