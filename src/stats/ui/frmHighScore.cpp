/*
 * Fills four ranked lists from the top slots of the shared score object. Each list is made in two
 * steps: a sort call ranks the records into the slots, then TopRows copies the slots into rows.
 * All lists share those slots, so the copy must follow its own sort directly, before another list
 * sorts again. Fill draws each list once after loading, and the selectors later redraw only their
 * own.
 */
#include "stats/ui/frmHighScore.h"

#include "stats/Score.h"
#include "stats/ui/StatTableModel.h"
#include "storage/Preferences.h"
#include "ui_frmHighScore.h"

namespace {

// What a column can hold. Each list names its fields in the order of its headings, so headings and
// fields must be changed together.
enum class Field { Rank, Game, Player, Score, Time, Moves, Status, Date, Number };

// Plain texts are given no sort value and sort by their text. The rank is used by the Rank field
// alone.
StatCell Cell(Field field, const ScoreRecord& r, int rank) {
    switch (field) {
    case Field::Rank:
        return StatCell::Number(rank);
    case Field::Game:
        return {r.Game, {}};
    case Field::Player:
        return {r.Player, {}};
    case Field::Score:
        return StatCell::Number(r.Score);
    case Field::Time:
        return StatCell::Time(r.Time);
    case Field::Moves:
        return StatCell::Number(r.Moves);
    case Field::Status:
        return {WonLostText(r.Won), {}};
    case Field::Date:
        // Sorts by the full moment when it is valid, so two games of one day still fall in order;
        // otherwise by the record's Date.
        return {r.ShortDate(), r.When.isValid() ? QVariant(r.When) : QVariant(r.Date)};
    case Field::Number:
        // A numeric game number sorts as a number, with 9 before 10. A textual or absent one sorts
        // by its text.
        return {r.NumberText(),
                r.Number && !r.Number->IsText() ? QVariant(r.Number->Value()) : QVariant(r.NumberText())};
    }
    // Each field returns above; this covers a value outside the enumeration.
    return {};
}

// The filled slots of the top list, one row each in `fields`' order. The score lists show only
// positive scores; the won-games lists every filled slot.
QList<StatRow> TopRows(const cScore& score, const QList<Field>& fields, bool positiveOnly) {
    QList<StatRow> rows;
    // Slots count from 1, so the slot number is also the rank on show.
    for (int slot = 1; slot <= ScoreRecords::kTopSlots; ++slot) {
        const ScoreRecord record = score.TopAt(slot);
        // A skipped slot does not end the loop, and its rank is not given to the next row: if slot
        // 3 is passed over, the row after rank 2 shows rank 4.
        if (record.IsEmpty() || (positiveOnly && record.Score <= 0)) {
            continue;
        }
        StatRow row;
        for (Field field : fields) {
            row.append(Cell(field, record, slot));
        }
        rows.append(row);
    }
    return rows;
}

// The emphasis is a column index counted from 0. The parent owns the model.
StatTableModel* ListModel(const QStringList& headers, int emphasis, QObject* parent) {
    auto* model = new StatTableModel(headers, parent);
    model->SetEmphasis(emphasis);
    return model;
}

// The names are read as Latin-1, so they must not hold characters outside it.
QStringList Headers(std::initializer_list<const char*> names) {
    QStringList headers;
    for (const char* name : names) {
        headers.append(QString::fromLatin1(name));
    }
    return headers;
}

} // namespace

frmHighScore::frmHighScore(const StatsContext& context, QWidget* parent)
    : ScoreWindow(context, parent), m_ui(std::make_unique<Ui::frmHighScore>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmHighScore"));
    // Column 2 is Score here: Game is 0 and Player is 1.
    m_top = ListModel(Headers({"Game", "Player", "Score", "Time", "Moves", "Status", "Date", "Game No."}), 2,
                      this);
    m_games = ListModel(Headers({"S No.", "Player", "Score", "Time", "Moves", "Status", "Date", "Game No."}),
                        2, this);
    m_player = ListModel(Headers({"S No.", "Game", "Score", "Time", "Moves", "Status", "Date", "Game No."}),
                         2, this);
    // The rank, game and player come first here, so Score is column 3, which fits the "Score"
    // choice the selector starts on. There is no Status column because the list holds won games
    // only.
    m_fin = ListModel(Headers({"S No.", "Game", "Player", "Score", "Time", "Moves", "Date", "Game No."}), 3,
                      this);
    ShowInList(m_ui->lvTop, m_top);
    ShowInList(m_ui->lvGames, m_games);
    ShowInList(m_ui->lvPlayer, m_player);
    ShowInList(m_ui->lvFin, m_fin);
    // Names are wide, ranks and counts narrow.
    for (QTreeView* list : {m_ui->lvGames, m_ui->lvPlayer, m_ui->lvFin}) {
        list->setColumnWidth(0, 50);
    }
    // This list has no rank column; its first column is the game's name and needs the width.
    m_ui->lvTop->setColumnWidth(0, 160);
    m_ui->lvTop->setColumnWidth(1, 130);
    m_ui->lvGames->setColumnWidth(1, 130);
    m_ui->lvPlayer->setColumnWidth(1, 160);
    m_ui->lvFin->setColumnWidth(1, 160);
    m_ui->lvFin->setColumnWidth(2, 130);
    // A game scored at or below 0 (a long game's time costs points) is never ranked by score: an
    // empty list says so rather than look broken.
    for (QTreeView* list : {m_ui->lvTop, m_ui->lvGames, m_ui->lvPlayer}) {
        SetEmptyNote(list, QStringLiteral("No game with a score above 0 yet."));
    }
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    m_ui->SSTab1->setCurrentIndex(0);
    SetBusyParts(m_ui->SSTab1, m_ui->lblBusy, m_ui->pbBusy);
    StartLoading(QStringLiteral("HighScore"));
}

// Defined where the form's full type is known, as unique_ptr needs it to delete the form.
frmHighScore::~frmHighScore() = default;

void frmHighScore::Fill() {
    // An empty game and an empty player rank everyone's games together. This list has no selector,
    // so it is filled only here.
    m_context.score.Sort(QString(), QString(), 0);
    m_top->SetRows(TopRows(m_context.score,
                           {Field::Game, Field::Player, Field::Score, Field::Time, Field::Moves,
                            Field::Status, Field::Date, Field::Number},
                           true));

    const QStringList games = m_context.Games();
    m_ui->imcGames->addItems(games);
    const int current = static_cast<int>(games.indexOf(m_context.currentGame));
    m_ui->imcGames->setCurrentIndex(current >= 0 ? current : 0);
    // Filled by hand because the selector is connected only afterwards; setting up its items
    // therefore causes no extra sorting.
    ShowGame(m_ui->imcGames->currentText());
    connect(m_ui->imcGames, &QComboBox::currentTextChanged, this, &frmHighScore::ShowGame);

    const QStringList players = m_context.score.Players();
    m_ui->imcPlayer->addItems(players);
    // Falls back to the first player when the current one has no entry. With no players at all the
    // text is empty, which ShowPlayer handles.
    const int player = static_cast<int>(players.indexOf(m_context.preferences.GetCurPlayer()));
    m_ui->imcPlayer->setCurrentIndex(player >= 0 ? player : 0);
    ShowPlayer(m_ui->imcPlayer->currentText());
    connect(m_ui->imcPlayer, &QComboBox::currentTextChanged, this, &frmHighScore::ShowPlayer);

    m_ui->imcFin->addItems(Headers({"Score", "Moves", "Time"}));
    m_ui->imcFin->setCurrentIndex(0);
    ShowFinished(m_ui->imcFin->currentText());
    connect(m_ui->imcFin, &QComboBox::currentTextChanged, this, &frmHighScore::ShowFinished);
}

void frmHighScore::ShowGame(const QString& game) {
    m_context.score.Sort(game, QString(), 0);
    m_games->SetRows(TopRows(m_context.score,
                             {Field::Rank, Field::Player, Field::Score, Field::Time, Field::Moves,
                              Field::Status, Field::Date, Field::Number},
                             true));
}

void frmHighScore::ShowPlayer(const QString& player) {
    // An empty name would make Sort rank every player's games, as it does for the first list, so
    // the list is emptied instead.
    if (player.isEmpty()) {
        m_player->SetRows({});
        return;
    }
    m_context.score.Sort(QString(), player, 0);
    m_player->SetRows(TopRows(m_context.score,
                              {Field::Rank, Field::Game, Field::Score, Field::Time, Field::Moves,
                               Field::Status, Field::Date, Field::Number},
                              true));
}

void frmHighScore::ShowFinished(const QString& choice) {
    // The emphasised column follows the ranking figure. Counted from 0, the columns run rank,
    // game, player, score, time, moves, so Score is 3, Time is 4 and Moves is 5. Any choice other
    // than "Moves" or "Time" is ranked by score.
    int emphasis = 3;
    if (choice == QLatin1String("Moves")) {
        m_context.score.FinSort(0, -1);
        emphasis = 5;
    } else if (choice == QLatin1String("Time")) {
        m_context.score.FinSort(-1, 0);
        emphasis = 4;
    } else {
        m_context.score.Sort(QString(), QString(), 1);
    }
    // Emphasis 3 is left only by the score branch, so it also tells which note fits.
    SetEmptyNote(m_ui->lvFin, emphasis == 3 ? QStringLiteral("No won game with a score above 0 yet.")
                                            : QStringLiteral("No game won yet."));
    // TopRows drops only empty slots here: a game won with a score of 0 or less still counts when
    // ranked by moves or time.
    m_fin->SetRows(TopRows(m_context.score,
                           {Field::Rank, Field::Game, Field::Player, Field::Score, Field::Time, Field::Moves,
                            Field::Date, Field::Number},
                           false));
    // Set for each choice, so that the column of the previous choice loses its emphasis.
    m_fin->SetEmphasis(emphasis);
}
