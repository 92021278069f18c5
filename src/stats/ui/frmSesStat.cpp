/*
 * Shows the games finished in this run of the program together with the game in play. The
 * constructor takes a snapshot of the running game into m_game, and the three building methods
 * draw from it and from the session's records. After that a timer refreshes the elapsed times and
 * the running game's time and score in place, using the row numbers kept by the builders. The bar
 * chart is redrawn only on request.
 */
#include "stats/ui/frmSesStat.h"

#include "rules/Catalogue.h"
#include "stats/Score.h"
#include "stats/TimeText.h"
#include "stats/ui/StatChart.h"
#include "stats/ui/StatTableModel.h"
#include "ui_frmSesStat.h"

namespace {

// Without a source for the running game this gives a default RunningGameInfo, so callers need no
// null check and test its running flag instead.
RunningGameInfo Current(const StatsContext& context) {
    return context.running != nullptr ? context.running->Current() : RunningGameInfo();
}

} // namespace

frmSesStat::frmSesStat(const StatsContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_ui(std::make_unique<Ui::frmSesStat>()) {
    m_ui->setupUi(this);
    // A plain dialog with no loading stage: it is filled completely before the constructor ends.
    setObjectName(QStringLiteral("frmSesStat"));
    m_session = new StatTableModel({QStringLiteral("Game"), QStringLiteral("Game No"),
                                    QStringLiteral("Player"), QStringLiteral("Time"), QStringLiteral("Moves"),
                                    QStringLiteral("Status"), QStringLiteral("Score")},
                                   this);
    m_chartRows = new StatTableModel(
        {QStringLiteral("No."), QStringLiteral("Time"), QStringLiteral("Moves"), QStringLiteral("Score")},
        this);
    ShowInList(m_ui->lvSession, m_session);
    ShowInList(m_ui->lvSesChart, m_chartRows);
    m_ui->lvSession->setColumnWidth(0, 160);
    // Finds the charts of the form, so it must come after setupUi.
    for (StatChart* chart : findChildren<StatChart*>()) {
        chart->SetPrompts(m_context.prompts, windowTitle(), m_context.score.DocumentsFolder());
    }
    connect(m_ui->cmdRefresh, &QPushButton::clicked, this, &frmSesStat::RefreshChart);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(kRefreshMs);
    connect(&m_timer, &QTimer::timeout, this, &frmSesStat::Tick);

    m_ui->SSTab1->setCurrentIndex(0);
    // Read before the three calls below, since they all draw from this snapshot.
    m_game = Current(m_context);
    BuildSummary();
    BuildDetails();
    FillThisGame();
    // Started last, so the first tick finds the rows and their numbers in place.
    m_timer.start();
    m_context.PlaySound(QStringLiteral("SessionStat"));
}

// Defined where the form's full type is known, as unique_ptr needs it to delete the form.
frmSesStat::~frmSesStat() = default;

// A start at 10:00:00 and a clock at 10:01:30 give 90 seconds. Without a valid start the present
// moment stands in, so the result is about 0. A clock set back would give a negative span, which
// is raised to 0, and the upper limit keeps the conversion to 32 bits from overflowing.
QString frmSesStat::SessionElapsed() const {
    const QDateTime start = m_context.sessionStart.isValid() ? m_context.sessionStart : m_context.Now();
    const qint64 seconds = std::max<qint64>(0, start.secsTo(m_context.Now()));
    return TimeToString(static_cast<int32_t>(std::min<qint64>(seconds, std::numeric_limits<int32_t>::max())));
}

void frmSesStat::BuildSummary() {
    const cScore& score = m_context.score;
    // The running game in m_game is not added to these totals; it appears only as its own row in
    // the list.
    const StatTotals s = score.SessionTotals();
    m_ui->lblStarted->setText(QStringLiteral("Started : ") + m_context.data.SesStartTime());
    m_ui->lblPlayed->setText(QStringLiteral("Games Played : ") + QString::number(score.SesTop()));
    m_ui->lblWon->setText(QStringLiteral("Games Won : ") + QString::number(s.Won));
    m_ui->lblLost->setText(QStringLiteral("Games Lost : ") + QString::number(s.Lost));
    m_ui->lblTotalScore->setText(QStringLiteral("Total Score : ") + QString::number(s.Score));
    m_ui->lblTotalMoves->setText(QStringLiteral("Total Moves : ") + QString::number(s.Moves));
    m_ui->lblElapsed->setText(QStringLiteral("Time Elapsed : ") + SessionElapsed());

    QList<StatRow> rows;
    // A numeric game number sorts as a number; a textual or absent one gets no sort value and so
    // sorts by its text.
    for (const ScoreRecord& r : score.Session()) {
        rows.append(
            {{r.Game, {}},
             {r.NumberText(), r.Number && !r.Number->IsText() ? QVariant(r.Number->Value()) : QVariant()},
             {r.Player, {}},
             StatCell::Time(r.Time),
             StatCell::Number(r.Moves),
             {WonLostText(r.Won), {}},
             StatCell::Number(r.Score)});
    }
    m_session->SetRows(rows);
    // -1 means there is no row for a running game. SetRows has just replaced all rows, so an
    // earlier number would be stale.
    m_sessionRow = -1;
    m_ui->chSummary->ShowWonLost(StatCharts::WonLost(s, QStringLiteral("This session")));
    if (m_game.running) {
        // Rows count from 0, so the count before appending is the new row's number: after 3
        // finished games the running one is row 3. Tick uses it to find the row.
        m_sessionRow = m_session->rowCount();
        m_session->AppendRow({{m_game.game, {}},
                              {m_game.number, {}},
                              {m_game.player, {}},
                              StatCell::Time(m_game.time),
                              StatCell::Number(m_game.moves),
                              {QStringLiteral("Running"), {}},
                              StatCell::Number(m_game.score)},
                             StatTableModel::RunningColor());
        m_ui->lvSession->scrollToBottom();
    }
}

// Lists the figures behind the bar chart, numbered from 1 in session order. The chart is given the
// running game as well, so list and chart cover the same games.
void frmSesStat::BuildDetails() {
    const QList<ScoreRecord>& session = m_context.score.Session();
    QList<StatRow> rows;
    for (qsizetype i = 0; i < session.size(); ++i) {
        const ScoreRecord& r = session.at(i);
        rows.append({StatCell::Number(i + 1), StatCell::Time(r.Time), StatCell::Number(r.Moves),
                     StatCell::Number(r.Score)});
    }
    m_chartRows->SetRows(rows);
    m_chartRow = -1;
    m_ui->chChart->ShowBars(StatCharts::SessionFigures(session, m_game),
                            QStringLiteral("Game of this session"), QStringLiteral("Per game"));
    if (m_game.running) {
        // Taken before the append, as in BuildSummary. With 3 finished games the running one is
        // row 3 and shows the number 4.
        m_chartRow = m_chartRows->rowCount();
        m_chartRows->AppendRow({StatCell::Number(session.size() + 1), StatCell::Time(m_game.time),
                                StatCell::Number(m_game.moves), StatCell::Number(m_game.score)},
                               StatTableModel::RunningColor());
        m_ui->lvSesChart->scrollToBottom();
    }
}

void frmSesStat::FillThisGame() {
    // A game that has ended or been closed is no game in play: the session keeps its name and
    // moves but has already reset its clock and score, so the frame shows its captions alone.
    const bool shown = m_game.running;
    // Gives an empty text when no game is running, which leaves just the captions.
    const auto value = [shown](const QString& text) {
        return shown ? text : QString();
    };
    m_ui->lblGameStarted->setText(QStringLiteral("Game Started : ") + value(m_game.started));
    m_ui->lblGame->setText(QStringLiteral("Game : ") + value(m_game.game));
    m_ui->lblGameNumber->setText(QStringLiteral("Game Number : ") + value(m_game.number));
    m_ui->lblScore->setText(QStringLiteral("Score : ") + value(QString::number(m_game.score)));
    m_ui->lblMoves->setText(QStringLiteral("Moves : ") + value(QString::number(m_game.moves)));
    m_ui->lblGameTime->setText(QStringLiteral("Time Elapsed : ") + value(TimeToString(m_game.time)));
    m_ui->lblPlayerName->setText(QStringLiteral("Player Name : ") + value(m_game.player));
}

// The session's elapsed time moves on even with no game in play. The rest is skipped then, so the
// running row keeps its last figures.
void frmSesStat::Tick() {
    m_ui->lblElapsed->setText(QStringLiteral("Time Elapsed : ") + SessionElapsed());
    const RunningGameInfo now = Current(m_context);
    if (!now.running) {
        return;
    }
    // Keeps the snapshot in step with the cells written below.
    m_game.time = now.time;
    m_game.score = now.score;
    // The row numbers are set only while the lists are built, so a game begun after the window
    // opened has no row and only the labels change.
    if (m_sessionRow >= 0) {
        // Columns 3 and 6 are Time and Score in the order of the constructor's headings.
        m_session->SetCell(m_sessionRow, 3, StatCell::Time(now.time));
        m_session->SetCell(m_sessionRow, 6, StatCell::Number(now.score));
    }
    if (m_chartRow >= 0) {
        // This list is narrower: Time is column 1 and Score is column 3.
        m_chartRows->SetCell(m_chartRow, 1, StatCell::Time(now.time));
        m_chartRows->SetCell(m_chartRow, 3, StatCell::Number(now.score));
    }
    m_ui->lblScore->setText(QStringLiteral("Score : ") + QString::number(now.score));
    m_ui->lblGameTime->setText(QStringLiteral("Time Elapsed : ") + TimeToString(now.time));
}

// Redraws the bars with the running game's present figures. Tick leaves the chart alone, so
// without a click it shows the figures from when it was last drawn. With no game in play it stays
// unchanged.
void frmSesStat::RefreshChart() {
    const RunningGameInfo now = Current(m_context);
    if (!now.running) {
        return;
    }
    m_game.score = now.score;
    m_game.moves = now.moves;
    m_game.time = now.time;
    m_ui->chChart->ShowBars(StatCharts::SessionFigures(m_context.score.Session(), now),
                            QStringLiteral("Game of this session"), QStringLiteral("Per game"));
}
