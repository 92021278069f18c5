/*
 * Moves the engine to a chosen position in the move log and shows that position in a slider, the
 * labels, the window title and a list. Slider changes and row clicks call MoveTo and then
 * FollowEngine, which reads the position back from the engine, so the widgets only mirror it. A
 * replay is run by the controller while FollowReplay polls it on m_tmrReplay. m_tmrMove is halted
 * meanwhile, because both timers' work sets the same buttons. The list and the slider's range are
 * filled once, in the constructor.
 */
#include "table/dialogs/MovesManager.h"

#include "engine/Engine.h"
#include "session/GamePlay.h"
#include "session/ReplayController.h"
#include "table/commands/MoveTexts.h"
#include "ui_MovesManager.h"

#include <QSignalBlocker>
#include <QTreeWidgetItem>

namespace {

const QColor kHighlight(128, 0, 0);
const QColor kGroupMove(150, 150, 150);
const QColor kPlain(0, 0, 0);

// Colour and font belong to each column of an item, so a whole row is painted column by column.
// Both are overwritten, so a caller that wants to keep a row's colour has to pass it in again.
void Paint(QTreeWidgetItem* item, const QColor& colour, bool bold) {
    for (int column = 0; column < item->columnCount(); ++column) {
        item->setForeground(column, colour);
        QFont font = item->font(column);
        font.setBold(bold);
        item->setFont(column, font);
    }
}

} // namespace

MovesManagerDialog::MovesManagerDialog(const DialogContext& context, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::MovesManager>()), m_context(context) {
    // The engine is dereferenced below without a further check, and this assertion is gone in
    // builds that define QT_NO_DEBUG.
    Q_ASSERT(context.engine != nullptr);
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (context.play != nullptr) {
        m_gameName = context.play->GameName();
        m_gameNo = context.play->GameNo().Display();
    }

    const auto picture = [&context](QToolButton* button, const char* key, const char* fallback) {
        const QIcon icon = context.Icon(QLatin1String(key));
        if (icon.isNull()) {
            button->setText(QString::fromUtf8(fallback));
        } else {
            button->setIcon(icon);
        }
    };
    picture(m_ui->cmdBack, "Back", "\u25C0");
    picture(m_ui->cmdStop, "Stop", "\u25A0");
    picture(m_ui->cmdForward, "Forward", "\u25B6");

    m_tmrReplay.setObjectName(QStringLiteral("tmrReplay"));
    m_tmrReplay.setInterval(ReplayFollowMs);
    m_tmrMove.setObjectName(QStringLiteral("tmrMove"));
    m_tmrMove.setInterval(MoveButtonsMs);
    connect(&m_tmrReplay, &QTimer::timeout, this, &MovesManagerDialog::FollowReplay);
    connect(&m_tmrMove, &QTimer::timeout, this, &MovesManagerDialog::RefreshStepButtons);

    const cEngine& engine = *context.engine;
    const int top = engine.GetTransTop();
    m_ui->sldMove->setRange(0, top);
    // A tenth of the log per page, but at least one move: 57 moves give a step of 5, while 7 moves
    // give 0, raised to 1.
    m_ui->sldMove->setPageStep(qMax(1, top / 10));
    {
        const QSignalBlocker block(m_ui->sldMove);
        m_ui->sldMove->setValue(engine.GetTransID());
    }

    // The index of a row is its position in the log: row 0 is the start and row n is move n.
    // OnRowClicked and Highlight pass one for the other without conversion, so sorting the list or
    // inserting rows would break both.
    QList<QTreeWidgetItem*> rows;
    rows.append(
        new QTreeWidgetItem(QStringList{QStringLiteral("Start"), QStringLiteral("Name :") + m_gameName,
                                        QStringLiteral("Game No.:") + m_gameNo, QString()}));
    Paint(rows.first(), kPlain, false);
    for (int n = 1; n <= top; ++n) {
        auto* row = new QTreeWidgetItem(QStringList{
            QString::number(n), MoveSourceText(engine, n, kManagerBase),
            MoveDestinationText(engine, n, kManagerBase), QString::number(MoveCardCount(engine, n))});
        Paint(row, engine.Multi(n) == 1 ? kGroupMove : kPlain, false);
        rows.append(row);
    }
    m_ui->lvQuick->addTopLevelItems(rows);
    // The row of the position shown is in bold, so the columns are measured with every row bold:
    // whichever row it is, its texts show whole.
    QList<QColor> colours;
    for (QTreeWidgetItem* row : rows) {
        colours.append(row->foreground(0).color());
        Paint(row, colours.last(), true);
    }
    for (int column = 0; column < m_ui->lvQuick->columnCount(); ++column) {
        m_ui->lvQuick->resizeColumnToContents(column);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Paint(rows.at(i), colours.at(i), false);
    }

    // Connected only after the range and value are set, so filling the slider does not move the
    // game.
    connect(m_ui->sldMove, &QSlider::valueChanged, this, &MovesManagerDialog::OnSliderChanged);
    connect(m_ui->cmdPrev, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(m_ui->cmdNext, &QPushButton::clicked, this, [this] { Step(1); });
    connect(m_ui->lvQuick, &QTreeWidget::itemClicked, this, &MovesManagerDialog::OnRowClicked);
    connect(m_ui->cmdBack, &QToolButton::clicked, this, [this] { StartReplay(false); });
    connect(m_ui->cmdForward, &QToolButton::clicked, this, [this] { StartReplay(true); });
    // This only asks the controller to stop. The controls come back when the next FollowReplay
    // tick finds it no longer running.
    connect(m_ui->cmdStop, &QToolButton::clicked, this, [this] {
        if (m_context.replay != nullptr) {
            m_context.replay->StopReplay();
        }
    });
    connect(m_ui->cmdMore, &QPushButton::clicked, this, &MovesManagerDialog::ToggleMore);

    // The dialog opens on the position the table shows, so the highlight, the labels and the
    // slider agree from the start.
    FollowEngine();
    SetExpanded(false);
    RefreshStepButtons();
    // Disabling the frame holds its children disabled, even when RefreshStepButtons enables one of
    // them later.
    if (m_context.replay == nullptr) {
        m_ui->fraReplay->setEnabled(false);
    }
    m_tmrMove.start();
}

MovesManagerDialog::~MovesManagerDialog() = default;

void MovesManagerDialog::OnSliderChanged(int value) {
    m_context.engine->MoveTo(value);
    FollowEngine();
}

void MovesManagerDialog::Step(int delta) {
    // Setting the slider acts as a slider move; at either end the value does not change, so the
    // move is made here.
    const int before = m_ui->sldMove->value();
    // With the slider at 4 and a delta of 1, valueChanged has already run OnSliderChanged(5) when
    // this returns. At 0 with a delta of -1 the value is clamped to 0 and no signal comes.
    m_ui->sldMove->setValue(before + delta);
    if (m_ui->sldMove->value() == before) {
        OnSliderChanged(before);
    }
}

void MovesManagerDialog::OnRowClicked(QTreeWidgetItem* item) {
    // SetReplayControls leaves the list enabled during a replay, so clicks are turned away here.
    if (m_tmrReplay.isActive() || item == nullptr) {
        return;
    }
    const int row = m_ui->lvQuick->indexOfTopLevelItem(item);
    if (row < 0) {
        return;
    }
    m_context.engine->MoveTo(row);
    FollowEngine();
}

void MovesManagerDialog::FollowEngine() {
    const int position = m_context.engine->GetTransID();
    {
        // Unblocked, the new value would reach OnSliderChanged and send the engine another MoveTo,
        // even in the middle of a replay.
        const QSignalBlocker block(m_ui->sldMove);
        m_ui->sldMove->setValue(position);
    }
    Describe(position);
    Highlight(position);
    // The step buttons follow at once rather than on the next tick of tmrMove.
    if (!m_tmrReplay.isActive()) {
        RefreshStepButtons();
    }
}

void MovesManagerDialog::Describe(int n) {
    const cEngine& engine = *m_context.engine;
    QString move;
    // Position 0 lies before the first move, so the game's name and number stand in for the move
    // texts and the card count is 0.
    if (n == 0) {
        move = QStringLiteral("Game Name : ") + m_gameName + QStringLiteral(" - Game No.: ") + m_gameNo;
    } else {
        move = MoveSourceText(engine, n, kManagerBase) + QStringLiteral(" -> ") +
               MoveDestinationText(engine, n, kManagerBase);
    }
    m_ui->lblMove->setText(move);
    m_ui->lblMoveNo->setText(QStringLiteral("Move : ") + QString::number(n));
    m_ui->lblCards->setText(QStringLiteral("Cards Moved : ") +
                            QString::number(n == 0 ? 0 : MoveCardCount(engine, n)));
    setWindowTitle(QStringLiteral("Move: ") + QString::number(n) + QStringLiteral(" - ") + move);
}

void MovesManagerDialog::Highlight(int row) {
    Unhighlight();
    QTreeWidgetItem* item = m_ui->lvQuick->topLevelItem(row);
    if (item == nullptr) {
        return;
    }
    Paint(item, kHighlight, true);
    // Changing the current item in code does not emit itemClicked, so this does not come back
    // through OnRowClicked.
    m_ui->lvQuick->setCurrentItem(item);
    m_ui->lvQuick->scrollToItem(item);
    m_highlighted = row;
}

void MovesManagerDialog::Unhighlight() {
    // Before the first highlight m_highlighted is -1, for which topLevelItem returns null and
    // nothing is repainted.
    QTreeWidgetItem* item = m_ui->lvQuick->topLevelItem(m_highlighted);
    if (item != nullptr) {
        // A move of a group keeps its grey, so the groups stay visible once a row was visited.
        Paint(item, m_highlighted > 0 && m_context.engine->Multi(m_highlighted) == 1 ? kGroupMove : kPlain,
              false);
    }
    m_highlighted = -1;
}

void MovesManagerDialog::StartReplay(bool forward) {
    ReplayController* replay = m_context.replay;
    if (replay == nullptr) {
        return;
    }
    if (forward) {
        replay->StartForward();
    } else {
        replay->StartBackward();
    }
    // Started before FollowReplay, so that FollowEngine sees it active and leaves the step buttons
    // alone. If the controller did not start, FollowReplay stops the timer again at once.
    m_tmrReplay.start();
    FollowReplay();
}

void MovesManagerDialog::FollowReplay() {
    // The position is read before the running check, so the tick that notices the end still shows
    // where the replay stopped.
    FollowEngine();
    const bool running = m_context.replay != nullptr && m_context.replay->IsRunning();
    if (!running) {
        m_tmrReplay.stop();
    }
    SetReplayControls(running);
}

void MovesManagerDialog::SetReplayControls(bool replaying) {
    m_ui->sldMove->setEnabled(!replaying);
    m_ui->cmdPrev->setEnabled(!replaying);
    m_ui->cmdNext->setEnabled(!replaying);
    m_ui->cmdStop->setEnabled(replaying);
    m_ui->cmdBack->setEnabled(!replaying);
    m_ui->cmdForward->setEnabled(!replaying);
    if (replaying) {
        // Left running, this timer would enable the step and replay buttons again during the
        // replay.
        m_tmrMove.stop();
    } else {
        if (!m_tmrMove.isActive()) {
            m_tmrMove.start();
        }
        // The buttons were all enabled above; this turns off those that lead nowhere from the
        // current position.
        RefreshStepButtons();
    }
}

void MovesManagerDialog::RefreshStepButtons() {
    const int value = m_ui->sldMove->value();
    const bool back = value != 0;
    // In a log of 20 moves, position 20 leaves only the backward buttons on. In an empty log 0 is
    // also the maximum, so both directions are off.
    const bool forward = value != m_ui->sldMove->maximum();
    m_ui->cmdPrev->setEnabled(back);
    m_ui->cmdBack->setEnabled(back);
    m_ui->cmdNext->setEnabled(forward);
    m_ui->cmdForward->setEnabled(forward);
}

void MovesManagerDialog::ToggleMore() {
    SetExpanded(!m_expanded);
}

void MovesManagerDialog::SetExpanded(bool expanded) {
    m_expanded = expanded;
    m_ui->lvQuick->setVisible(expanded);
    m_ui->lblHint->setVisible(expanded);
    m_ui->cmdMore->setText(expanded ? QStringLiteral("<< Less") : QStringLiteral("More >>"));
    if (expanded) {
        // The current row may have changed while the list was hidden, so it is brought into view
        // now.
        m_ui->lvQuick->scrollToItem(m_ui->lvQuick->currentItem());
    }
}
