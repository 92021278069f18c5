/*
 * Lists the games put aside and lets the player continue or delete the selected one. Fill turns
 * each pending entry into a row that carries the file's path and whether it was readable at that
 * moment; PlayNow and Delete work from that row data. Since the file may have changed since,
 * PlayNow checks that it still exists before anything else. Delete takes out a single row and
 * keeps the player's place, while a vanished file leads to a complete refill.
 */
#include "session/ui/frmPending.h"

#include "engine/SavedGame.h"
#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "session/GamePlay.h"
#include "session/PendingGames.h"
#include "ui_frmPending.h"

#include <QFileInfo>
#include <QHeaderView>

frmPending::frmPending(const SessionWindows& context, PendingGames& pending, QWidget* parent)
    : QDialog(parent), m_context(context), m_pending(pending), m_ui(std::make_unique<Ui::frmPending>()) {
    m_ui->setupUi(this);
    // The game's name and number take the room; the figures only what they need.
    QHeaderView* columns = m_ui->lvPend->header();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < columns->count(); ++column) {
        columns->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    connect(m_ui->lvPend, &QTreeWidget::itemDoubleClicked, this, &frmPending::PlayNow);
    connect(m_ui->cmdPlay, &QPushButton::clicked, this, &frmPending::PlayNow);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &frmPending::Delete);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    Fill();
    m_context.PlaySound(QStringLiteral("OrgPend"));
}

frmPending::~frmPending() = default;

// An entry without a header keeps its caption but has empty figures. It is listed all the same, so
// that an unreadable file can be selected and deleted.
void frmPending::Fill() {
    QTreeWidget* list = m_ui->lvPend;
    list->clear();
    for (const PendingEntry& entry : m_pending.Entries()) {
        auto* item = new QTreeWidgetItem(list, {entry.ListCaption()});
        item->setData(0, KeyRole, entry.path);
        item->setData(0, ReadableRole, entry.Readable());
        if (entry.header) {
            item->setText(1, TimeToString(entry.header->Time));
            item->setText(2, QString::number(entry.header->Moves));
            item->setText(3, QString::number(entry.header->Score));
        }
    }
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
    }
    Buttons();
}

// The buttons depend on whether there are rows, not on a selection, so PlayNow and Delete each
// check for a selected row themselves.
void frmPending::Buttons() {
    const bool rows = m_ui->lvPend->topLevelItemCount() > 0;
    m_ui->cmdPlay->setEnabled(rows);
    m_ui->cmdDelete->setEnabled(rows);
}

QTreeWidgetItem* frmPending::Selected() const {
    const QList<QTreeWidgetItem*> selected = m_ui->lvPend->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

// The checks go from a missing file to an unreadable one, and each ends with a message and the
// window still open. Only a file that passes both hides the window.
void frmPending::PlayNow() {
    const QTreeWidgetItem* item = Selected();
    if (!item) {
        return;
    }
    const QString path = item->data(0, KeyRole).toString();
    const QString name = item->text(0);
    const auto tell = [this](const QString& text) {
        if (m_context.prompts) {
            m_context.prompts->Message(text, PromptIcon::Exclamation, PromptButtons::Ok,
                                       m_context.data.ProdName());
        }
    };
    if (!QFileInfo(path).isFile()) {
        tell(QStringLiteral("The game ") + name +
             QStringLiteral(" is no longer in the pending list. The list has been brought up to date."));
        // The menu is rebuilt along with the list, so that neither goes on offering the vanished
        // file.
        m_pending.RebuildPendingMenu();
        Fill();
        return;
    }
    if (!item->data(0, ReadableRole).toBool()) {
        // What is wrong with it, as File > Open would say.
        QString why;
        // The header is read again only for the reason it gives; the result is not used. If no
        // reason comes back, the message ends after its general sentence.
        SavedGameFile::ReadHeader(path, m_context.data, &why);
        tell(QStringLiteral("The file ") + QFileInfo(path).fileName() +
             QStringLiteral(" is not a saved game and cannot be played. It can be deleted.") +
             (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
        return;
    }
    hide();
    // A game that cannot be replayed is refused by the session with a message.
    m_context.play.PlayPendFile(path);
    accept();
}

void frmPending::Delete() {
    QTreeWidget* list = m_ui->lvPend;
    QTreeWidgetItem* item = Selected();
    if (!item) {
        return;
    }
    // The row number must be taken before the item leaves the list, as it decides which row is
    // selected next.
    const int row = list->indexOfTopLevelItem(item);
    const QString path = item->data(0, KeyRole).toString();
    if (!m_pending.DeletePending(path)) {
        return;
    }
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here. The row
    // goes only after the file's deletion has succeeded. With three rows, deleting row 0 selects
    // the new row 0, and deleting row 2 leaves two rows, so min(2, 1) selects row 1.
    delete list->takeTopLevelItem(row);
    // The row that took its place is selected, so the next one can go at once.
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(std::min(row, list->topLevelItemCount() - 1)));
    }
    Buttons();
    list->setFocus();
}

void ShowPendingManager(const SessionWindows& context, PendingGames& pending, QWidget* parent) {
    frmPending window(context, pending, parent);
    window.exec();
}
