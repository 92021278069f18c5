/*
 * Shows the games in two lists and moves them between hot and not hot. Buttons and double clicks
 * both end in Move(), which stores the mark first and changes the lists only when that succeeded,
 * so the window and the settings agree.
 */
#include "select/ui/frmHotGames.h"

#include "select/HotGames.h"
#include "storage/Preferences.h"
#include "ui_frmHotGames.h"

frmHotGames::frmHotGames(const SelectWindows& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_ui(std::make_unique<Ui::frmHotGames>()) {
    m_ui->setupUi(this);
    for (const bool hot : {false, true}) {
        QListWidget* list = hot ? m_ui->lstHot : m_ui->lstGames;
        list->addItems(HotGameNames(m_context.data, m_context.preferences, hot));
        list->setCurrentRow(0);
    }
    connect(m_ui->cmdAdd, &QPushButton::clicked, this, &frmHotGames::MarkHot);
    connect(m_ui->cmdRemove, &QPushButton::clicked, this, &frmHotGames::MarkNotHot);
    connect(m_ui->lstGames, &QListWidget::itemDoubleClicked, this, &frmHotGames::MarkHot);
    connect(m_ui->lstHot, &QListWidget::itemDoubleClicked, this, &frmHotGames::MarkNotHot);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    UpdateButtons();
    m_context.PlaySound(QStringLiteral("Hot"));
}

// Defaulted here because the header only declares the Ui class, and unique_ptr needs the full type
// to delete it.
frmHotGames::~frmHotGames() = default;

QListWidget* frmHotGames::NotHotList() const {
    return m_ui->lstGames;
}

QListWidget* frmHotGames::HotList() const {
    return m_ui->lstHot;
}

void frmHotGames::MarkHot() {
    Move(m_ui->lstGames, m_ui->lstHot, 1);
}

void frmHotGames::MarkNotHot() {
    Move(m_ui->lstHot, m_ui->lstGames, 0);
}

void frmHotGames::Move(QListWidget* from, QListWidget* to, int16_t value) {
    const int row = from->currentRow();
    if (row < 0) {
        return;
    }
    // Copied out, as the item is deleted before the name is added to the other list.
    const QString name = from->item(row)->text();
    // A mark the settings refuse stays where it was (the player has been told).
    if (!m_context.preferences.SetHotGame(name, value)) {
        return;
    }
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete from->takeItem(row);
    to->addItem(name);
    // Selects the game that moved up into the row. After taking row 4 of five the count is 4, so
    // row 3 is selected; an emptied list gets -1, no selection.
    from->setCurrentRow(std::min(row, from->count() - 1));
    if (to->currentRow() < 0) {
        to->setCurrentRow(0);
    }
    UpdateButtons();
}

void frmHotGames::UpdateButtons() {
    m_ui->cmdAdd->setEnabled(m_ui->lstGames->count() > 0);
    m_ui->cmdRemove->setEnabled(m_ui->lstHot->count() > 0);
}

void ShowHotGamesWindow(const SelectWindows& context, QWidget* parent) {
    frmHotGames window(context, parent);
    window.exec();
}
