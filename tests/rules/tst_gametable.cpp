/*
 * Checks the definitions that LoadGameDefinition writes into a cGames record. A data function
 * turns each line of games.tsv into one test row; the test fills a record with foreign values,
 * loads the game over them and compares the result with the row. The other tests do without that
 * file: one matches the catalogue's deck texts with the card counts, one loads a name that has no
 * definition, and one checks chosen games. Records are reused between loads, because a load has to
 * remove what the previous game left behind.
 */
#include "rules/Cards.h"
#include "rules/Catalogue.h"
#include "rules/GameTable.h"
#include "rules/Games.h"

#include <QFile>
#include <QTest>

// tests/data/games.tsv holds every game's values in the layout of the published rule and layout
// tables (one column per rule, "x,y,..." groups per area, "–" for an unused area), written
// independently of the program's own table, which is in setter-argument order.

namespace {

// Keeps the written order, so "1265,0" gives {1265, 0}. A lone dash gives an empty list, which the
// waste and reserve checks take as a sign to expect the defaults.
QList<int> Numbers(const QString& group) {
    QList<int> values;
    if (group == QStringLiteral("–")) {
        return values;
    }
    for (const QString& part : group.split(QLatin1Char(','))) {
        values << part.toInt();
    }
    return values;
}

// Fills every field a setter can reach with values no game uses, as a previous game might have.
void Pollute(cGames& g) {
    g.Home(17, 19, 99, 1, 5, 0, 999, 999, 999, 999, 2, 999, 2, 99, 99, 1, 99);
    g.Stock(3, 9, 999, 999, 999, 2, 1);
    g.Waste(1, 999, 999, 999, 9, 999);
    g.Goal(7, 19, 9, 16, 1, 999, 999, 999, 999, 2, 999, 2);
    g.Res(9, 9, 999, 999, 999, 999, 2, 999, 2, 5);
    g.Ext(999, 999, 26, 4, QStringLiteral("Penguin"), 5, 9);
    // The base rank is not an argument of Goal and has its own setter; a load must bring it back
    // to 0.
    g.SetGoalBase(7);
}

// Pairs fields[i] with expected[i], so expected needs at least as many values as there are field
// names, in the same order. A name without a branch of its own, such as "layout", ends at
// PileOrder.
void CompareCell(const cGames& g, int cell, const QList<int>& expected, const QList<const char*>& fields) {
    const CellDef& d = g.Def(cell);
    for (int i = 0; i < fields.size(); ++i) {
        const QByteArray f(fields[i]);
        const int actual = f == "x"      ? d.StartX
                           : f == "y"    ? d.StartY
                           : f == "pile" ? d.PileWidth
                           : f == "pos"  ? d.PosWidth
                           : f == "div"  ? d.Div
                           : f == "divw" ? d.DivWidth
                                         : d.PileOrder;
        if (actual != expected[i]) {
            // QFAIL leaves this helper, not the test that called it, so the areas after a wrong
            // one are still compared.
            QFAIL(qPrintable(QStringLiteral("area %1 field %2: %3, expected %4")
                                 .arg(AreaName(cell), QString::fromLatin1(f))
                                 .arg(actual)
                                 .arg(expected[i])));
        }
    }
}

} // namespace

// Qt Test runs the private slots as tests and feeds everyGameLoadsItsValues from the slot of the
// same name ending in _data.
class TestGameTable : public QObject {
    Q_OBJECT
private slots:
    void everyGameLoadsItsValues_data();
    void everyGameLoadsItsValues();
    void catalogueAndDefinitionsAgree();
    void unknownNameAppliesOnlyTheDefaults();
    void knownCases();
};

void TestGameTable::everyGameLoadsItsValues_data() {
    QTest::addColumn<QStringList>("row");
    QFile file(QStringLiteral(SILKROW_TEST_DATA "/games.tsv"));
    // SILKROW_TEST_DATA must expand to a string literal, since it is joined with the file name at
    // compile time.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    while (!file.atEnd()) {
        // trimmed() also strips tabs at the end of the line, so a blank last column would leave 31
        // fields and fail the size check below; an unused reserve has to be written as a dash.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const QStringList row = line.split(QLatin1Char('\t'));
        // Column 1 is the name, 2 the tag letter, 3 to 25 are single numbers, 26 is the base and
        // 27 to 31 are the area groups.
        QCOMPARE(row.size(), 32);
        QTest::newRow(qPrintable(row[1])) << row;
        ++rows;
    }
    // Without this count a shortened file would pass with fewer games tested.
    QCOMPARE(rows, 62);
}

void TestGameTable::everyGameLoadsItsValues() {
    QFETCH(QStringList, row);
    QList<int> v;
    for (int i = 3; i <= 25; ++i) {
        v << row[i].toInt();
    }
    // The names follow the column order, v[0] being column 3. A column inserted in the file shifts
    // every name after it.
    const auto [suits, cards, tPiles, tCards, tOrder, tMulti, tAK, tEmpty, tDeal, tOpen, tLayout, fPiles,
                fOrder, fType, fCards, sMove, sNum, sType, wPiles, rPiles, rCards, goalDiv, disAuto] =
        std::array<int, 23>{v[0],  v[1],  v[2],  v[3],  v[4],  v[5],  v[6],  v[7],
                            v[8],  v[9],  v[10], v[11], v[12], v[13], v[14], v[15],
                            v[16], v[17], v[18], v[19], v[20], v[21], v[22]};

    cGames g;
    // Pollution comes before the load, so a field the load forgets shows up as 999 or the like
    // instead of a plausible 0.
    Pollute(g);
    QVERIFY(LoadGameDefinition(g, row[1]));

    const QString tag = row[2] == QStringLiteral("S")   ? QStringLiteral("Spider")
                        : row[2] == QStringLiteral("F") ? QStringLiteral("Freecell")
                                                        : QString();
    QCOMPARE(g.GameName(), row[1]);
    QCOMPARE(g.Tag(), tag);
    QCOMPARE(g.SuitType(), suits);
    QCOMPARE(g.TotalCards(), cards);
    QCOMPARE(g.Piles(Area::Home), tPiles);
    QCOMPARE(g.Cards(Area::Home), tCards);
    QCOMPARE(g.Order(Area::Home, 0), tOrder);
    QCOMPARE(g.StoredMultiOrder(), tMulti);
    // A stored 0 means that groups follow the tableau's own order: order 7 with 0 gives 7, order 7
    // with 4 gives 4.
    QCOMPARE(g.MultiOrder(), tMulti != 0 ? tMulti : tOrder);
    QCOMPARE(g.AK(Area::Home), tAK);
    QCOMPARE(g.EmptyNum(), tEmpty);
    QCOMPARE(g.HomeType(), tDeal);
    QCOMPARE(g.CardsOpen(), tOpen);
    QCOMPARE(g.HomePileOrder(), tLayout);
    QCOMPARE(g.Piles(Area::Goal), fPiles);
    QCOMPARE(g.Order(Area::Goal, 0), fOrder);
    QCOMPARE(g.GoalType(), fType);
    QCOMPARE(g.Cards(Area::Goal), fCards);
    QCOMPARE(g.StockMove(), sMove);
    QCOMPARE(g.StockNum(), sNum);
    QCOMPARE(g.StockType(), sType);
    QCOMPARE(g.Piles(Area::Waste), wPiles);
    QCOMPARE(g.Piles(Area::Res), rPiles);
    QCOMPARE(g.Cards(Area::Res), rCards);
    QCOMPARE(g.GoalDiv(), goalDiv);
    QCOMPARE(g.DisAutoPlay(), disAuto);

    // Values every game shares.
    QVERIFY(g.MultiMove());
    QCOMPARE(g.AK(Area::Goal), 0);
    QCOMPARE(g.Piles(Area::Stock), 1);
    QCOMPARE(g.Cards(Area::Waste), 0);
    QCOMPARE(g.ResNum(), -1);
    QCOMPARE(g.Redeals(), -1);
    QCOMPARE(g.GoalBase(), 0);

    const QList<int> base = Numbers(row[26]);
    QCOMPARE(g.BaseX(), base[0]);
    QCOMPARE(g.BaseY(), base[1]);
    // The tableau's layout is left out here because it has its own column, compared above through
    // HomePileOrder.
    CompareCell(g, Area::Home, Numbers(row[27]), {"x", "y", "pile", "pos", "div", "divw"});
    CompareCell(g, Area::Goal, Numbers(row[28]), {"x", "y", "pile", "pos", "div", "divw", "layout"});
    CompareCell(g, Area::Stock, Numbers(row[29]), {"x", "y", "pos"});
    // An unused waste or reserve keeps the defaults, not the previous game's values.
    const QList<int> waste = Numbers(row[30]);
    CompareCell(g, Area::Waste, waste.isEmpty() ? QList<int>{0, 0, 0, 30} : waste, {"x", "y", "pile", "pos"});
    const QList<int> res = Numbers(row[31]);
    CompareCell(g, Area::Res, res.isEmpty() ? QList<int>{0, 0, 0, 0, 20, 0, 0} : res,
                {"x", "y", "pile", "pos", "div", "divw", "layout"});
    QCOMPARE(g.Cards(Area::Res), res.isEmpty() ? 0 : rCards);
}

void TestGameTable::catalogueAndDefinitionsAgree() {
    cData data;
    data.RegisterCatalogue();
    const QStringList decks{QStringLiteral("Half (26 Cards)"), QStringLiteral("One (52 Cards)"),
                            QStringLiteral("Two (104 Cards)")};
    cGames g;
    for (int id = 1; id <= data.TotalGames(); ++id) {
        // Every catalogue game has a definition, and its deck text matches the cards it deals.
        const QString name = data.GetGName(id);
        QVERIFY2(LoadGameDefinition(g, name), qPrintable(name));
        // Counts other than 26 and 52 select the two-deck text.
        const int deck = g.TotalCards() == 26 ? 0 : g.TotalCards() == 52 ? 1 : 2;
        QCOMPARE(data.GetDeck(name), decks[deck]);
    }
}

void TestGameTable::unknownNameAppliesOnlyTheDefaults() {
    cGames g;
    QVERIFY(LoadGameDefinition(g, QStringLiteral("Ivory")));
    g.SetGoalBase(12);
    g.SetFanSteps(3, 250, 300);
    // Names are matched with regard to case. The failed load still resets the base rank and fan
    // steps set above and empties Ivory's waste and reserve.
    QVERIFY(!LoadGameDefinition(g, QStringLiteral("ivory")));
    QCOMPARE(g.GoalBase(), 0);
    QVERIFY(!g.HasFanSteps(3));
    QCOMPARE(g.Piles(Area::Waste), 0);
    QCOMPARE(g.Piles(Area::Res), 0);
    QCOMPARE(g.Def(Area::Res).Div, 20);
    // Everything else is still Ivory's.
    QCOMPARE(g.Piles(Area::Home), 7);
    QCOMPARE(g.Cards(Area::Home), 35);
    QCOMPARE(g.GameName(), QStringLiteral("Ivory"));
}

void TestGameTable::knownCases() {
    cGames g;
    QVERIFY(LoadGameDefinition(g, QStringLiteral("Stripped Spider")));
    QCOMPARE(g.TotalCards(), 26);
    QCOMPARE(g.Piles(Area::Goal), 2);

    QVERIFY(LoadGameDefinition(g, QStringLiteral("Scorpion Freecell")));
    // The tag comes from the definition, not from the name: this game has "Freecell" in its name
    // and yet an empty tag.
    QCOMPARE(g.Tag(), QString());
    QCOMPARE(g.DisAutoPlay(), 0);
    QCOMPARE(g.Piles(Area::Res), 4);
    QCOMPARE(g.Cards(Area::Res), 3);

    QVERIFY(LoadGameDefinition(g, QStringLiteral("Ivory")));
    QCOMPARE(g.Piles(Area::Waste), 1);
    QCOMPARE(g.Piles(Area::Res), 2);
    // Loaded over Ivory, so the waste has to go from 1 to 0 and the reserve from 2 to 0.
    QVERIFY(LoadGameDefinition(g, QStringLiteral("Spider")));
    QCOMPARE(g.Piles(Area::Waste), 0);
    QCOMPARE(g.Piles(Area::Res), 0);

    QVERIFY(LoadGameDefinition(g, QStringLiteral("Reversed Spider")));
    // Loading the same game again must also clear a base rank set since the last load, while the
    // foundation type stays 12.
    g.SetGoalBase(12);
    QVERIFY(LoadGameDefinition(g, QStringLiteral("Reversed Spider")));
    QCOMPARE(g.GoalBase(), 0);
    QCOMPARE(g.GoalType(), 12);

    // Scorpion stacks its four removed runs on one foundation spot.
    QVERIFY(LoadGameDefinition(g, QStringLiteral("Scorpion")));
    QCOMPARE(g.Piles(Area::Goal), 1);
    QCOMPARE(g.GoalDiv(), 8);
    QCOMPARE(g.Def(Area::Goal).PileWidth, 0);
    // With a pile width of 0, pile 3 gets the same x as pile 0, although the game has a single
    // foundation pile.
    QCOMPARE(g.GetCordX(Area::Goal, 3, 0), g.GetCordX(Area::Goal, 0, 0));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestGameTable)
#include "tst_gametable.moc"
