/*
 * Shows the player list in a dialog and routes each button to a change in m_players. Adding,
 * renaming and deleting all end in Refill, which rebuilds the widget from m_players and picks a
 * row again; the handlers then know the player by that row's text. Names are typed through the
 * m_nameEntry callback, which returns nothing, so New and Edit learn the outcome by reading the
 * names again. A successful choice closes the dialog with accept.
 */
#include "select/ui/frmPlayers.h"

#include "select/ui/dlGInput.h"
#include "ui_frmPlayers.h"

#include <QListWidget>

frmPlayers::frmPlayers(const SelectWindows& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_players(context.preferences, context.score),
      m_ui(std::make_unique<Ui::frmPlayers>()) {
    m_ui->setupUi(this);
    // New and Edit look this callback up when they run, so SetNameEntry can still replace it after
    // construction.
    m_nameEntry = [this](const QString& prompt, const QString& name) {
        RunNameEntry(prompt, name);
    };
    connect(m_ui->lstPlayers, &QListWidget::currentRowChanged, this, &frmPlayers::SelectionChanged);
    connect(m_ui->lstPlayers, &QListWidget::itemDoubleClicked, this, &frmPlayers::Select);
    connect(m_ui->cmdNew, &QPushButton::clicked, this, &frmPlayers::New);
    connect(m_ui->cmdEdit, &QPushButton::clicked, this, &frmPlayers::Edit);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &frmPlayers::Delete);
    connect(m_ui->cmdSelect, &QPushButton::clicked, this, &frmPlayers::Select);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Has to follow setupUi, which creates the widgets it fills; it also gives the buttons their
    // first state.
    Refill();
    m_ui->lstPlayers->setFocus();
    m_context.PlaySound(QStringLiteral("Players"));
}

frmPlayers::~frmPlayers() = default;

QListWidget* frmPlayers::List() const {
    return m_ui->lstPlayers;
}

QString frmPlayers::SelectedName() const {
    const QListWidgetItem* item = m_ui->lstPlayers->currentItem();
    return item ? item->text() : QString();
}

void frmPlayers::Refill(const QString& name) {
    QListWidget* list = m_ui->lstPlayers;
    // Clearing and filling would report passing rows through currentRowChanged. The signals stay
    // blocked until the return, so the buttons are set by the direct SelectionChanged call at the
    // end.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(m_players.Names());
    int row = -1;
    // The first name found fixes the row. With players A, B, C, current player C and `name` B, row
    // becomes 1 and C is not looked up.
    for (const QString& wanted : {name, m_players.Current()}) {
        if (row < 0 && !wanted.isEmpty()) {
            const QList<QListWidgetItem*> found =
                list->findItems(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
            row = found.isEmpty() ? -1 : list->row(found.constFirst());
        }
    }
    // Neither name was found, so the first player is taken. An empty list keeps -1, which means no
    // current row and disables the three buttons.
    if (row < 0 && list->count() > 0) {
        row = 0;
    }
    list->setCurrentRow(row);
    SelectionChanged();
}

void frmPlayers::SelectionChanged() {
    const QString selected = SelectedName();
    m_ui->cmdEdit->setEnabled(!selected.isEmpty());
    m_ui->cmdSelect->setEnabled(!selected.isEmpty());
    m_ui->cmdDelete->setEnabled(!selected.isEmpty() && selected != m_players.Current());
}

void frmPlayers::RunNameEntry(const QString& prompt, const QString& name) {
    dlGInput entry(m_context, m_players, prompt, name, this);
    entry.exec();
}

void frmPlayers::New() {
    if (m_players.Count() >= PlayerList::kSlots) {
        m_context.Tell(PlayerList::MaximumText(), PromptIcon::Information);
        return;
    }
    // If the entry box is cancelled the two lists are equal, `added` stays empty and Refill falls
    // back to the current player.
    const QStringList before = m_players.Names();
    m_nameEntry(QStringLiteral("Add Player"), QString());
    // The one name that was not there before is the new player's.
    QString added;
    for (const QString& name : m_players.Names()) {
        if (!before.contains(name)) {
            added = name;
        }
    }
    Refill(added);
}

void frmPlayers::Edit() {
    const QString name = SelectedName();
    if (name.isEmpty()) {
        return;
    }
    const int row = m_ui->lstPlayers->currentRow();
    m_nameEntry(QStringLiteral("Edit Player"), name);
    // The slot keeps its place in the list under its new name.
    const QStringList names = m_players.Names();
    Refill(row >= 0 && row < names.size() ? names[row] : name);
}

void frmPlayers::Delete() {
    const QString name = SelectedName();
    // The button is disabled in these cases too, but Delete is public and can be called without
    // it.
    if (name.isEmpty() || name == m_players.Current()) {
        return;
    }
    if (m_context.Tell(QStringLiteral("Are you sure you want to delete this player"), PromptIcon::Critical,
                       PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    const PlayerList::Outcome outcome = m_players.Delete(name);
    if (!outcome.message.isEmpty()) {
        m_context.Tell(outcome.message, PromptIcon::Exclamation);
    }
    Refill();
}

void frmPlayers::Select() {
    const QString name = SelectedName();
    if (name.isEmpty()) {
        return;
    }
    const PlayerList::Outcome outcome = m_players.Select(name);
    // A refused choice leaves the dialog open, so another player can be picked.
    if (!outcome) {
        m_context.Tell(outcome.message, PromptIcon::Exclamation);
        return;
    }
    accept();
}

void ShowPlayersWindow(const SelectWindows& context, QWidget* parent) {
    frmPlayers window(context, parent);
    window.exec();
}
