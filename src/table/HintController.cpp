#include "table/HintController.h"

#include "engine/Engine.h"
#include "platform/Prompts.h"
#include "rules/Games.h"
#include "session/GamePlay.h"
#include "table/CardTable.h"
#include "table/KavCard.h"
#include "table/KavEmpty.h"
#include "table/TableLayout.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace {

// Outlines sit above every card, however many are stacked.
constexpr double kMarkZ = 1e6;
constexpr double kMarkPen = 60; // twips
// The card to move is outlined in gold; where it goes, in a dashed green, so the two never mix up.
const QColor kCardMark(255, 200, 0);
const QColor kPlaceMark(110, 235, 120);

} // namespace

HintController::HintController(cGamePlay& play, const cEngine& engine, const cGames& games, CardTable& table,
                               Prompts* prompts, QObject* parent)
    : QObject(parent), m_play(play), m_engine(engine), m_games(games), m_table(table), m_prompts(prompts) {
    connect(&m_search, &HintSearch::Ready, this, &HintController::OnReady);
    connect(&m_play, &cGamePlay::Changed, this, &HintController::OnPositionMaybeChanged);
    connect(&m_table, &CardTable::Idle, this, [this] {
        if (m_showWhenIdle) {
            m_showWhenIdle = false;
            Show();
        }
    });
}

// The outlines belong to the table, which may already be gone (it is the older sibling); the search
// stops with m_search.
HintController::~HintController() = default;

void HintController::RequestHint() {
    ClearMarks();
    // A won game waits only for its last cards to land before the finish window opens.
    if (m_play.Game_Status() != GameStatus::Playing || m_play.CheckWin()) {
        return;
    }
    TakeNewDeal();
    // A player who asks for a hint will likely ask again: from now on, in this deal and the ones
    // after it, the next hint is worked out as each move lands and as each deal begins, while the
    // player thinks.
    m_ahead = true;
    m_position = Fingerprint();
    m_search.Request(m_games, m_engine, m_play.AutoPlayOption(), BudgetMs);
}

bool HintController::TakeNewDeal() {
    if (m_engine.DealSerial() == m_dealSerial) {
        return false;
    }
    m_search.NewGame();
    m_dealSerial = m_engine.DealSerial();
    ClearMarks();
    return true;
}

void HintController::OnPositionMaybeChanged() {
    const bool newDeal = TakeNewDeal();
    // Without hints asked for there is nothing to follow.
    if (!m_ahead && !m_search.Busy() && !Showing()) {
        return;
    }
    // The clock ticks through the same signal; only a move or a new deal ends the hint.
    const uint64_t position = Fingerprint();
    if (position == m_position && !newDeal) {
        return;
    }
    m_position = position;
    ClearMarks();
    if (m_ahead && m_play.Game_Status() == GameStatus::Playing && !m_play.CheckWin()) {
        m_search.Prepare(m_games, m_engine, m_play.AutoPlayOption(), BudgetMs);
    } else {
        m_search.Cancel();
    }
}

void HintController::OnReady(const SolverHint& hint) {
    m_hint = hint;
    ClearMarks();
    if (m_table.Animating()) {
        m_showWhenIdle = true;
        return;
    }
    Show();
}

void HintController::Show() {
    const SolverHint& hint = m_hint;
    switch (hint.kind) {
    case SolverHint::Kind::NoMoves:
        if (m_prompts) {
            m_prompts->Message(QStringLiteral("No moves left."), PromptIcon::Information, PromptButtons::Ok,
                               QString());
        }
        break;
    case SolverHint::Kind::Winning:
    case SolverHint::Kind::Best: {
        const SolverMove& m = hint.move;
        switch (m.kind) {
        case SolverMove::Stock:
        case SolverMove::Slot:
            m_cardMark = Mark(PlaceRect(Area::Stock, 0), kCardMark, Qt::SolidLine);
            break;
        default: {
            m_cardMark = Mark(MovingRect(m.sCell, m.sPile, m.sPos), kCardMark, Qt::SolidLine);
            m_placeMark = Mark(PlaceRect(m.dCell, m.dPile), kPlaceMark, Qt::DashLine);
            break;
        }
        }
        break;
    }
    case SolverHint::Kind::None:
        break;
    }
    if (hint.kind == SolverHint::Kind::Best && hint.verdict == SolveVerdict::Lost) {
        ShowNote(QStringLiteral("This deal can no longer be won from here. The outline shows the best "
                                "move left."));
    }
    const SolverHint shown = hint; // a hint arriving while a box is open replaces m_hint
    emit HintShown(shown);
}

void HintController::ShowNote(const QString& text) {
    // Scene units are twips, TwipsPerPixel to a pixel at the table's own size.
    constexpr int kTwips = TableGeometry::TwipsPerPixel;
    constexpr double kPad = 6 * kTwips;
    auto* line = new QGraphicsSimpleTextItem(text);
    QFont font;
    font.setPixelSize(12 * kTwips);
    line->setFont(font);
    line->setBrush(Qt::white);
    const QRectF textRect = line->boundingRect();
    const QRectF area = m_table.Backdrop();
    const QRectF box(area.center().x() - textRect.width() / 2 - kPad,
                     area.bottom() - textRect.height() - 4 * kPad, textRect.width() + 2 * kPad,
                     textRect.height() + 2 * kPad);
    m_note = new QGraphicsRectItem(box);
    m_note->setPen(Qt::NoPen);
    m_note->setBrush(QColor(0, 0, 0, 170));
    m_note->setZValue(kMarkZ + 1);
    m_note->setAcceptedMouseButtons(Qt::NoButton);
    line->setParentItem(m_note);
    line->setPos(box.topLeft() + QPointF(kPad, kPad));
    m_table.addItem(m_note);
}

QString HintController::NoteText() const {
    if (!m_note || m_note->childItems().isEmpty()) {
        return QString();
    }
    const auto* line = dynamic_cast<const QGraphicsSimpleTextItem*>(m_note->childItems().constFirst());
    return line ? line->text() : QString();
}

QGraphicsRectItem* HintController::Mark(const QRectF& rect, const QColor& color, Qt::PenStyle style) {
    auto* item =
        new QGraphicsRectItem(rect.adjusted(-kMarkPen / 2, -kMarkPen / 2, kMarkPen / 2, kMarkPen / 2));
    QPen pen(color);
    pen.setWidthF(kMarkPen);
    pen.setStyle(style);
    item->setPen(pen);
    item->setBrush(Qt::NoBrush);
    item->setZValue(kMarkZ);
    item->setAcceptedMouseButtons(Qt::NoButton);
    m_table.addItem(item);
    return item;
}

void HintController::ClearMarks() {
    m_showWhenIdle = false;
    for (QGraphicsRectItem** mark : {&m_cardMark, &m_placeMark, &m_note}) {
        if (*mark) {
            m_table.removeItem(*mark);
            delete *mark;
            *mark = nullptr;
        }
    }
}

QRectF HintController::CardMarkRect() const {
    return m_cardMark ? m_cardMark->rect() : QRectF();
}

QRectF HintController::PlaceMarkRect() const {
    return m_placeMark ? m_placeMark->rect() : QRectF();
}

QColor HintController::CardMarkColor() const {
    return m_cardMark ? m_cardMark->pen().color() : QColor();
}

QColor HintController::PlaceMarkColor() const {
    return m_placeMark ? m_placeMark->pen().color() : QColor();
}

QRectF HintController::MovingRect(int cell, int pile, int pos) const {
    // A card moves with every card lying on it.
    QRectF cards;
    for (int at = pos; at <= m_engine.GetTop(cell, pile); ++at) {
        if (const KavCard* card = m_table.Card(m_engine.GetPicID(cell, pile, at))) {
            cards = cards.united(card->sceneBoundingRect());
        }
    }
    return cards.isNull() ? PlaceRect(cell, pile) : cards;
}

QRectF HintController::PlaceRect(int cell, int pile) const {
    const int top = m_engine.GetTop(cell, pile);
    if (top >= 0) {
        if (const KavCard* card = m_table.Card(m_engine.GetPicID(cell, pile, top))) {
            return card->sceneBoundingRect();
        }
    }
    if (const KavEmpty* marker = m_table.Marker(cell, pile)) {
        return marker->sceneBoundingRect();
    }
    return QRectF(m_games.GetCordX(cell, pile, 0), m_games.GetCordY(cell, pile, 0), KavCard::Width,
                  KavCard::Height);
}

uint64_t HintController::Fingerprint() const {
    uint64_t hash = 0xCBF29CE484222325ULL;
    const auto add = [&hash](uint64_t value) {
        hash = (hash ^ value) * 0x100000001B3ULL;
    };
    for (int cell = 0; cell < Area::Count; ++cell) {
        for (int pile = 0; pile < cEngine::MaxPiles; ++pile) {
            const int top = m_engine.GetTop(cell, pile);
            add(static_cast<uint64_t>(top + 1));
            for (int pos = 0; pos <= top; ++pos) {
                const int picId = m_engine.GetPicID(cell, pile, pos);
                add(static_cast<uint64_t>(picId + 1) << 1 | (m_engine.Card(picId).IsFaceDown() ? 1u : 0u));
            }
        }
    }
    add(static_cast<uint64_t>(m_engine.RedealsComp()));
    return hash;
}
