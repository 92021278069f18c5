/*
 * Lists the loaded records in a table that selectors narrow by player, game and period. The
 * records stay in the score object: the model is given their address, the filter sits between
 * model and table, and FillLog passes the selectors' choices to the filter. The constructor links
 * these three and starts the loading, Fill attaches the records, and done detaches them again.
 */
#include "stats/ui/frmLogStat.h"

#include "stats/Score.h"
#include "stats/StatPeriods.h"
#include "stats/ui/LogModel.h"
#include "ui_frmLogStat.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace {

// Room beside a cell's text, both sides together.
constexpr int kCellMargin = 12;

} // namespace

frmLogStat::frmLogStat(const StatsContext& context, QWidget* parent)
    : ScoreWindow(context, parent), m_ui(std::make_unique<Ui::frmLogStat>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmLogStat"));
    m_model = new LogModel(this);
    m_filter = new LogFilter(this);
    m_filter->setSourceModel(m_model);
    // A table rather than a tree: it lays out only the rows it shows, however many there are.
    QTableView* list = m_ui->lvLog;
    list->setModel(m_filter);
    list->verticalHeader()->hide();
    // One fixed height for all rows spares the table from measuring their contents.
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setAlternatingRowColors(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setStretchLastSection(true);
    // In load order until a heading is clicked.
    list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's indicator, so the indicator must already be
    // cleared or the list would open sorted.
    list->setSortingEnabled(true);
    // One width for each column, in the model's column order. A missing entry would be 0 and hide
    // its column. The last column stretches, so its width gives way to the room left.
    const int widths[LogModel::ColumnCount] = {90, 110, 170, 70, 70, 70, 60, 100};
    for (int column = 0; column < LogModel::ColumnCount; ++column) {
        list->setColumnWidth(column, widths[column]);
    }
    m_ui->lblCount->clear();
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    SetBusyParts(m_ui->Content, m_ui->lblBusy, m_ui->pbBusy);
    StartLoading(QStringLiteral("LogStat"));
}

frmLogStat::~frmLogStat() = default;

// The entry for everything goes in first in the player and game selectors, because FillLog takes
// index 0 to mean no restriction.
void frmLogStat::Fill() {
    const QStringList players = m_context.score.Players();
    m_ui->imcPlayer->addItem(QStringLiteral("All Players"));
    m_ui->imcPlayer->addItems(players);
    m_ui->imcGames->addItem(QStringLiteral("All Games"));
    m_ui->imcGames->addItems(m_context.Games());
    for (const StatPeriods::LogChoice& choice : StatPeriods::LogChoices()) {
        m_ui->imcDate->addItem(QString::fromLatin1(choice.text), QString::fromLatin1(choice.key));
    }
    m_ui->imcPlayer->setCurrentIndex(0);
    m_ui->imcGames->setCurrentIndex(0);
    // Counts on the unrestricted period being the last entry of LogChoices.
    m_ui->imcDate->setCurrentIndex(m_ui->imcDate->count() - 1); // "Show All"

    // The model gets a pointer, so the records must stay in place until done takes it back.
    m_model->SetRecords(&m_context.score.Loaded());
    // The player column takes the longest player's name whole.
    const QFontMetrics metrics = m_ui->lvLog->fontMetrics();
    // Starts from the present width, so the column can only grow. A name 150 pixels wide asks for
    // 162 with the margin.
    int nameWidth = m_ui->lvLog->columnWidth(LogModel::Player);
    for (const QString& player : players) {
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(player) + kCellMargin);
    }
    m_ui->lvLog->setColumnWidth(LogModel::Player, nameWidth);
    // Filled once before the selectors are connected, so setting them up does not filter the list
    // over and over.
    FillLog();
    for (QComboBox* selector : {m_ui->imcPlayer, m_ui->imcGames, m_ui->imcDate}) {
        connect(selector, &QComboBox::currentIndexChanged, this, &frmLogStat::FillLog);
    }
}

// Goes by position, not text, so a player who is really called "All Players" can still be chosen.
// The period is worked out from today's date on each call.
void frmLogStat::FillLog() {
    const QString player = m_ui->imcPlayer->currentIndex() > 0 ? m_ui->imcPlayer->currentText() : QString();
    const QString game = m_ui->imcGames->currentIndex() > 0 ? m_ui->imcGames->currentText() : QString();
    const QString period = m_ui->imcDate->currentData().toString();
    m_filter->SetFilter(player, game, StatPeriods::LogDays(period, m_context.Now().date()));
    // Counted after the filter has been set, so it is the number of rows on show.
    const int shown = m_filter->rowCount();
    m_ui->lblCount->setText(shown == 1 ? QStringLiteral("1 game") : QStringLiteral("%1 games").arg(shown));
}

void frmLogStat::done(int result) {
    // Comes before the base class closes the window, so the model no longer points at the records
    // by then.
    m_model->SetRecords(nullptr);
    ScoreWindow::done(result);
}
