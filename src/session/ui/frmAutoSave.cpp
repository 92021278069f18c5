/*
 * Shows the automatic saves in two lists, unfinished and finished, and plays or deletes the
 * selected one or empties a whole kind. Each row carries its file path and a readable tag, so
 * actions work from the row without reading the file again. The folder can change while the window
 * is open, so Play and Delete first ask Vanished whether the file is still there. Refresh rebuilds
 * both lists and is the common end of each change. The Play and Delete buttons serve whichever tab
 * is shown.
 */
#include "session/ui/frmAutoSave.h"

#include "engine/SavedGame.h"
#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "session/AutoSaves.h"
#include "session/GamePlay.h"
#include "storage/Preferences.h"
#include "ui_frmAutoSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>

frmAutoSave::frmAutoSave(const SessionWindows& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_ui(std::make_unique<Ui::frmAutoSave>()) {
    m_ui->setupUi(this);
    for (QTreeWidget* list : {m_ui->lvInc, m_ui->lvFin}) {
        list->header()->setStretchLastSection(false);
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        // The date, time and figures take the room they need, and the name has the rest.
        for (int column = 1; column < list->columnCount(); ++column) {
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
        // A click on a row is what turns Play and Delete on; Refresh and a change of tab turn them
        // off again.
        connect(list, &QTreeWidget::itemClicked, this, [this] { SelectionButtons(true); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, &frmAutoSave::Play);
    }
    // The other list may keep a selected row, but the buttons wait until a row of the tab now
    // shown is clicked.
    connect(m_ui->SSTab1, &QTabWidget::currentChanged, this, [this] { SelectionButtons(false); });
    connect(m_ui->cmdPlay, &QPushButton::clicked, this, &frmAutoSave::Play);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &frmAutoSave::Delete);
    connect(m_ui->cmdEmpInc, &QPushButton::clicked, this, &frmAutoSave::EmptyIncomplete);
    connect(m_ui->cmdEmpFin, &QPushButton::clicked, this, &frmAutoSave::EmptyFinished);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &frmAutoSave::Close);

    Refresh();
    const int tab = m_context.preferences.GetAutoSaveTab();
    // Any stored value other than 1 opens the first tab, so an unexpected setting cannot select a
    // tab that does not exist.
    m_ui->SSTab1->setCurrentIndex(tab == 1 ? 1 : 0);
    m_context.PlaySound(QStringLiteral("AutoSave"));
}

frmAutoSave::~frmAutoSave() = default;

// Fills one list with a row per file. The tag starts as the file's display name and becomes "name
// - number" once the header can be read; otherwise the date, time and figure columns stay blank.
void frmAutoSave::Fill(QTreeWidget* list, bool finished) {
    list->clear();
    for (const QString& path : m_context.autoSaves.ListAutoSaves(finished)) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, DisplayName(path));
        item->setData(0, KeyRole, path);
        QString tag = DisplayName(path);
        // A file that no longer reads as a saved game is still listed, so that it can be deleted.
        if (const auto header = SavedGameFile::ReadHeader(path, m_context.data)) {
            tag = header->GameName + QStringLiteral(" - ") + header->GameNo.Display();
            item->setText(1, header->Created);
            item->setText(2, TimeToString(header->Time));
            // A finished game shows its score, an unfinished one how far it got: a percentage of
            // 40 reads "40%".
            item->setText(3, finished ? QString::number(header->Score)
                                      : QString::number(header->Percentage) + QLatin1Char('%'));
        }
        item->setData(0, TagRole, tag);
    }
}

// The Empty buttons are off while the lists are rebuilt and come back only for a list that has
// rows. Rebuilding deletes the old items, so callers must copy what they need from a row before
// calling this.
void frmAutoSave::Refresh() {
    m_ui->cmdEmpInc->setEnabled(false);
    m_ui->cmdEmpFin->setEnabled(false);
    Fill(m_ui->lvInc, false);
    Fill(m_ui->lvFin, true);
    SelectionButtons(false);
    m_ui->cmdEmpInc->setEnabled(m_ui->lvInc->topLevelItemCount() > 0);
    m_ui->cmdEmpFin->setEnabled(m_ui->lvFin->topLevelItemCount() > 0);
}

void frmAutoSave::SelectionButtons(bool enabled) {
    m_ui->cmdPlay->setEnabled(enabled);
    m_ui->cmdDelete->setEnabled(enabled);
}

QTreeWidget* frmAutoSave::CurrentList() const {
    return m_ui->SSTab1->currentIndex() == 1 ? m_ui->lvFin : m_ui->lvInc;
}

// Looks only in the list of the tab shown; a row selected on the other tab does not count.
QTreeWidgetItem* frmAutoSave::SelectedItem() const {
    const QList<QTreeWidgetItem*> selected = CurrentList()->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

void frmAutoSave::StoreTab() {
    m_context.preferences.SetAutoSaveTab(static_cast<int16_t>(m_ui->SSTab1->currentIndex()));
}

// Returns true when the file is gone, after telling the player and refreshing. The caller must
// then stop, because the row it started from has been deleted. Without prompts the refresh still
// happens.
bool frmAutoSave::Vanished(const QString& path, const QString& tag) {
    if (QFileInfo(path).isFile()) {
        return false;
    }
    if (m_context.prompts) {
        m_context.prompts->Message(
            QStringLiteral("The game ") + tag +
                QStringLiteral(" is no longer in the AutoSave folder. The list has been "
                               "brought up to date."),
            PromptIcon::Exclamation, PromptButtons::Ok, m_context.data.ProdName());
    }
    Refresh();
    return true;
}

void frmAutoSave::Play() {
    const QTreeWidgetItem* item = SelectedItem();
    if (!item) {
        return;
    }
    const QString path = item->data(0, KeyRole).toString();
    if (Vanished(path, item->data(0, TagRole).toString())) {
        return;
    }
    // Hidden before the game is loaded, so this modal window does not cover the table or a message
    // about the file. The window closes whether or not the file could be played.
    hide();
    StoreTab();
    // A file that cannot be played is refused by the session with a message.
    m_context.play.PlayFile(path, true);
    accept();
}

void frmAutoSave::Delete() {
    const QTreeWidgetItem* item = SelectedItem();
    if (!item) {
        return;
    }
    const QString path = item->data(0, KeyRole).toString();
    const QString tag = item->data(0, TagRole).toString();
    // The order matters: a vanished file refreshes the list even without prompts, while an
    // existing one is never deleted unless the player can be asked.
    if (Vanished(path, tag) || !m_context.prompts) {
        return;
    }
    if (m_context.prompts->Message(
            QStringLiteral("Are you sure you want to delete ") + tag + QStringLiteral(" ?"),
            PromptIcon::Critical, PromptButtons::YesNo, m_context.data.ProdName()) == PromptAnswer::Yes) {
        // A failed removal is reported only if the file is still there; one that disappeared in
        // the meantime has the result the player wanted.
        if (!QFile::remove(path) && QFileInfo::exists(path)) {
            m_context.prompts->Message(QStringLiteral("The game ") + tag +
                                           QStringLiteral(" could not be deleted from ") +
                                           QDir::toNativeSeparators(path) + QLatin1Char('.'),
                                       PromptIcon::Exclamation, PromptButtons::Ok, m_context.data.ProdName());
        }
    }
    // Runs after "No" as well, which clears the selection and turns Play and Delete off.
    Refresh();
}

// The lists are rebuilt only when EmptyAutoSaves returns true; otherwise rows and selection stay
// as they are.
void frmAutoSave::Empty(bool finished) {
    if (m_context.autoSaves.EmptyAutoSaves(finished)) {
        Refresh();
    }
}

void frmAutoSave::EmptyIncomplete() {
    Empty(false);
}

void frmAutoSave::EmptyFinished() {
    Empty(true);
}

void frmAutoSave::Close() {
    accept();
}

// Accepting, rejecting, Escape and the title bar's close button all end here, so the tab is stored
// in one place. It is read before the base class finishes the dialog.
void frmAutoSave::done(int result) {
    StoreTab();
    QDialog::done(result);
}

void ShowAutoSaveWindow(const SessionWindows& context, QWidget* parent) {
    frmAutoSave window(context, parent);
    window.exec();
}
