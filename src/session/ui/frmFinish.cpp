/*
 * Shows the result of a game just finished, with its figures as a list and a bar chart, and
 * settles what happens next. A toolbar choice is only recorded and closes the window; done() then
 * runs CloseSteps once, which saves, adds the favorite and clears the table. RunFinishFlow carries
 * out the recorded choice after the window has been destroyed. The two check boxes write straight
 * to the preferences, and CloseSteps reads them back from there.
 */
#include "session/ui/frmFinish.h"

#include "rules/Catalogue.h"
#include "session/AutoSaves.h"
#include "session/GamePlay.h"
#include "session/SessionInterfaces.h"
#include "session/ui/GameFileDialogs.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"
#include "ui_frmFinish.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QToolBar>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <algorithm>

frmFinish::frmFinish(const SessionWindows& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_ui(std::make_unique<Ui::frmFinish>()) {
    m_ui->setupUi(this);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(24, 24));
    // The toolbar goes above everything else in the layout, and must exist before Load adds its
    // buttons.
    m_ui->layMain->insertWidget(0, m_toolbar);
    Load();
}

frmFinish::~frmFinish() = default;

// Adds a button that leaves the window. The choice is stored before close(), since closing runs
// done() and ends the dialog's loop, after which RunFinishFlow reads it.
void frmFinish::AddButton(const QString& text, const QString& key, const QString& picture, Next next) {
    QAction* action = m_toolbar->addAction(m_context.Icon(picture), text);
    action->setObjectName(key);
    connect(action, &QAction::triggered, this, [this, next] {
        m_next = next;
        close();
    });
}

void frmFinish::Load() {
    cGamePlay& play = m_context.play;
    m_ui->Frame1->setTitle(play.GameName());

    AddButton(QStringLiteral("New Game"), QStringLiteral("New"), QStringLiteral("New"), Next::NewGame);
    AddButton(QStringLiteral("Select Game"), QStringLiteral("Select"), QStringLiteral("Select"),
              Next::SelectGame);
    AddButton(QStringLiteral("Restart Game"), QStringLiteral("Restart"), QStringLiteral("Restart"),
              Next::Restart);
    // Statistics and High Score open over this window and leave it open, so they are wired
    // directly instead of through AddButton.
    QAction* statistics =
        m_toolbar->addAction(m_context.Icon(QStringLiteral("GameStat")), QStringLiteral("Statistics"));
    statistics->setObjectName(QStringLiteral("GameStat"));
    connect(statistics, &QAction::triggered, this, [this] { ShowModalOver(m_context.showGameStatistics); });
    QAction* highScore =
        m_toolbar->addAction(m_context.Icon(QStringLiteral("HighScore")), QStringLiteral("High Score"));
    highScore->setObjectName(QStringLiteral("HighScore"));
    connect(highScore, &QAction::triggered, this, [this] { ShowModalOver(m_context.showHighScore); });
    AddButton(QStringLiteral("Close"), QStringLiteral("Close"), QStringLiteral("History"), Next::None);

    const int16_t score = play.Score();
    const int16_t moves = play.Moves();
    const int32_t seconds = play.Time();
    m_ui->ListView1->addItems({QStringLiteral(" Game : ") + play.GameNo().Display(),
                               QStringLiteral(" Player : ") + play.Player(),
                               QStringLiteral(" Time : ") + TimeToString(seconds),
                               QStringLiteral(" Moves : ") + QString::number(moves),
                               QStringLiteral(" Score : ") + QString::number(score)});

    // The values follow the order of the axis categories below: score, moves, time. A negative
    // score is drawn as 0, while the list above shows it as it is.
    auto* row = new QBarSet(play.GameName());
    *row << std::max<int>(score, 0) << moves << seconds;
    row->setLabelColor(palette().color(QPalette::WindowText));
    auto* series = new QBarSeries();
    series->append(row);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    auto* chart = new QChart();
    chart->addSeries(series);
    auto* columns = new QBarCategoryAxis();
    columns->append({QStringLiteral("Score"), QStringLiteral("Moves"), QStringLiteral("Time")});
    chart->addAxis(columns, Qt::AlignBottom);
    series->attachAxis(columns);
    auto* values = new QValueAxis();
    // The axis ends 15 percent above the tallest bar, leaving room for the labels outside the bar
    // ends: score -20, 90 moves and 200 seconds give a top of 230. The 1 keeps the range from
    // collapsing when all three are zero.
    values->setRange(0, std::max({1, int{std::max<int16_t>(score, 0)}, int{moves}, seconds}) * 1.15);
    values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    // The view keeps the chart it is given, but lets go of the empty one it was made with.
    std::unique_ptr<QChart> empty(m_ui->chFin->chart());
    // The old chart had to be fetched before this call, since chart() would now return the new
    // one. It is deleted when Load returns, after the view has let go of it.
    m_ui->chFin->setChart(chart);
    m_ui->chFin->setRenderHint(QPainter::Antialiasing);

    // The boxes are set before their signals are connected, so loading does not write the
    // preferences back. That is also why the save box has to be enabled or disabled by hand here.
    m_ui->chkFav->setChecked(AddtoFav() != 0);
    m_ui->chkSave->setChecked(SaveFile() != 0);
    SaveBoxEnabled(SaveFile() != 0);
    m_ui->txtSave->setText(SaveName(m_context.folders.SavedFolder()));
    connect(m_ui->chkSave, &QCheckBox::toggled, this, [this](bool on) { SetSaveFile(on ? 1 : 0); });
    connect(m_ui->chkFav, &QCheckBox::toggled, this, [this](bool on) { SetAddtoFav(on ? 1 : 0); });
    connect(m_ui->cmdBrowse, &QPushButton::clicked, this, &frmFinish::Browse);

    // The session has recorded the win and saved it as finished before this window opened.
    m_context.PlaySound(QStringLiteral("Win"));
}

int16_t frmFinish::SaveFile() const {
    return m_context.preferences.GetSaveFile();
}

// The preference changes at the moment of the click, not when the window closes, and the path
// controls follow it.
void frmFinish::SetSaveFile(int16_t value) {
    m_context.preferences.SetSaveFile(value);
    SaveBoxEnabled(value != 0);
}

int16_t frmFinish::AddtoFav() const {
    return m_context.preferences.GetAddtoFav();
}

void frmFinish::SetAddtoFav(int16_t value) {
    m_context.preferences.SetAddtoFav(value);
}

void frmFinish::SaveBoxEnabled(bool enabled) {
    m_ui->txtSave->setEnabled(enabled);
    m_ui->cmdBrowse->setEnabled(enabled);
}

QString frmFinish::SavePath() const {
    return m_ui->txtSave->text();
}

// Joins folder, game name, number and the finished extension: game "Name" with number 12 in folder
// "saves" gives "saves/Name-12" plus the extension.
QString frmFinish::SaveName(const QString& folder) const {
    return QDir(folder).filePath(m_context.play.GameName() + QLatin1Char('-') +
                                 m_context.play.GameNo().Display() + m_context.data.FinExt());
}

// Picking a folder rebuilds the whole path, so a file name typed by hand is replaced by the
// default one. A cancelled choice, or one that is not a folder, leaves the text alone.
void frmFinish::Browse() {
    const QString folder =
        PickFolder(m_context.prompts, QStringLiteral("Save Folder"), m_context.folders.SavedFolder());
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        m_ui->txtSave->setText(SaveName(folder));
    }
}

void frmFinish::ShowModalOver(const std::function<void(QWidget*)>& window) {
    // An unset callback is skipped, because calling an empty std::function throws.
    if (window) {
        window(this);
    }
}

void frmFinish::done(int result) {
    // The flag is set before the steps run, so a second call to done(), even one made during a
    // save, cannot save or clear the table twice.
    if (!m_closed) {
        m_closed = true;
        CloseSteps();
    }
    QDialog::done(result);
}

void frmFinish::CloseSteps() {
    // Each step runs whatever became of the one before: the session has told the player about a
    // save that failed, and the table is cleared in any case.
    const QString path = SavePath();
    // The save is attempted only with a path and the option on, and the recent list gets the file
    // only if the save succeeded.
    if (!path.isEmpty() && SaveFile() != 0 && m_context.play.SaveGame(path)) {
        m_context.recent.AddRecent(RecentList::Saved, path);
    }
    if (AddtoFav() != 0 && m_context.addFavorite) {
        m_context.addFavorite();
    }
    // Comes last because saving and adding the favorite both work from the game on the table.
    m_context.play.ClearArea();
}

// Runs the window and then the player's choice. The next game has to wait until exec() returns:
// started from the button, it would be wiped by the ClearArea that closing brings.
void RunFinishFlow(const SessionWindows& context, QWidget* parent) {
    frmFinish::Next next = frmFinish::Next::None;
    {
        // The inner block destroys the window before the choice is acted on, so the choice is
        // copied out first.
        frmFinish finish(context, parent);
        finish.exec();
        next = finish.NextAction();
    }
    switch (next) {
    case frmFinish::Next::NewGame:
        context.play.PlayRandom();
        break;
    case frmFinish::Next::SelectGame:
        // The browser opens over the caller's parent, as the finish window no longer exists.
        if (context.showGameBrowser) {
            context.showGameBrowser(parent);
        }
        break;
    case frmFinish::Next::Restart:
        context.play.Restart();
        break;
    case frmFinish::Next::None:
        break;
    }
}
