#include "solver/SolverGame.h"

#include "engine/Engine.h"
#include "rules/Games.h"

#include <algorithm>

bool SolverGame::Load(const cGames& games, const cEngine& engine, bool autoPlay) {
    m_cards = engine.TotalCards();
    m_tableau = games.Piles(Area::Home);
    m_goalDrops = std::max<int>(games.Piles(Area::Goal), 0);
    m_reserve = std::max<int>(games.Piles(Area::Res), 0);
    if (m_cards <= 0 || m_cards > MaxCards || m_tableau <= 0 || m_tableau > MaxTableau ||
        m_goalDrops > MaxGoal || m_reserve > MaxReserve) {
        return false;
    }
    m_spider = games.IsSpiderTag();
    m_autoPlay = !m_spider && games.DisAutoPlay() != -1 && autoPlay;
    m_multiMove = games.MultiMove();
    m_limited = games.MovesLimitedByFreeSpace();
    m_reserveTakes = games.ResNum() == -1;
    m_goalBase = games.GoalBase();
    m_stockType = games.StockType();
    m_stockMove = games.StockMove();
    m_redeals = games.Redeals();
    m_emptyTakesAny = games.EmptyNum() == -1;

    // Complete runs go to the foundation of their leading card's suit group, which may lie past
    // the foundations shown; the win counts the first eight.
    int goals = m_goalDrops;
    for (int card = 0; card < m_cards; ++card) {
        const CardObject& c = engine.Card(card);
        m_num[static_cast<size_t>(card)] = static_cast<uint8_t>(c.Num());
        m_suit[static_cast<size_t>(card)] = static_cast<uint8_t>(c.Suit());
        m_suitpile[static_cast<size_t>(card)] = static_cast<uint8_t>(c.Suitpile());
        const int goal = cEngine::RunFoundation(games, c.Suitpile());
        if (m_spider && (goal < 0 || goal >= MaxGoal)) {
            return false;
        }
        m_runGoal[static_cast<size_t>(card)] = static_cast<int8_t>(goal);
        if (m_spider) {
            goals = std::max(goals, goal + 1);
        }
    }
    m_goals = goals;
    m_piles = m_tableau + m_goals + m_reserve + 2;

    m_tableauTakes.fill({0, 0});
    m_groupLink.fill({0, 0});
    m_runLink.fill({0, 0});
    for (auto& goal : m_goalTakes) {
        goal.fill({0, 0});
    }
    for (int card = 0; card < m_cards; ++card) {
        const int num = Num(card);
        const int suit = Suit(card);
        if (cEngine::TableauTakes(games, -1, 0, num, suit)) {
            SetBit(m_tableauTakes[EmptyTop], card);
        }
        for (int goal = 0; goal < m_goalDrops; ++goal) {
            if (cEngine::FoundationTakes(games, goal, 0, -1, 0, num, suit)) {
                SetBit(m_goalTakes[static_cast<size_t>(goal)][EmptyTop], card);
            }
        }
        for (int lower = 0; lower < m_cards; ++lower) {
            const auto l = static_cast<size_t>(lower);
            const int lowerNum = Num(lower);
            const int lowerSuit = Suit(lower);
            if (cEngine::TableauTakes(games, lowerNum, lowerSuit, num, suit)) {
                SetBit(m_tableauTakes[l], card);
            }
            if (cEngine::GroupLink(games, lowerNum, lowerSuit, num, suit)) {
                SetBit(m_groupLink[l], card);
            }
            // Here `lower` is the card above and `card` the one beneath it. Nothing lies on a card
            // of the foundations' first rank in a complete run (it goes home first): where ranks
            // wrap, the card a rank below it may lie on it by the rules, but must leave again
            // before either run can go home.
            if (cEngine::RunLink(games, lowerNum, lowerSuit, num, suit) && !(m_spider && num == m_goalBase)) {
                SetBit(m_runLink[l], card);
            }
            for (int goal = 0; goal < m_goalDrops; ++goal) {
                // Any height between one and twelve: only an empty and a full foundation differ.
                if (cEngine::FoundationTakes(games, goal, 1, lowerNum, lowerSuit, num, suit)) {
                    SetBit(m_goalTakes[static_cast<size_t>(goal)][l], card);
                }
            }
        }
    }
    m_runsCanHide = false;
    m_runsShareGoal = false;
    if (m_spider) {
        std::array<bool, MaxGoal> taken{};
        for (int base = 0; base < m_cards; ++base) {
            if (Num(base) == m_goalBase) {
                const auto goal = static_cast<size_t>(m_runGoal[static_cast<size_t>(base)]);
                m_runsShareGoal = m_runsShareGoal || taken[goal];
                taken[goal] = true;
            }
        }
        m_runsCanHide = games.AK(Area::Home) != 0;
        // A complete run ends in the foundations' first rank, so it can only lie under other cards
        // when some card may lie on such a card, dropped there or as part of a group.
        for (int base = 0; base < m_cards; ++base) {
            if (Num(base) != m_goalBase) {
                continue;
            }
            for (int upper = 0; upper < m_cards; ++upper) {
                if (GroupLink(base, upper) || TableauTakes(base, upper)) {
                    m_runsCanHide = true;
                }
            }
        }
    }
    // The focused moves leave out a card taken off the card it follows in a complete run, and a
    // mixed group put on a card it does not follow as in a run. Where every card goes only on the
    // card it follows in a run, a card lying there has nowhere else to go in the tableau, and with
    // no free cells to take it and no foundation to drop it on, nothing is left out.
    m_focusedIsWhole = (m_reserve == 0 || !m_reserveTakes) && (m_spider || m_goalDrops == 0);
    for (int card = 0; card < m_cards && m_focusedIsWhole; ++card) {
        int places = 0;
        bool follows = false;
        for (int top = 0; top < m_cards; ++top) {
            follows = follows || RunLink(card, top);
            if (TableauTakes(top, card)) {
                ++places;
                m_focusedIsWhole = m_focusedIsWhole && RunLink(card, top);
            }
        }
        if (follows && (places > 1 || TableauTakes(EmptyTop, card))) {
            m_focusedIsWhole = false;
        }
    }
    FindPlaces();
    m_goalsAlike = true;
    for (int goal = 1; goal < m_goalDrops; ++goal) {
        if (games.Order(Area::Goal, goal) != games.Order(Area::Goal, 0)) {
            m_goalsAlike = false;
        }
    }
    return true;
}

void SolverGame::FindPlaces() {
    // Without foundations that take single cards (a Spider's take complete runs only) and free
    // cells, a card gets off the tableau only in a complete run.
    bool drops = m_reserve > 0;
    for (int goal = 0; goal < m_goalDrops && !drops && !m_spider; ++goal) {
        for (const auto& takers : m_goalTakes[static_cast<size_t>(goal)]) {
            drops = drops || takers[0] != 0 || takers[1] != 0;
        }
    }
    m_stuckKnown = !drops && (m_spider || m_goalDrops == 0);
    for (int card = 0; card < m_cards; ++card) {
        auto& places = m_places[static_cast<size_t>(card)];
        places.fill(-1);
        size_t count = 0;
        bool follows = false;
        for (int top = 0; top < m_cards; ++top) {
            follows = follows || RunLink(card, top);
            if (TableauTakes(top, card)) {
                // A card goes only on a card it follows in a run, and on a few of them at most.
                m_stuckKnown = m_stuckKnown && RunLink(card, top) && count < places.size();
                if (count < places.size()) {
                    places[count++] = static_cast<int8_t>(top);
                }
            }
        }
        m_follower[static_cast<size_t>(card)] = follows;
        // A card that follows another never starts an empty pile.
        m_stuckKnown = m_stuckKnown && !(follows && TableauTakes(EmptyTop, card));
    }
    for (auto& takers : m_takers) {
        takers.fill(-1);
    }
    m_onlyDealsStick = true;
    for (int card = 0; card < m_cards; ++card) {
        for (const int8_t place : m_places[static_cast<size_t>(card)]) {
            if (place < 0) {
                break;
            }
            auto& takers = m_takers[static_cast<size_t>(place)];
            const auto free = std::find(takers.begin(), takers.end(), int8_t{-1});
            m_stuckKnown = m_stuckKnown && free != takers.end();
            m_onlyDealsStick = m_onlyDealsStick && free == takers.begin();
            if (free != takers.end()) {
                *free = static_cast<int8_t>(card);
            }
        }
    }
    // The lowest card of a complete run follows nothing, so a card that follows another leaves the
    // tableau lying on one it follows: every chain of cards following each other ends within a
    // run's length (none goes round, as where Kings go on Aces).
    std::array<int, MaxCards> chain{};
    for (int step = 0; step < 13 && m_stuckKnown; ++step) {
        std::array<int, MaxCards> next{};
        for (int card = 0; card < m_cards; ++card) {
            for (int below = 0; below < m_cards; ++below) {
                if (RunLink(card, below)) {
                    next[static_cast<size_t>(card)] =
                        std::max(next[static_cast<size_t>(card)], chain[static_cast<size_t>(below)] + 1);
                }
            }
        }
        chain = next;
    }
    for (int card = 0; card < m_cards; ++card) {
        m_stuckKnown = m_stuckKnown && chain[static_cast<size_t>(card)] <= 12;
    }
    m_onlyDealsStick = m_onlyDealsStick && m_stuckKnown;
}

bool SolverGame::GoalTakes(int goal, int height, int top, int card) const {
    if (goal >= m_goalDrops || height == 13) {
        return false;
    }
    return Bit(m_goalTakes[static_cast<size_t>(goal)][static_cast<size_t>(height == 0 ? EmptyTop : top)],
               card);
}

int SolverGame::CellOf(int pile) const {
    if (pile < m_tableau) {
        return Area::Home;
    }
    if (pile < m_tableau + m_goals) {
        return Area::Goal;
    }
    if (pile < StockPile()) {
        return Area::Res;
    }
    return pile == StockPile() ? Area::Stock : Area::Waste;
}

int SolverGame::IndexInCell(int pile) const {
    switch (CellOf(pile)) {
    case Area::Home:
        return pile;
    case Area::Goal:
        return pile - m_tableau;
    case Area::Res:
        return pile - ReservePile(0);
    default:
        return 0;
    }
}

int SolverGame::PileOf(int cell, int index) const {
    switch (cell) {
    case Area::Home:
        return index >= 0 && index < m_tableau ? index : -1;
    case Area::Goal:
        return index >= 0 && index < m_goals ? GoalPile(index) : -1;
    case Area::Res:
        return index >= 0 && index < m_reserve ? ReservePile(index) : -1;
    case Area::Stock:
        return index == 0 ? StockPile() : -1;
    case Area::Waste:
        return index == 0 ? WastePile() : -1;
    default:
        return -1;
    }
}
