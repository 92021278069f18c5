/*
 * Plays thousands of random commands on each catalogue game and checks after each one that the
 * table and the move log are still consistent. A seeded generator chooses the commands, so a seed
 * and step number from a failure message lead back to the same command. Besides the check after
 * each step, the run regularly undoes and redoes the whole log and reloads the game from its saved
 * form. Those two checks rely on the deal number and card places noted when the current game was
 * dealt, so a new deal must refresh both together. Faults travel as text, and an empty string
 * means none.
 */
#include "EngineFixture.h"
#include "engine/SavedGame.h"
#include "rules/Catalogue.h"

#include <QTest>
#include <random>

namespace {

// Steps run from 1 to 3000, so each game gets 30 full matrix scans (step % 100) and 12 periodic
// save checks (step % 250).
constexpr int kCommands = 3000;

// Every card at exactly one place and every place it names holding it, piles without gaps, and
// the log's counters in order. Cheap enough to run after every command; `full` also scans every
// place of the matrix for a stray entry.
QString Fault(const cEngine& e, bool full) {
    if (full) {
        return MatrixFault(e);
    }
    int placed = 0;
    for (int cell = 0; cell < Area::Count; ++cell) {
        for (int pile = 0; pile < cEngine::MaxPiles; ++pile) {
            const int top = e.GetTop(cell, pile);
            for (int pos = 0; pos <= top; ++pos) {
                const int picId = e.GetPicID(cell, pile, pos);
                const CardObject& c = e.Card(picId);
                if (picId < 0 || picId >= e.TotalCards() || c.Cell() != cell || c.Pile() != pile ||
                    c.Pos() != pos) {
                    return QStringLiteral("place %1 %2 %3 holds %4").arg(cell).arg(pile).arg(pos).arg(picId);
                }
                ++placed;
            }
            // Catches a card left behind when a pile shrank: with a top of 4 position 5 must be
            // empty, and with a top of -1 position 0 must be.
            if (e.GetPicID(cell, pile, top + 1) >= 0) {
                return QStringLiteral("a card above the top of %1 %2").arg(cell).arg(pile);
            }
        }
    }
    // A counted card names the place it was found at, and it can name only one, so none is counted
    // twice. Reaching the total therefore proves that none is missing.
    if (placed != e.TotalCards()) {
        return QStringLiteral("%1 cards placed").arg(placed);
    }
    // The first counter is how many moves are applied, the second where the log ends. After
    // undoing all of 12 moves they read 0 and 12.
    if (e.GetTransID() < 0 || e.GetTransID() > e.GetTransTop() || e.GetTransTop() > e.TransCapacity()) {
        return QStringLiteral("log counters %1 %2").arg(e.GetTransID()).arg(e.GetTransTop());
    }
    if (e.MultiActive() != 0) {
        return QStringLiteral("a group left open");
    }
    // Records count from 1, so with an empty log there is no last record to judge.
    const MoveRecord& last = e.Record(e.GetTransTop());
    if (e.GetTransTop() > 0 && (last.tMod < 0 || last.tMod > 3 || last.Multi != 0)) {
        return QStringLiteral("last record kind %1 group %2").arg(last.tMod).arg(last.Multi);
    }
    return {};
}

// Indexed by card number, so comparing two results compares card by card. Faces are not included.
std::vector<std::array<int, 3>> Places(const cEngine& e) {
    std::vector<std::array<int, 3>> places;
    for (int picId = 0; picId < e.TotalCards(); ++picId) {
        const CardObject& c = e.Card(picId);
        places.push_back({c.Cell(), c.Pile(), c.Pos()});
    }
    return places;
}

// Plays random presses, drags, drops, stock clicks, undo, redo and jumps on one game.
class RandomPlayer {
public:
    RandomPlayer(const QString& game, unsigned seed)
        : m_table(game, 1 + seed % 999999, false), m_game(game), m_rng(seed) {
        m_table.engine.SetView(&m_quietView);
        // A finish comes while an engine command is running, so a fault cannot be returned from
        // here; it waits in m_wonFault until Step collects it. The save check must come before the
        // new deal, which clears the log and changes the game number.
        m_table.host.onFinish = [this] {
            ++wins;
            // The won game's file, as the finish saves it.
            m_wonFault = SaveAndReload();
            NewDeal();
        };
        NewDeal();
    }

    // One roll of 0 to 99 picks the command: 40% aimed drags, 15% undo, 9% redo, the rest shared
    // by the others. Returns an empty string, or the command's name followed by the fault.
    QString Step(int step) {
        cEngine& e = m_table.engine;
        const int roll = Pick(0, 99);
        QString what;
        if (roll < 40) {
            what = QStringLiteral("drag");
            const int before = moves;
            Drag(true);
            // Games that deal every card can be stuck from the start: then play another deal.
            m_fruitless = moves == before ? m_fruitless + 1 : 0;
            if (m_fruitless > 200) {
                what = QStringLiteral("new deal");
                NewDeal();
            }
        } else if (roll < 50) {
            what = QStringLiteral("stray drag");
            Drag(false);
        } else if (roll < 60) {
            what = QStringLiteral("stock");
            // An empty stock is clicked too, at position 0.
            const int top = e.GetTop(Area::Stock, 0);
            const int pos = top < 0 ? 0 : Pick(0, top);
            e.PickCard(e.GetPicID(Area::Stock, 0, pos), Area::Stock, 0, pos);
        } else if (roll < 63) {
            what = QStringLiteral("slot");
            e.Redeal();
        } else if (roll < 78) {
            what = QStringLiteral("undo");
            auto speed = static_cast<int16_t>(Pick(0, 7));
            e.Undo(speed);
        } else if (roll < 87) {
            what = QStringLiteral("redo");
            auto speed = static_cast<int16_t>(Pick(0, 7));
            e.Redo(speed);
        } else if (roll < 91) {
            what = QStringLiteral("moveto");
            // Reaches two past both ends of the log: with 10 records the targets run from -2 to
            // 12.
            e.MoveTo(Pick(-2, e.GetTransTop() + 2));
        } else if (roll < 95) {
            what = QStringLiteral("autoplay");
            m_table.host.autoPlay = Pick(0, 1) == 1;
            e.AutoMoves();
        } else if (roll < 98) {
            what = QStringLiteral("undo all, redo all");
            const QString fault = RoundTrip();
            if (!fault.isEmpty()) {
                return what + QStringLiteral(": ") + fault;
            }
        } else {
            what = QStringLiteral("press anywhere");
            // The four numbers are drawn independently, so they rarely describe a real card at its
            // place, and each can be -1. The table must still pass the check below.
            e.PickCard(Pick(-1, 104), Pick(-1, 5), Pick(-1, 21), Pick(-1, 105));
        }
        QString fault = Fault(e, step % 100 == 0);
        if (fault.isEmpty() && step % 250 == 0) {
            fault = SaveAndReload();
        }
        if (fault.isEmpty() && !m_wonFault.isEmpty()) {
            fault = std::exchange(m_wonFault, QString());
        }
        return fault.isEmpty() ? QString() : what + QStringLiteral(": ") + fault;
    }

    // Undoing everything must give back the deal's places, redoing everything the position at the
    // end of the log, faces included, and a jump back the position the player was at.
    QString RoundTrip() {
        cEngine& e = m_table.engine;
        const Snapshot here = TakeSnapshot(e);
        const int16_t at = e.GetTransID();
        int16_t speed = 0;
        // With 30 of 42 moves applied, the path is 30, 42, 0, 42, 30. Going to the end first gives
        // the later redo a position to be compared with.
        e.RedoAll(speed);
        const Snapshot end = TakeSnapshot(e);
        const int16_t top = e.GetTransTop();
        speed = 0;
        e.UndoAll(speed);
        if (e.GetTransID() != 0 || Places(e) != m_dealPlaces) {
            return QStringLiteral("undo all did not return to the deal");
        }
        speed = 0;
        e.RedoAll(speed);
        if (e.GetTransID() != top || !(TakeSnapshot(e) == end)) {
            return QStringLiteral("redo all did not return to the end of the log");
        }
        e.MoveTo(at);
        if (e.GetTransID() != at || !(TakeSnapshot(e) == here)) {
            return QStringLiteral("moving back to %1 did not return to the position").arg(at);
        }
        return Fault(e, true);
    }

    // The game as a saved file holds it (the applied moves), read back and replayed: whatever the
    // player did, the file the program writes must load again.
    QString SaveAndReload() {
        // Built on the first call and shared by all later ones, across games too.
        static const cData catalogue = [] {
            cData c;
            c.RegisterCatalogue();
            return c;
        }();
        const cEngine& e = m_table.engine;
        SavedHeader header;
        header.GameName = m_game;
        header.GameNo = GameNumber::FromNumber(m_number);
        // Undone moves stay out of the file: with 30 of 42 applied, records 1 to 30 are written.
        header.Moves = e.GetTransID();
        std::vector<MoveRecord> records;
        for (int k = 1; k <= e.GetTransID(); ++k) {
            records.push_back(e.Record(k));
        }
        QString why;
        const auto game = SavedGameFile::Parse(SavedGameFile::Format(header, records), catalogue, &why);
        if (game) {
            why = SavedGameFile::ReplayCheck(*game);
        }
        return why.isEmpty() ? QString()
                             : QStringLiteral("game %1 with %2 moves saved and reloaded: %3")
                                   .arg(m_number)
                                   .arg(records.size())
                                   .arg(why);
    }

    int wins = 0;
    // Counts accepted drops; undoing one does not lower it.
    int moves = 0;

private:
    // Both ends are included, and low must not exceed high.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }

    void NewDeal() {
        m_fruitless = 0;
        m_number = Pick(1, 999999);
        m_table.engine.DealGame(m_number);
        m_table.engine.ClearTRANS();
        m_table.engine.SetRedealsComp(0);
        // Taken once the cards are dealt, as the position RoundTrip expects after undoing
        // everything.
        m_dealPlaces = Places(m_table.engine);
    }

    // Presses a card and releases it: on a place a drop tests (aimed), or anywhere on the table.
    void Drag(bool aimed) {
        cEngine& e = m_table.engine;
        const cGames& g = m_table.games;
        // Mostly the tableau, mostly a top card: that is where the moves are.
        const int cell = Pick(0, 9) < 7 ? int(Area::Home) : Pick(1, Area::Count - 1);
        // At least 1, so that a cell without piles still gives Pick a valid range; its top then
        // decides whether there is a card to press.
        const int piles = cell == Area::Stock || cell == Area::Waste ? 1 : std::max<int>(1, g.Piles(cell));
        const int pile = Pick(0, piles - 1);
        const int top = e.GetTop(cell, pile);
        if (top < 0) {
            return;
        }
        // Six times in ten the top card, otherwise one of the upper six, top included: a top of 9
        // gives 4 to 9, a top of 3 gives 0 to 3.
        const int pos = Pick(0, 9) < 6 ? top : Pick(std::max(0, top - 5), top);
        const int picId = e.GetPicID(cell, pile, pos);
        if (!aimed) {
            if (e.PickCard(picId, cell, pile, pos)) {
                moves += e.DropCard(picId, cell, pile, pos, Pick(-1500, 16000), Pick(-1500, 12000)) ? 1 : 0;
            }
            return;
        }
        // Try the drop places in a random order until one takes the card.
        std::vector<std::pair<int, int>> targets;
        for (int dCell : {int(Area::Home), int(Area::Res), int(Area::Goal)}) {
            for (int p = 0; p < g.Piles(dCell); ++p) {
                targets.push_back({dCell, p});
            }
        }
        std::shuffle(targets.begin(), targets.end(), m_rng);
        for (const auto& [dCell, dPile] : targets) {
            // Each target gets a press of its own. If the press is refused, the card cannot be
            // lifted and no other target would help.
            if (!e.PickCard(picId, cell, pile, pos)) {
                return;
            }
            // On the tableau the drop aims at the pile's top card, elsewhere at position 0.
            const int dPos = dCell == Area::Home ? e.GetTop(Area::Home, dPile) : 0;
            if (e.DropCard(picId, cell, pile, pos, g.GetCordX(dCell, dPile, dPos),
                           g.GetCordY(dCell, dPile, dPos))) {
                ++moves;
                // Stops here because the card's old place no longer holds, and a winning drop may
                // already have dealt another game.
                return;
            }
        }
    }

    Table m_table;
    QString m_game;
    int m_number = 0;
    QString m_wonFault;
    EngineView m_quietView;
    std::mt19937 m_rng;
    std::vector<std::array<int, 3>> m_dealPlaces;
    int m_fruitless = 0;
};

} // namespace

class TestRandomPlay : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds this by its _data suffix and runs everyGame once for each row it adds.
    void everyGame_data();
    void everyGame();
};

void TestRandomPlay::everyGame_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<unsigned>("seed");
    unsigned seed = 1;
    for (const CatalogueEntry& entry : CatalogueGames()) {
        // Seeds are multiples of 7919 (7919, 15838, 23757), so a game's seed depends on its
        // position in the catalogue.
        QTest::newRow(entry.name) << QString::fromLatin1(entry.name) << seed++ * 7919u;
    }
}

void TestRandomPlay::everyGame() {
    QFETCH(QString, game);
    QFETCH(unsigned, seed);
    RandomPlayer player(game, seed);
    for (int step = 1; step <= kCommands; ++step) {
        const QString fault = player.Step(step);
        QVERIFY2(fault.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, step %2, %3").arg(seed).arg(step).arg(fault)));
    }
    // Checks the final position as well, whatever the last random commands were.
    const QString fault = player.RoundTrip();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString reload = player.SaveAndReload();
    QVERIFY2(reload.isEmpty(), qPrintable(reload));
    // The commands must have moved cards, not only been refused.
    QVERIFY2(player.moves > 50, qPrintable(QString::number(player.moves)));
}

QTEST_GUILESS_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
