/*
 * Checks how the engine deals: the shuffle, the patterns that spread cards over the piles,
 * foundations, reserve and markers, and the order in which the view hears of it. A test builds a
 * Table from a game name and a deal number, reads the result back through its engine, games and
 * view members, and compares it with fixed rows or with a second deal. The helpers at the top turn
 * piles and whole deals into text, so that one comparison covers many cards. A test that changes
 * the game definition has to call DealGame again, because the Table has already dealt with the old
 * one.
 */
#include "EngineFixture.h"
#include "rules/Catalogue.h"
#include "rules/DealPlan.h"

#include <QTest>
#include <set>

namespace {

// Each tableau pile's faces from the bottom up: 'd' face down, 'u' face up.
QStringList TableauFaces(const Table& t) {
    QStringList piles;
    for (int pile = 0; pile < t.games.Piles(Area::Home); ++pile) {
        QString faces;
        // GetTop is the index of the top card and -1 for an empty pile, so an empty pile skips
        // this loop and still adds an empty string. The list therefore has one entry per pile of
        // the game, whatever was dealt.
        for (int pos = 0; pos <= t.engine.GetTop(Area::Home, pile); ++pos) {
            faces += t.engine.Card(t.engine.GetPicID(Area::Home, pile, pos)).IsFaceDown() ? QLatin1Char('d')
                                                                                          : QLatin1Char('u');
        }
        piles << faces;
    }
    return piles;
}

// Lets the expected rows be written as plain literals. An empty literal stays in the list as an
// empty string and stands for a pile without cards.
QStringList Strings(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) {
        list << QLatin1String(item);
    }
    return list;
}

// Gives the same face pattern count times; the rows join several results with + when neighbouring
// groups of piles differ.
QStringList Repeat(const QString& faces, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list << faces;
    }
    return list;
}

// A whole deal in one text: the shuffled deck, every card's place and face, and the markers.
QString Fingerprint(const Table& t) {
    QStringList parts;
    // The deck goes in as card ids in shuffled order, the loop after it as card objects by PicID.
    // Both are needed: the ids tell which card an object shows, the objects tell where it lies and
    // which way it faces.
    for (int i = 0; i < t.engine.TotalCards(); ++i) {
        parts << QString::number(t.engine.DealtCard(i));
    }
    for (int picId = 0; picId < t.engine.TotalCards(); ++picId) {
        const CardObject& c = t.engine.Card(picId);
        parts << QStringLiteral("%1/%2/%3/%4").arg(c.Cell()).arg(c.Pile()).arg(c.Pos()).arg(c.FaceMode());
    }
    for (const cEngine::Marker& m : t.engine.VisibleMarkers()) {
        parts << QStringLiteral("m%1/%2/%3").arg(m.cell).arg(m.pile).arg(m.picture);
    }
    // The foundation base and the rank for empty piles can depend on the deal, so two deals with
    // equal cards but a different base still give different texts.
    parts << QString::number(t.games.GoalBase()) << QString::number(t.games.EmptyNum());
    return parts.join(QLatin1Char(' '));
}

QString DeckText(const Table& t, int count) {
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        ids << QString::number(t.engine.DealtCard(i));
    }
    return ids.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs the private slots as tests. Where a slot has a partner with the same name ending in
// _data, the partner fills a table first and the test then runs once per row, reading the columns
// with QFETCH. The names and the column types have to match exactly, or the fetch fails at run
// time.
class TestDeal : public QObject {
    Q_OBJECT
private slots:
    void shufflePickRoundsHalfToEven_data();
    void shufflePickRoundsHalfToEven();
    void dealsArePinned_data();
    void dealsArePinned();
    void everyGameDealsEveryCardOnce();
    void sameNumberSameDeal_data();
    void sameNumberSameDeal();
    void patterns_data();
    void patterns();
    void seeSawUsesTheWholeStock();
    void shapedDealsKeepToTheGamesPiles();
    void foundationsAndMarkers_data();
    void foundationsAndMarkers();
    void randomBaseFollowsTheNumber();
    void penguinEmptyRank_data();
    void penguinEmptyRank();
    void viewSeesTheDealInOrder();
    void targetsAreTakenBeforeTheCardIsRecorded();
    void putCardKeepsOrClearsThePreviousPlace();
    void clearingTakesTheGameOffTheTable();
};

// ShufflePick multiplies r by m and rounds to the nearest whole number, with exact halves going to
// the even neighbour: 0.5 x 3 = 1.5 gives 2, but 0.5 x 5 = 2.5 also gives 2. Ordinary rounding up
// would give 3 there and change the deals that follow from a game number.
void TestDeal::shufflePickRoundsHalfToEven_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("k");
    QTest::newRow("1.5 -> 2") << 0.5f << 3 << 2;
    QTest::newRow("2.5 -> 2") << 0.5f << 5 << 2;
    QTest::newRow("0.5 -> 0") << 0.25f << 2 << 0;
    QTest::newRow("51.5 -> 52") << 0.5f << 103 << 52;
    // 0.4999999 x 3 is just under 1.5, so it must drop to 1; rounding in too coarse a step would
    // take it for a half and give 2.
    QTest::newRow("just below a half") << 0.4999999f << 3 << 1;
    // The result may be m itself, not just m - 1: 0.9999999 x 103 lies so close to 103 that it
    // rounds there. The range is 0 to m inclusive, so m has to be a valid index for the caller.
    QTest::newRow("top rounds to m") << 0.9999999f << 103 << 103;
    QTest::newRow("zero") << 0.0f << 103 << 0;
    // With m at 0 there is one card left to choose from, and every r has to give 0.
    QTest::newRow("last draw") << 0.7f << 0 << 0;
}

void TestDeal::shufflePickRoundsHalfToEven() {
    QFETCH(float, r);
    QFETCH(int, m);
    QFETCH(int, k);
    QCOMPARE(cEngine::ShufflePick(r, m), k);
}

// Saved games are a game number and a move log replayed on a fresh deal: these deals must never
// change. The expected values were worked out apart from the program, from the generator's
// arithmetic as its header writes it down and the shuffle's steps.
void TestDeal::dealsArePinned_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("deck"); // the first 20 card ids of the shuffled deck
    QTest::addColumn<int>("goalBase");
    QTest::addColumn<QString>("pileSizes");
    QTest::newRow("Spider 1") << "Spider" << 1.0 << "98 41 97 61 47 30 50 62 78 60 16 9 55 2 70 44 43 4 90 26"
                              << 0 << "5 5 5 5 4 4 4 4 4 4";
    QTest::newRow("Scorpion 1234") << "Scorpion" << 1234.0
                                   << "4 14 5 47 23 19 2 46 25 27 0 10 43 12 20 37 51 11 15 49" << 0
                                   << "7 7 7 7 7 7 7";
    QTest::newRow("Stripped Spider 999999")
        << "Stripped Spider" << 999999.0 << "5 25 7 8 17 3 21 4 14 9 1 22 15 19 6 18 20 12 13 2" << 0
        << "5 5 4 4 4 4";
    // The other rows have base 0; Orchid takes its foundation base from the game number, so this
    // row pins that draw (3 for number 77) together with the shuffle.
    QTest::newRow("Orchid 77") << "Orchid" << 77.0 << "18 8 23 46 33 12 25 31 2 4 19 13 3 49 43 24 15 1 7 38"
                               << 3 << "8 8 8 7 7 7 7";
    // The pile lengths themselves are drawn here, so the last column pins those draws too. They
    // add up to 6 + 8 + 3 + 9 + 7 + 8 + 6 + 5 = 52, the whole deck.
    QTest::newRow("SeeSaw Spider 5") << "SeeSaw Spider" << 5.0
                                     << "32 35 8 33 31 10 3 36 26 34 42 9 40 37 43 48 23 49 41 46" << 0
                                     << "6 8 3 9 7 8 6 5";
}

void TestDeal::dealsArePinned() {
    QFETCH(QString, game);
    QFETCH(double, number);
    QFETCH(QString, deck);
    QFETCH(int, goalBase);
    QFETCH(QString, pileSizes);
    Table t(game, number);
    QCOMPARE(DeckText(t, 20), deck);
    QCOMPARE(int(t.games.GoalBase()), goalBase);
    QStringList sizes;
    for (int pile = 0; pile < t.games.Piles(Area::Home); ++pile) {
        // The top index counts from 0, so one more is the number of cards, and an empty pile's -1
        // becomes 0.
        sizes << QString::number(t.engine.GetTop(Area::Home, pile) + 1);
    }
    QCOMPARE(sizes.join(QLatin1Char(' ')), pileSizes);
    // The tableau takes the stock from its top, the highest card object: card object 103 of
    // Spider 1 carries card id 83, the Six of suit group 6.
    if (game == QLatin1String("Spider")) {
        QCOMPARE(int(t.engine.GetPicID(Area::Home, 0, 0)), 103);
        // The text gives the rank counted from 0, then the suit group. Card id 83 is 13 x 6 + 5,
        // hence group 6 and rank 5, the Six. The star goes with a card lying face down, as the
        // bottom card of a Spider pile does.
        QCOMPARE(t.PileText(Area::Home, 0).split(QLatin1Char(' ')).first(), QStringLiteral("5.6*"));
    }
}

void TestDeal::everyGameDealsEveryCardOnce() {
    // Runs over the whole catalogue, so a game added there is covered without a row of its own.
    for (const CatalogueEntry& entry : CatalogueGames()) {
        const QString name = QLatin1String(entry.name);
        for (const double number : {1.0, 31337.0, 999999.0}) {
            Table t(name, number, false);
            // The games are looped over inside one test, not given as data rows, so the failure
            // text has to name the game and the number itself.
            const QString where = name + QLatin1Char(' ') + QString::number(number);
            QCOMPARE(int(t.engine.TotalCards()), int(t.games.TotalCards()));
            // MatrixFault returns an empty text when the engine's records agree with each other,
            // and otherwise a description that goes into the failure message.
            const QString fault = MatrixFault(t.engine);
            QVERIFY2(fault.isEmpty(), qPrintable(where + QStringLiteral(": ") + fault));
            // The shuffle is a permutation of the card ids, and card object i carries id i of it.
            std::set<int> ids;
            for (int i = 0; i < t.engine.TotalCards(); ++i) {
                const int id = t.engine.DealtCard(i);
                ids.insert(id);
                const CardObject& c = t.engine.Card(i);
                QCOMPARE(int(c.Num()), CardNum(id));
                QCOMPARE(int(c.Suitpile()), CardSuitpile(id));
                // Rank and suit group follow from the id alone; the suit also needs the game's
                // suit type, since the same deck can be played with different suits.
                QCOMPARE(int(c.Suit()), CardSuit(id, t.games.SuitType()));
            }
            // These three checks together prove a permutation: as many different ids as there are
            // cards, with 0 the smallest and the card count less one the largest, leaves no room
            // for a gap or a double.
            QCOMPARE(int(ids.size()), int(t.engine.TotalCards()));
            QCOMPARE(*ids.begin(), 0);
            QCOMPARE(*ids.rbegin(), t.engine.TotalCards() - 1);
            // The tableau receives what the game deals, and no card is dealt onto a pile the game
            // does not have.
            for (int cell : {int(Area::Home), int(Area::Goal), int(Area::Res)}) {
                // Starts at the first pile number the game does not have and goes up to the
                // engine's limit, where a top below 0 means that nothing was put there.
                for (int pile = t.games.Piles(cell); pile < cEngine::MaxPiles; ++pile) {
                    QVERIFY2(t.engine.GetTop(cell, pile) < 0, qPrintable(where));
                }
            }
        }
    }
}

// Besides plain Spider, the rows take the games where the number decides more than the shuffle,
// and one that also fills foundations and a reserve.
void TestDeal::sameNumberSameDeal_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("Spider") << "Spider";
    QTest::newRow("SeeSaw Spider (random piles)") << "SeeSaw Spider";
    QTest::newRow("Orchid (random base)") << "Orchid";
    QTest::newRow("Spider Freecell") << "Spider Freecell";
}

void TestDeal::sameNumberSameDeal() {
    QFETCH(QString, game);
    // Two separate tables rule out that the deal leans on something one engine keeps from earlier
    // deals, or on a generator shared between them.
    Table a(game, 4711);
    Table b(game, 4711);
    QCOMPARE(Fingerprint(a), Fingerprint(b));
    // Dealing again on the same engine, after play, gives the same deal too.
    a.engine.DealGame(12);
    // The deal of number 12 has meanwhile changed the deck, the places and the markers. DealGame
    // has to rebuild all of it from the number alone; anything carried over would show up in the
    // text.
    a.engine.DealGame(4711);
    QCOMPARE(Fingerprint(a), Fingerprint(b));
    // The neighbouring number must differ, otherwise the equal results above could come from a
    // deal that ignores its number.
    Table c(game, 4712);
    QVERIFY(Fingerprint(a) != Fingerprint(c));
}

// The figure at the start of a row name is the deal pattern. In each row the faces and the stock
// count add up to the full deck, which is a quick check when adding one: Spider has 4 x 5 + 6 x 4
// = 44 on the tableau and 60 in the stock, 104 in all.
void TestDeal::patterns_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("faces");
    QTest::addColumn<int>("stock");

    QTest::newRow("0 Spider") << "Spider"
                              << Repeat(QStringLiteral("ddddu"), 4) + Repeat(QStringLiteral("dddu"), 6) << 60;
    QTest::newRow("0 Will o' the Wisp") << "Will o' the Wisp" << Repeat(QStringLiteral("ddu"), 7) << 31;
    // This row and the next share pattern 1 and the same growing staircase but not the same faces.
    // The pattern therefore does not settle the faces alone, and a change to it has to keep both
    // looks.
    QTest::newRow("1 Klondike Spider (all open)")
        << "Klondike Spider" << Strings({"u", "uu", "uuu", "uuuu", "uuuuu", "uuuuuu", "uuuuuuu", "uuuuuuuu"})
        << 16;
    QTest::newRow("1 Spiderette") << "Spiderette"
                                  << Strings({"u", "du", "ddu", "dddu", "ddddu", "dddddu", "ddddddu"}) << 24;
    QTest::newRow("3 Cone Spider") << "Cone Spider"
                                   << Strings({"uuuu", "uuuuu", "uuuuuu", "uuuuuuu", "uuuuuuuu", "uuuuuuu",
                                               "uuuuuu", "uuuuu", "uuuu"})
                                   << 0;
    // The same cone of 4 to 8 and back to 4 cards as in pattern 3, but with just the top card of
    // each pile open.
    QTest::newRow("4 Misty Rose") << "Misty Rose"
                                  << Strings({"dddu", "ddddu", "dddddu", "ddddddu", "dddddddu", "ddddddu",
                                              "dddddu", "ddddu", "dddu"})
                                  << 0;
    // The first four piles hide their two lowest cards and the other three are fully open: 7 x 7 =
    // 49, which leaves 3 in the stock.
    QTest::newRow("6 Scorpion") << "Scorpion"
                                << Repeat(QStringLiteral("ddduuuu"), 4) + Repeat(QStringLiteral("uuuuuuu"), 3)
                                << 3;
    QTest::newRow("7 Simple Simon") << "Simple Simon"
                                    << Strings({"uuuuuuuu", "uuuuuuuu", "uuuuuuuu", "uuuuuuu", "uuuuuu",
                                                "uuuuu", "uuuu", "uuu", "uu", "u"})
                                    << 0;
    QTest::newRow("8 Sienna") << "Sienna" << Repeat(QStringLiteral("dududu"), 7) << 10;
    // Patterns 9, 11 and 13 deal the same lengths, six piles of 7 and three of 6, and differ in
    // which piles are open: every second one from the first here, the fifth alone in 11, and the
    // first, fifth and ninth in 13.
    QTest::newRow("9 Spider Beige") << "Spider Beige"
                                    << Strings({"uuuuuuu", "ddddddu", "uuuuuuu", "ddddddu", "uuuuuuu",
                                                "ddddddu", "uuuuuu", "dddddu", "uuuuuu"})
                                    << 44;
    QTest::newRow("11 Beige") << "Beige"
                              << Strings({"ddddddu", "ddddddu", "ddddddu", "ddddddu", "uuuuuuu", "ddddddu",
                                          "dddddu", "dddddu", "dddddu"})
                              << 44;
    QTest::newRow("13 Triple Beige") << "Triple Beige"
                                     << Strings({"uuuuuuu", "ddddddu", "ddddddu", "ddddddu", "uuuuuuu",
                                                 "ddddddu", "dddddu", "dddddu", "uuuuuu"})
                                     << 44;
    // Patterns 14 and 15 are the V, from 5 cards down to 1 and up again, 29 in all. The first is
    // open throughout, the second shows the top cards.
    QTest::newRow("14 Full Moon") << "Full Moon"
                                  << Strings(
                                         {"uuuuu", "uuuu", "uuu", "uu", "u", "uu", "uuu", "uuuu", "uuuuu"})
                                  << 23;
    QTest::newRow("15 Moon Light") << "Moon Light"
                                   << Strings(
                                          {"ddddu", "dddu", "ddu", "du", "u", "du", "ddu", "dddu", "ddddu"})
                                   << 23;
}

void TestDeal::patterns() {
    QFETCH(QString, game);
    QFETCH(QStringList, faces);
    QFETCH(int, stock);
    Table t(game, 20240);
    QCOMPARE(TableauFaces(t), faces);
    QCOMPARE(t.engine.GetTop(Area::Stock, 0) + 1, stock);
    // The stock keeps PicID order, face down, and the tableau took the highest ones first.
    for (int pos = 1; pos < stock; ++pos) {
        // The order has to rise strictly from the bottom up, because the tableau takes cards from
        // the high end; a deal that drew from elsewhere would break the row.
        QVERIFY(t.engine.GetPicID(Area::Stock, 0, pos - 1) < t.engine.GetPicID(Area::Stock, 0, pos));
        QVERIFY(t.engine.Card(t.engine.GetPicID(Area::Stock, 0, pos)).IsFaceDown());
    }
    if (stock > 0) {
        // Card object 0 is the last one the tableau could take, so it lies at the bottom of any
        // stock that is left. An empty stock would answer -1 here, hence the condition.
        QCOMPARE(int(t.engine.GetPicID(Area::Stock, 0, 0)), 0);
    }
}

void TestDeal::seeSawUsesTheWholeStock() {
    for (const double number : {1.0, 2.0, 3.0}) {
        Table t(QStringLiteral("SeeSaw Spider"), number);
        // QCOMPARE wants both sides to have the same type, and GetTop returns int16_t; the cast on
        // the constant, or int() on the other side elsewhere, is there for that.
        QCOMPARE(t.engine.GetTop(Area::Stock, 0), int16_t(-1));
        int cards = 0;
        int emptyPiles = 0;
        for (const QString& pile : TableauFaces(t)) {
            QVERIFY(!pile.contains(QLatin1Char('d')));
            cards += int(pile.size());
            emptyPiles += pile.isEmpty() ? 1 : 0;
        }
        QCOMPARE(cards, 52);
        // The random piles may leave a pile without cards. Up to two are accepted, and the card
        // count above shows that nothing is lost by it.
        QVERIFY(emptyPiles < 3);
    }
}

void TestDeal::shapedDealsKeepToTheGamesPiles() {
    // The cone and the V are shaped for nine piles. A definition with seven gets the part of the
    // shape that lies on its own piles (never a card on a pile the game does not have), and the
    // rules pages' plan tells the same deal.
    for (const int pattern : {3, 4, 14, 15}) {
        Table t(QStringLiteral("Cone Spider"));
        // Replaces the tableau definition with one of seven piles and the pattern under test. The
        // Table dealt nine piles when it was built, so the new definition shows on the table after
        // the DealGame call that follows.
        t.games.Home(7, 7, 32, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, pattern, 1, 2, 0);
        t.engine.DealGame(1);
        int tableau = 0;
        for (int picId = 0; picId < t.engine.TotalCards(); ++picId) {
            const CardObject& card = t.engine.Card(picId);
            // The pile number is checked for tableau cards alone; a card in the stock passes
            // through the first half of the condition.
            QVERIFY(card.Cell() != Area::Home || card.Pile() < 7);
            tableau += card.Cell() == Area::Home ? 1 : 0;
        }
        // The plan is worked out from the game definition without looking at the engine, so the
        // two sides of the comparisons below reach their pile sizes separately. A change to a
        // shape has to be made in both.
        const DealPlan plan = PlanDeal(t.games);
        QCOMPARE(plan.tableauCards, tableau);
        QCOMPARE(int(plan.piles.size()), 7);
        const QStringList faces = TableauFaces(t);
        for (int pile = 0; pile < 7; ++pile) {
            const QString& shown = faces[pile];
            QCOMPARE(int(shown.size()), plan.piles[static_cast<size_t>(pile)].cards);
            QCOMPARE(int(shown.count(QLatin1Char('d'))), plan.piles[static_cast<size_t>(pile)].faceDown);
        }
        // Pile 6 takes b + 3 cards in either shape, b being 3 in a game without stock moves.
        QCOMPARE(int(faces[6].size()), 6);
        // What the cut shape does not use stays in the stock. The cone's first seven piles hold 4
        // + 5 + 6 + 7 + 8 + 7 + 6 = 43 cards, which leaves 9.
        QCOMPARE(t.engine.GetTop(Area::Stock, 0) + 1, 52 - tableau);
    }
}

void TestDeal::foundationsAndMarkers_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("markers"); // "cell pile picture", in cell and pile order
    QTest::addColumn<int>("goalBase");
    QTest::addColumn<QStringList>("foundations");
    QTest::addColumn<QStringList>("reserve");

    // The first figure of a marker is the area: 0 tableau, 1 stock, 2 waste, 3 foundations, 4
    // reserve. Picture numbers 0 to 12 stand for the ranks from Ace to King.
    QTest::newRow("Spider: run markers, stock picture 15")
        << "Spider"
        << Strings({"0 0 14", "0 1 14", "0 2 14", "0 3 14", "0 4 14", "0 5 14", "0 6 14", "0 7 14", "0 8 14",
                    "0 9 14", "1 0 15", "3 0 13", "3 1 13", "3 2 13", "3 3 13", "3 4 13", "3 5 13", "3 6 13",
                    "3 7 13"})
        << 0 << QStringList{} << QStringList{};
    // The texts 0.0 and 0.1 are the Aces of suit groups 0 and 1, dealt straight to their
    // foundations, while the other two foundations and two of the four reserve cells start empty.
    QTest::newRow("Spider Freecell: two Aces start, reserve dealt")
        << "Spider Freecell"
        << Strings({"0 0 14", "0 1 14", "0 2 14", "0 3 14", "0 4 14", "0 5 14", "0 6 14", "0 7 14", "3 0 0",
                    "3 1 0", "3 2 0", "3 3 0", "4 0 14", "4 1 14", "4 2 14", "4 3 14"})
        << 0 << Strings({"0.0", "0.1", "", ""}) << Strings({"u", "u", "", ""});
    QTest::newRow("Scorpion: King marker on empty piles, no stock marker")
        << "Scorpion"
        << Strings({"0 0 12", "0 1 12", "0 2 12", "0 3 12", "0 4 12", "0 5 12", "0 6 12", "1 0 15", "3 0 13"})
        << 0 << Strings({""}) << QStringList{};
    // With a King base the foundation markers show the rank to start with: their picture is 12,
    // the same figure as goalBase.
    QTest::newRow("Reversed Spider: King base")
        << "Reversed Spider"
        << Strings({"0 0 14", "0 1 14", "0 2 14", "0 3 14", "0 4 14", "0 5 14", "0 6 14", "0 7 14", "0 8 14",
                    "0 9 14", "1 0 15", "3 0 12", "3 1 12", "3 2 12", "3 3 12", "3 4 12", "3 5 12", "3 6 12",
                    "3 7 12"})
        << 12 << QStringList{} << QStringList{};
    QTest::newRow("Klondike Spider: waste marker")
        << "Klondike Spider"
        << Strings({"0 0 14", "0 1 14", "0 2 14", "0 3 14", "0 4 14", "0 5 14", "0 6 14", "0 7 14", "1 0 15",
                    "2 0 14", "3 0 13", "3 1 13", "3 2 13", "3 3 13"})
        << 0 << QStringList{} << QStringList{};
}

void TestDeal::foundationsAndMarkers() {
    QFETCH(QString, game);
    QFETCH(QStringList, markers);
    QFETCH(int, goalBase);
    QFETCH(QStringList, foundations);
    QFETCH(QStringList, reserve);
    Table t(game, 99);
    QStringList shown;
    for (const cEngine::Marker& m : t.engine.VisibleMarkers()) {
        shown << QStringLiteral("%1 %2 %3").arg(m.cell).arg(m.pile).arg(m.picture);
    }
    // Compares the lists in order, so the sequence in which VisibleMarkers reports areas and piles
    // is part of what is tested.
    QCOMPARE(shown, markers);
    QCOMPARE(int(t.games.GoalBase()), goalBase);
    // The length of the row's list decides how many piles are looked at. An empty list checks
    // none, while an empty text inside a list demands that this pile has no cards.
    for (int pile = 0; pile < foundations.size(); ++pile) {
        QCOMPARE(t.PileText(Area::Goal, pile), foundations[pile]);
    }
    for (int pile = 0; pile < reserve.size(); ++pile) {
        QString faces;
        for (int pos = 0; pos <= t.engine.GetTop(Area::Res, pile); ++pos) {
            faces += t.engine.Card(t.engine.GetPicID(Area::Res, pile, pos)).IsFaceDown() ? QLatin1Char('d')
                                                                                         : QLatin1Char('u');
        }
        QCOMPARE(faces, reserve[pile]);
    }
}

void TestDeal::randomBaseFollowsTheNumber() {
    std::set<int> bases;
    for (int number = 1; number <= 60; ++number) {
        Table t(QStringLiteral("Orchid"), number, false);
        const int base = t.games.GoalBase();
        QVERIFY(base >= 0 && base <= 11);
        for (int pile = 0; pile < 4; ++pile) {
            // All four foundations must show the drawn base as their marker; a marker set before
            // the base was drawn would still show the last deal's rank.
            QCOMPARE(t.engine.MarkerPicture(Area::Goal, pile), base);
        }
        bases.insert(base);
    }
    // Twelve bases are possible, and 60 numbers have to reach at least eight of them. The numbers
    // are fixed, so this gives the same answer on every run although the base is random.
    QVERIFY(bases.size() >= 8);
}

// The rank for empty piles is one below the foundation base, going round from Ace to King: base 0
// gives 12, base 12 gives 11.
void TestDeal::penguinEmptyRank_data() {
    QTest::addColumn<int>("goalType");
    QTest::addColumn<int>("emptyNum");
    QTest::newRow("Ace base: empty piles take Kings") << 13 << 12;
    QTest::newRow("King base: empty piles take Queens") << 12 << 11;
}

void TestDeal::penguinEmptyRank() {
    QFETCH(int, goalType);
    QFETCH(int, emptyNum);
    Table t(QStringLiteral("Spider Freecell"));
    t.games.Ext(9220, 200, 52, -1, QStringLiteral("Penguin"), 0, 0);
    t.games.Goal(4, 2, 0, goalType, 0, 4960, 0, 1115, 0, 20, 0, 0);
    // Deals again under the two definitions set above, so that the empty rank and the tableau
    // markers follow the new foundation type.
    t.engine.DealGame(3);
    QCOMPARE(int(t.games.EmptyNum()), emptyNum);
    for (int pile = 0; pile < 8; ++pile) {
        QCOMPARE(t.engine.MarkerPicture(Area::Home, pile), emptyNum);
    }
}

void TestDeal::viewSeesTheDealInOrder() {
    Table t(QStringLiteral("Spider Freecell"));
    t.engine.DealGame(8);
    const QStringList& e = t.view.events;
    QCOMPARE(e.first(), QStringLiteral("cleared"));
    // Identities for all 52 cards, then the end-of-faces call.
    for (int i = 0; i < 52; ++i) {
        // Entry 0 is the clearing, so card i has entry 1 + i and the 52 identities end at entry
        // 52. The view needs to know the faces before the first card is placed.
        QVERIFY(e[1 + i].startsWith(QStringLiteral("identity %1 ").arg(i)));
    }
    QCOMPARE(e[53], QStringLiteral("faces done"));
    const int markersDone = int(e.indexOf(QStringLiteral("markers done")));
    QVERIFY(markersDone > 53);
    // Foundation Aces go up before the markers; the stock fills after them; each card placement is
    // followed by the repaint call.
    QVERIFY(e.indexOf(QStringLiteral("marker 3 0 0")) >
            e.indexOf(QStringLiteral("place %1").arg(t.Pic(0, 0))));
    for (int i = 0; i < e.size(); ++i) {
        if (e[i].startsWith(QLatin1String("place"))) {
            QCOMPARE(e[i + 1], QStringLiteral("events"));
        }
    }
    // Speeds: Aces and the stock jump, reserve and tableau slide in two steps.
    int jumps = 0;
    int slides = 0;
    for (const CardMotion& m : t.view.placed) {
        (m.speed == 0 ? jumps : slides) += 1;
        // Speed 0 is a jump without a slide; foundations and stock must get it and the other areas
        // must not.
        QCOMPARE(m.speed == 0, m.cell == Area::Goal || m.cell == Area::Stock);
    }
    // After the two Aces, all 50 remaining cards go to the stock first. From there 2 slide to the
    // reserve and 48 to the tableau, which empties it, so those 50 cards are placed twice.
    QCOMPARE(jumps, 2 + 50);
    QCOMPARE(slides, 2 + 48);
    // The start sound comes once, after the reserve and before the tableau.
    QCOMPARE(t.sounds.events, QStringList{QStringLiteral("StartGame")});
}

// A face-down card dealt onto a pile holding two face-down cards lands 2 x 60 twips down; had the
// target been taken after recording it, the card would have counted itself among the cards beneath.
void TestDeal::targetsAreTakenBeforeTheCardIsRecorded() {
    Table t(QStringLiteral("Spider"));
    t.engine.DealGame(1);
    const int baseY = t.games.BaseY() + t.games.Def(Area::Home).StartY;
    std::map<int, int> yOfPos;
    for (const CardMotion& m : t.view.placed) {
        if (m.cell == Area::Home && m.pile == 0) {
            yOfPos[m.pos] = m.y;
        }
    }
    QCOMPARE(int(yOfPos.size()), 5);
    // The bottom card has nothing beneath it and lies exactly on the pile's start line. Had it
    // counted itself, it would already be 60 twips lower.
    QCOMPARE(yOfPos[0], baseY);
    QCOMPARE(yOfPos[2], baseY + 120);
    // Four face-down cards lie beneath the fifth, so 4 x 60 = 240. The fifth is itself face up,
    // which does not matter to its own place.
    QCOMPARE(yOfPos[4], baseY + 240);
    // Cards are dealt row by row and just piles 0 to 3 get a fifth card, so the last motion of the
    // deal belongs to pile 3, position 4.
    QCOMPARE(int(t.view.placed.back().x), int(t.games.GetCordX(Area::Home, 3, 4)));
}

void TestDeal::putCardKeepsOrClearsThePreviousPlace() {
    Table t(QStringLiteral("Spider"));
    const int top = t.engine.GetTop(Area::Home, 9);
    const int picId = t.engine.GetPicID(Area::Home, 9, top);
    // After the card come area, pile and position, then Mode. With Mode 0 the card is afterwards
    // recorded in two places, so a caller using it has to clear the old entry itself.
    t.engine.PutCard(picId, Area::Res, 0, 0, 0, 0, 0);
    QCOMPARE(int(t.engine.GetPicID(Area::Home, 9, top)), picId); // Mode 0 leaves the old entry
    t.engine.PutCard(picId, Area::Res, 1, 0, 1, 0, 0);
    QCOMPARE(int(t.engine.GetPicID(Area::Res, 0, 0)), -1); // Mode 1 clears it
    QCOMPARE(int(t.engine.GetPicID(Area::Res, 1, 0)), picId);
    // Put onto its own place with Mode 1, the card stays recorded there.
    t.engine.PutCard(picId, Area::Res, 1, 0, 1, 0, 0);
    // Old and new place are the same entry here. The clearing has to come before the recording;
    // the other way round would wipe out the card just put down and leave -1.
    QCOMPARE(int(t.engine.GetPicID(Area::Res, 1, 0)), picId);
}

void TestDeal::clearingTakesTheGameOffTheTable() {
    Table t(QStringLiteral("Spider"));
    t.engine.DealToPiles();
    int16_t speed = 0;
    // Takes the whole ten-card deal back but keeps its records, so that there is something to redo
    // when Redo is refused at the end.
    t.engine.Undo(speed);
    // Empties the view's event list, so that the comparison below sees just what ClearTable
    // reports.
    t.view.Clear();
    t.engine.ClearTable();
    QCOMPARE(t.view.events, QStringList{QStringLiteral("cleared")});
    QVERIFY(t.engine.VisibleMarkers().empty());
    for (int cell = 0; cell < Area::Count; ++cell) {
        for (int pile = 0; pile < cEngine::MaxPiles; ++pile) {
            QCOMPARE(t.engine.GetTop(cell, pile), int16_t(-1));
        }
    }
    // The card objects lose their identity as well: rank 0 and face down, so nothing of the old
    // game can be read from them.
    QCOMPARE(t.engine.Card(7).Num(), int16_t(0));
    QVERIFY(t.engine.Card(7).IsFaceDown());
    // Nothing can move any more, and the log is kept for the history.
    QVERIFY(!t.engine.PickCard(7, 0, 0, 0));
    // The log still has ten moves ahead of its position; Redo has to fail because the cards are
    // off the table, not because the log has run out.
    QVERIFY(!t.engine.Redo(speed));
    QCOMPARE(t.engine.GetTransTop(), int16_t(10));
}

// Supplies main with a core application and no GUI, so the tests run on a machine without a
// display. The view here is a recorder.
QTEST_GUILESS_MAIN(TestDeal)
#include "tst_deal.moc"
