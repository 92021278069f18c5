/*
 * Shows sums of the recorded games as lists and charts: over everything, per game, per period and
 * per player. The constructor sets up empty models and starts the loading; Fill then sets up the
 * selectors and draws everything through ShowFigures, after which a changed selector redraws only
 * the part that depends on it. All figures are computed from the shared score object in the
 * context. An export runs as a background job and passes its outcome back through member fields
 * that ExportDone reads.
 */
#include "stats/ui/frmGameStat.h"

#include "stats/Score.h"
#include "stats/StatFigures.h"
#include "stats/StatPeriods.h"
#include "stats/ui/StatChart.h"
#include "stats/ui/StatTableModel.h"
#include "storage/Preferences.h"
#include "ui_frmGameStat.h"

#include <QHeaderView>
#include <QStringListModel>

namespace {

// Given to the charts whose bars are sums; the chart with a bar for each record says "Per game"
// instead.
const QString kTotals = QStringLiteral("Totals");

// The cells follow the order of TotalsHeaders, so the two must change together. The share sorts by
// the plain quotient rather than its text: 3 won of 4 played sorts as 0.75. With nothing played it
// sorts as 0.0, which avoids a division by zero. The caller supplies the text because games and
// players use different percentage functions.
StatRow TotalsRow(const QString& name, const StatTotals& t, const QString& perc) {
    return {{name, {}},
            StatCell::Number(t.Played),
            StatCell::Number(t.Won),
            StatCell::Number(t.Lost),
            StatCell::Time(t.Time),
            StatCell::Number(t.Moves),
            StatCell::Number(t.Score),
            {perc, t.Played > 0 ? static_cast<double>(t.Won) / t.Played : 0.0, true}};
}

// Only the first caption differs between the game list and the player list; the other seven match
// the cells of TotalsRow one for one.
QStringList TotalsHeaders(const QString& first) {
    return {first,
            QStringLiteral("Played"),
            QStringLiteral("Won"),
            QStringLiteral("Lost"),
            QStringLiteral("Time"),
            QStringLiteral("Moves"),
            QStringLiteral("Score"),
            QStringLiteral("Perc")};
}

} // namespace

frmGameStat::frmGameStat(const StatsContext& context, QWidget* parent)
    : ScoreWindow(context, parent), m_ui(std::make_unique<Ui::frmGameStat>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmGameStat"));
    // The models have the window as parent, so Qt deletes them with it.
    m_general = new QStringListModel(this);
    m_ui->lvGeneral->setModel(m_general);
    m_ui->lvGeneral->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_games = new StatTableModel(TotalsHeaders(QStringLiteral("Game")), this);
    m_dates =
        new StatTableModel({QStringLiteral("Day"), QStringLiteral("Played"), QStringLiteral("Won")}, this);
    m_players = new StatTableModel(TotalsHeaders(QStringLiteral("Player")), this);
    ShowInList(m_ui->lvGames, m_games);
    ShowInList(m_ui->lvDate, m_dates);
    ShowInList(m_ui->lvPlayer, m_players);
    m_ui->lvGames->setColumnWidth(0, 180);
    m_ui->lvPlayer->setColumnWidth(0, 140);
    // The period list is narrow: the counts take the room they need and the period the rest, so
    // its three columns fit without a scroll bar at any size of the window.
    QHeaderView* dateColumns = m_ui->lvDate->header();
    dateColumns->setStretchLastSection(false);
    dateColumns->setSectionResizeMode(0, QHeaderView::Stretch);
    dateColumns->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    dateColumns->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The charts come from the form, so this search finds them only after setupUi has run.
    for (StatChart* chart : findChildren<StatChart*>()) {
        chart->SetPrompts(m_context.prompts, windowTitle(), m_context.score.DocumentsFolder());
    }
    connect(m_ui->cmdClear, &QPushButton::clicked, this, &frmGameStat::ClearStatistics);
    connect(m_ui->cmdExport, &QPushButton::clicked, this, &frmGameStat::ExportStatistics);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_export, &BackgroundJob::Finished, this, &frmGameStat::ExportDone);

    m_ui->SSTab1->setCurrentIndex(0);
    // The parts that show the busy state are named before StartLoading, which may need them at
    // once.
    SetBusyParts(m_ui->SSTab1, m_ui->lblBusy, m_ui->pbBusy);
    StartLoading(QStringLiteral("GameStat"));
}

// Defined here, where the full type from ui_frmGameStat.h is known; the header only declares it,
// and unique_ptr cannot delete an incomplete type.
frmGameStat::~frmGameStat() = default;

// Keeps the records from being cleared, or a second export from being started, by a click while
// work is under way.
void frmGameStat::BusyChanged(bool busy) {
    m_ui->cmdClear->setEnabled(!busy);
    m_ui->cmdExport->setEnabled(!busy);
}

// Each selector is filled and set before its signal is connected, so none of this triggers a
// redraw and ShowFigures draws once at the end. A second call would add the items and the
// connections again.
void frmGameStat::Fill() {
    // The selectors once; their choices then show the loaded records.
    const QStringList games = m_context.Games();
    m_ui->imcGames->addItems(games);
    // A game that is not in the list gives -1, and the selector then starts on the first entry;
    // the player selector below does the same.
    const int game = static_cast<int>(games.indexOf(m_context.currentGame));
    m_ui->imcGames->setCurrentIndex(game >= 0 ? game : 0);
    connect(m_ui->imcGames, &QComboBox::currentTextChanged, this, &frmGameStat::ShowGame);

    for (const StatPeriods::DateChoice& choice : StatPeriods::DateChoices()) {
        // The key travels as item data, so the lookup in ShowPeriods does not depend on the text
        // on show.
        m_ui->imcDate->addItem(QString::fromLatin1(choice.text), QString::fromLatin1(choice.key));
    }
    m_ui->imcDate->setCurrentIndex(0);
    connect(m_ui->imcDate, &QComboBox::currentIndexChanged, this,
            [this] { ShowPeriods(m_ui->imcDate->currentData().toString()); });

    const QStringList players = m_context.score.Players();
    m_ui->imcPlayer->addItems(players);
    const int player = static_cast<int>(players.indexOf(m_context.preferences.GetCurPlayer()));
    m_ui->imcPlayer->setCurrentIndex(player >= 0 ? player : 0);
    connect(m_ui->imcPlayer, &QComboBox::currentTextChanged, this, &frmGameStat::ShowPlayer);

    ShowFigures();
}

// Reads the selectors' present choices, so they must be filled first. ClearStatistics uses it
// again to redraw without touching the selectors.
void frmGameStat::ShowFigures() {
    FillGeneral();
    FillGames();
    ShowGame(m_ui->imcGames->currentText());
    ShowPeriods(m_ui->imcDate->currentData().toString());
    FillPlayers();
    ShowPlayer(m_ui->imcPlayer->currentText());
}

void frmGameStat::FillGeneral() {
    const StatTotals t = m_context.score.TotalsAll();
    m_general->setStringList(StatFigures::SummaryLines(t));
    m_ui->chGen->ShowWonLost(StatCharts::WonLost(t, QStringLiteral("All games")));
    m_ui->chGen1->ShowBars(StatCharts::ScoreMovesTime(t, QStringLiteral("All games")), QString(), kTotals);
}

void frmGameStat::FillGames() {
    const QStringList games = m_context.Games();
    // The totals are matched to the names by position: entry i belongs to game i. The loop relies
    // on both lists having the same length and order.
    const QList<StatTotals> totals = m_context.score.Loaded().TotalsByGames(games);
    QList<StatRow> rows;
    for (qsizetype i = 0; i < games.size(); ++i) {
        rows.append(TotalsRow(games.at(i), totals.at(i), StatFigures::GamePercentage(totals.at(i))));
    }
    m_games->SetRows(rows);
}

// Changes the two charts only; the list beside them holds every game whatever is chosen. The limit
// of 50 also stands in the chart's caption, so change both together.
void frmGameStat::ShowGame(const QString& game) {
    m_ui->chGames->ShowWonLost(StatCharts::WonLost(m_context.score.TotalsByGame(game), game));
    m_ui->chGames1->ShowBars(StatCharts::RecordFigures(m_context.score.Loaded().GameRecords(game, 50)),
                             QStringLiteral("Games of %1 (the first 50)").arg(game),
                             QStringLiteral("Per game"));
}

void frmGameStat::ShowPeriods(const QString& key) {
    const StatPeriods::DateChoice* choice = StatPeriods::FindDateChoice(key);
    // An unknown key, such as the empty one of a selector without a choice, leaves the list and
    // charts as they are.
    if (choice == nullptr) {
        return;
    }
    const QString heading = QString::fromLatin1(choice->heading);
    const QList<QDate> days = StatPeriods::DateWiseDays(*choice, m_context.Now().date());
    const QList<PeriodTotals> periods =
        m_context.score.Loaded().TotalsByPeriods(days, QString::fromLatin1(choice->unit));
    QList<StatRow> rows;
    // The label sorts by its position, not its text, so a click on the heading keeps the periods
    // in sequence: the third period sorts as 2 whatever its label says.
    for (qsizetype i = 0; i < periods.size(); ++i) {
        const PeriodTotals& p = periods.at(i);
        rows.append(
            {{p.Label, static_cast<qlonglong>(i)}, StatCell::Number(p.Played), StatCell::Number(p.Won)});
    }
    // One list serves every choice, so its first heading has to change with the rows.
    m_dates->SetHeader(0, heading);
    m_dates->SetRows(rows);
    m_ui->chDate->ShowBars(StatCharts::PlayedWon(periods), heading, QStringLiteral("Games"));
    m_ui->chDate1->ShowBars(StatCharts::PeriodFigures(periods), heading, kTotals);
}

void frmGameStat::FillPlayers() {
    const QStringList players = m_context.score.Players();
    const QList<StatTotals> totals = m_context.score.Loaded().TotalsByPlayers(players);
    QList<StatRow> rows;
    for (qsizetype i = 0; i < players.size(); ++i) {
        rows.append(TotalsRow(players.at(i), totals.at(i), StatFigures::PlayerPercentage(totals.at(i))));
    }
    m_players->SetRows(rows);
}

// Both charts are drawn from one set of totals and so agree with each other.
void frmGameStat::ShowPlayer(const QString& player) {
    const StatTotals t = m_context.score.TotalsByPlayer(player);
    m_ui->chPlayer->ShowWonLost(StatCharts::WonLost(t, player));
    m_ui->chPlayer1->ShowBars(StatCharts::ScoreMovesTime(t, player), QString(), kTotals);
}

void frmGameStat::ClearStatistics() {
    // Once the score files are gone, the figures on show would tell of games no longer recorded.
    if (m_context.score.ClearStat()) {
        // This comes before the redraw because ShowFigures computes from the same score object.
        // When ClearStat returns false, nothing on show changes.
        m_context.score.CloseScore();
        ShowFigures();
    }
}

void frmGameStat::ExportStatistics() {
    // A second run would overwrite the path and the result fields that the first one still uses.
    if (m_export.Running()) {
        return;
    }
    const QString path = m_context.score.AskExportPath();
    if (path.isEmpty()) {
        return;
    }
    m_exportPath = path;
    SetBusy(QStringLiteral("Exporting the statistics..."));
    // Sources, board details and locale are taken here and captured by value, so the job does not
    // read the window's context while it runs.
    const QList<ScoreSource> sources = m_context.score.Sources();
    const ScoreboardInfo info = m_context.score.BoardInfo();
    const QLocale locale;
    // The job touches no widget. It writes the result and the problem text into members, which
    // ExportDone reads once Finished has arrived.
    m_export.Start([this, path, sources, info, locale](const std::atomic<bool>& cancel) {
        m_exportResult = cScore::Export(path, sources, info, locale, m_exportProblem, &cancel);
    });
}

// The signal goes out last, so a listener finds the busy state ended and the outcome already told.
void frmGameStat::ExportDone() {
    SetBusy(QString());
    m_context.score.TellExport(m_exportPath, m_exportResult, m_exportProblem);
    emit ExportEnded();
}

void frmGameStat::done(int result) {
    // Cancelled before the base class closes the window, because the job writes into this window's
    // members.
    m_export.Cancel();
    ScoreWindow::done(result);
}
