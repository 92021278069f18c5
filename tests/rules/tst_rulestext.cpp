/*
 * Checks the HTML help pages written from the game definitions. Loaded or WasteGame supplies a
 * cGames record, RulesPage turns it and the catalogue into a page, and the tests search the page
 * source for phrases that must or must not occur. The deal a page describes comes from PlanDeal,
 * which is compared with real deals by the engine for every catalogue game. Further tests cover
 * the contents page and the links between pages. The catalogue is registered once in initTestCase
 * and shared by the tests that follow.
 */
#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/Catalogue.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "rules/RulesText.h"

#include <QRegularExpression>
#include <QTest>

namespace {

cGames Loaded(const QString& name) {
    cGames games;
    if (!LoadGameDefinition(games, name)) {
        // QVERIFY cannot be used in a function that returns a value, since it leaves with a plain
        // return. An unknown name therefore ends the whole test program.
        qFatal("unknown game");
    }
    return games;
}

// A made-up single-card game: one waste, a stock turned onto it, four foundations built up in suit.
cGames WasteGame() {
    cGames g;
    // 28 cards go to seven piles, which leaves 52 - 28 = 24 for the stock, the number the redeal
    // test looks for.
    g.Home(7, 4, 28, 0, 12, 1, 0, 0, 1165, 250, 20, 0, 0, 1, 0, 2, 7);
    g.Goal(4, 2, 0, 0, 0, 0, 0, 1165, 0, 20, 0, 0);
    // The sixth argument is the stock number: with 2 the waste may be dealt again, with 1 it may
    // not. The redeal test replaces this call with its own values.
    g.Stock(1, 0, 0, 0, 30, 2, 0);
    g.Waste(1, 1265, 0, 0, 0, 30);
    g.Res(0, 0, 0, 0, 0, 0, 20, 0, 0, -1);
    g.Ext(9000, 200, 52, -1, QString(), 0, 0);
    g.SetGameName(QStringLiteral("Test Waste"));
    return g;
}

// The paragraph of a page that contains a phrase, so a check can say which rule it belongs to.
QString ParagraphWith(const QString& html, const QString& phrase) {
    const int at = html.indexOf(phrase);
    // A missing phrase gives an empty string, so a check that the paragraph contains some text
    // then fails.
    if (at < 0) {
        return {};
    }
    // Searches backwards from the phrase for the opening tag and forwards for the closing one.
    // Paragraphs do not nest in HTML, so the nearest tags on both sides belong together. The
    // result keeps the opening tag and drops the closing one.
    const int start = html.lastIndexOf(QLatin1String("<p>"), at);
    const int end = html.indexOf(QLatin1String("</p>"), at);
    return html.mid(start, end - start);
}

// A braced list cannot stand to the right of <<, so the data rows need this call to make the
// QStringList their columns are declared with.
QStringList Phrases(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

} // namespace

// Qt Test calls initTestCase before the first test, so m_data is filled by the time a page is
// built.
class TestRulesText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_data.RegisterCatalogue(); }
    void dealPlanMatchesTheEngine();
    void gamePages_data();
    void gamePages();
    void spiderMovesOnlySameSuitRuns();
    void redealsFollowTheDefinition_data();
    void redealsFollowTheDefinition();
    void singleCardFamilies();
    void everyGameHasAPage();
    void contentsListsEveryGame();
    void links();

private:
    cData m_data;
};

// The help describes the deal without dealing; every game's description must be what the engine
// actually deals, for more than one game number.
void TestRulesText::dealPlanMatchesTheEngine() {
    for (int id = 1; id <= m_data.TotalGames(); ++id) {
        const QString name = m_data.GetGName(id);
        cGames games = Loaded(name);
        // The plan is made from the freshly loaded record, before any engine has dealt with it.
        const DealPlan plan = PlanDeal(games);
        for (double number : {1.0, 4711.0}) {
            // A new generator and a new engine for each number keep the second deal independent of
            // the first.
            RandomGenerator random;
            cEngine engine(games, random);
            // Loading again resets the base rank and fan steps, so the second number also starts
            // from a clean definition.
            LoadGameDefinition(games, name);
            engine.DealGame(number);
            int tableau = 0;
            for (int pile = 0; pile < games.Piles(Area::Home); ++pile) {
                // GetTop gives the index of the top card, so one more is the number of cards, and
                // -1 stands for an empty pile.
                const int cards = engine.GetTop(Area::Home, pile) + 1;
                tableau += cards;
                // Random heights cannot be foretold pile by pile. The cards were added to the
                // total before this point, so the sum is still compared below.
                if (plan.randomPiles) {
                    continue;
                }
                // Guards the index on the next line: the plan must have an entry for every tableau
                // pile of the game.
                QVERIFY2(pile < static_cast<int>(plan.piles.size()), qPrintable(name));
                QCOMPARE(plan.piles[static_cast<size_t>(pile)].cards, cards);
                int down = 0;
                for (int pos = 0; pos < cards; ++pos) {
                    down += engine.Card(engine.GetPicID(Area::Home, pile, pos)).IsFaceDown() ? 1 : 0;
                }
                // Compares how many cards are face down, not which ones. The message names game
                // and pile, which two bare numbers would not.
                QVERIFY2(plan.piles[static_cast<size_t>(pile)].faceDown == down,
                         qPrintable(QStringLiteral("%1 pile %2").arg(name).arg(pile)));
            }
            int reserve = 0;
            for (int pile = 0; pile < games.Piles(Area::Res); ++pile) {
                reserve += engine.GetTop(Area::Res, pile) + 1;
            }
            // The four parts must agree one by one, so a card moved from one part to another in
            // the plan is noticed. For Spider they are 44 in the tableau, none in the reserve or
            // on the foundations and 60 in the stock, 104 together.
            QVERIFY2(plan.tableauCards == tableau, qPrintable(name));
            QCOMPARE(plan.reserveCards, reserve);
            QCOMPARE(plan.foundationCards, static_cast<int>(engine.TotalGoalCards()));
            QCOMPARE(plan.stockCards, engine.GetTop(Area::Stock, 0) + 1);
        }
    }
}

// "says" lists phrases the page must contain, "never" phrases that belong to rules the game does
// not have. Both are matched against the HTML source, hence entities such as &ndash; in them.
void TestRulesText::gamePages_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("never");

    // Four piles of five and six piles of four make 20 + 24 = 44 cards. The 60 left over give six
    // deals of 10. The multiplication sign must be absent because it belongs to the group limit of
    // the free cell games.
    QTest::newRow("Spider") << "Spider"
                            << Phrases(
                                   {"from a King down to an Ace, all of one suit",
                                    "leaves the tableau by itself and goes to the foundations",
                                    "Cards are never played to the foundations by hand",
                                    "tableau card that is one rank higher, whatever its suit",
                                    "44 cards are dealt to the ten tableau piles",
                                    "five cards on each of piles 1&ndash;4 and four cards on each of piles "
                                    "5&ndash;10",
                                    "Only the top card of each pile is face up",
                                    "The remaining 60 cards form the stock",
                                    "deal one card face up onto every tableau pile, empty piles included",
                                    "six deals of 10 cards", "filled with any card",
                                    "all 104 cards lie on the foundations, as eight runs"})
                            << Phrases({"free cell", "Autoplay", "waste", "&times;"});
    // Seven piles of seven take 49 of the 52 cards, so the stock holds a single deal of 3, too few
    // to reach every pile.
    QTest::newRow("Scorpion") << "Scorpion"
                              << Phrases(
                                     {"filled only with a King, or a group starting with one",
                                      "Any face-up card may be moved together with all the cards lying on it",
                                      "seven cards on each of piles 1&ndash;4 (three of them face down) and "
                                      "seven cards on each of piles 5&ndash;7",
                                      "one rank higher and of the same suit",
                                      "All four runs are stacked on the one foundation place",
                                      "a single deal, of 3 cards, to the first piles only", "turned face up",
                                      "Standard game"})
                              << Phrases({"filled with any card"});
    // The limit with four empty cells and one empty pile would be (4 + 1) times (1 + 1) = 10
    // cards. Ranks are told from the card beneath: an Eight on a Seven lies on a card one rank
    // lower.
    QTest::newRow("Spider Freecell")
        << "Spider Freecell"
        << Phrases({"There are four free cells", "Two Aces start on the foundations",
                    "Two cards are dealt into the free cells",
                    "at most (empty free cells + 1) &times; (empty tableau piles + 1) cards",
                    "one rank lower than the card beneath it and of the other colour",
                    "An empty foundation is started with an Ace",
                    "one rank lower and of the same suit (an Eight on a Seven)", "played there automatically",
                    "No cards are left over: there is no stock",
                    "A card in a free cell may be played onto the tableau or onto a foundation"})
        << Phrases({"complete run", "stock gives"});
    // The group limit follows the tag, which is empty for this game, while the free cells and
    // automatic play are still described.
    QTest::newRow("Scorpion Freecell: no group limit without the tag")
        << "Scorpion Freecell"
        << Phrases({"There are four free cells", "Three cards are dealt into the free cells",
                    "played there automatically", "filled only with a King"})
        << Phrases({"&times;"});
    // 35 cards in the tableau and 17 in the stock make 52. "redeals" is part of the text for an
    // unlimited waste, so it must be missing here.
    QTest::newRow("Ivory: waste without redeal")
        << "Ivory"
        << Phrases({"turn its top card face up onto the waste", "The waste is never dealt again",
                    "There are two free cells", "The remaining 17 cards form the stock"})
        << Phrases({"redeals"});
    // Building and the finished run are turned round compared with Spider. The last column gets an
    // empty list because a row has to fill every declared column.
    QTest::newRow("Reversed Spider: runs end with a King")
        << "Reversed Spider"
        << Phrases({"from an Ace up to a King, all of one suit", "one rank lower, whatever"}) << Phrases({});
    // With the base rank chosen at the deal, the page cannot name a fixed rank at which a run
    // starts, so "from a King" must not appear.
    QTest::newRow("Orchid: random base, wrapping ranks")
        << "Orchid"
        << Phrases({"The base rank is chosen at the deal", "alternating in colour",
                    "Ranks go round the corner: a King may also go on an Ace",
                    "A run may go round the corner between Ace and King"})
        << Phrases({"from a King"});
    QTest::newRow("Open Spider: face-up stock")
        << "Open Spider" << Phrases({"The stock lies face up", "top card may be played"})
        << Phrases({"Click the stock"});
    // Neighbouring piles of equal height are told as one range, a single pile by its number and in
    // the singular.
    QTest::newRow("Simple Simon: everything dealt")
        << "Simple Simon"
        << Phrases({"eight cards on each of piles 1&ndash;3", "one card on pile 10",
                    "All cards are dealt face up", "there is no stock"})
        << Phrases({"Click the stock"});
    // The page gives the total but no heights, matching the randomPiles case of the deal plan.
    QTest::newRow("SeeSaw Spider: random heights")
        << "SeeSaw Spider" << Phrases({"52 cards are dealt face up", "chosen at random"}) << Phrases({});
    // With one suit in the pack a suit condition would say nothing, so the words must vanish. 104
    // cards over 13 ranks make eight of each.
    QTest::newRow("Spider One Suit: suit tests vanish")
        << "Spider One Suit"
        << Phrases({"104 cards, all of one suit: eight cards of each rank",
                    "tableau card that is one rank higher, whatever its suit",
                    "from a King down to an Ace, in any"})
        << Phrases({"same suit"});
    // Two suits of 13 ranks make the 26 cards.
    QTest::newRow("Stripped Spider: half deck")
        << "Stripped Spider"
        << Phrases({"26 cards in two suits, one of each colour: one card of each rank in each suit",
                    "Deck: Half (26 Cards)", "Original game"})
        << Phrases({});
    QTest::newRow("Double Fan Spider: one foundation place")
        << "Double Fan Spider" << Phrases({"All eight runs are stacked on the one foundation place"})
        << Phrases({});
    // "Only the top card of each pile is face up" would be untrue where face-up cards also lie
    // below face-down ones, so the page gives the number of face-down cards instead.
    QTest::newRow("Sienna: face-down cards between face-up ones")
        << "Sienna" << Phrases({"(three of them face down)", "Original game"})
        << Phrases({"Only the top card"});
}

void TestRulesText::gamePages() {
    QFETCH(QString, game);
    QFETCH(QStringList, says);
    QFETCH(QStringList, never);
    const QString page = RulesPage(Loaded(game), m_data);
    for (const QString& phrase : says) {
        // On failure the message holds the phrase, a separator and the whole page, so the wording
        // can be compared without running the program.
        QVERIFY2(page.contains(phrase), qPrintable(phrase + QStringLiteral("\n---\n") + page));
    }
    for (const QString& phrase : never) {
        QVERIFY2(!page.contains(phrase), qPrintable(phrase + QStringLiteral("\n---\n") + page));
    }
}

// The rule a player most needs: a group moves only when it is a same-suit run, although any suit
// may be built on.
void TestRulesText::spiderMovesOnlySameSuitRuns() {
    const QString page = RulesPage(Loaded(QStringLiteral("Spider")), m_data);
    // The page as a whole may mention the same suit, so the two rules are checked paragraph by
    // paragraph: it must appear where groups are moved and must not where single cards are built.
    const QString moving = ParagraphWith(page, QStringLiteral("moved together"));
    QVERIFY(moving.contains(QLatin1String("one rank lower than the card beneath it and of the same suit")));
    QVERIFY(moving.contains(QLatin1String("Other groups must be taken apart")));
    const QString building = ParagraphWith(page, QStringLiteral("tableau piles."));
    QVERIFY(!building.contains(QLatin1String("same suit")));
}

void TestRulesText::redealsFollowTheDefinition_data() {
    QTest::addColumn<int>("stockNum");
    QTest::addColumn<int>("redeals");
    QTest::addColumn<QString>("expected");
    // For a stock number of 2 the redeal count decides: -1 means no limit, 0 none, and a positive
    // number that many.
    QTest::newRow("unlimited") << 2 << -1 << "there is no limit to the number of redeals";
    QTest::newRow("once") << 2 << 1 << "this may be done once";
    QTest::newRow("three times") << 2 << 3 << "this may be done three times";
    QTest::newRow("none allowed") << 2 << 0 << "The waste is never dealt again";
    // A stock number of 1 rules out redeals even though the count of -1 would otherwise mean no
    // limit.
    QTest::newRow("slot is no redeal button") << 1 << -1 << "The waste is never dealt again";
}

void TestRulesText::redealsFollowTheDefinition() {
    QFETCH(int, stockNum);
    QFETCH(int, redeals);
    QFETCH(QString, expected);
    cGames g = WasteGame();
    // Repeats the calls in WasteGame with just the stock number and the redeal count changed, so
    // the deal still leaves 24 cards for the stock.
    g.Stock(1, 0, 0, 0, 30, stockNum, 0);
    g.Ext(9000, 200, 52, redeals, QString(), 0, 0);
    const QString page = RulesPage(g, m_data);
    QVERIFY2(page.contains(expected), qPrintable(page));
    QVERIFY(page.contains(QLatin1String("Stock and waste")));
    QVERIFY(page.contains(QLatin1String("The remaining 24 cards form the stock")));
}

// Tags with behaviour of their own that the catalogue does not use: the page still tells it.
void TestRulesText::singleCardFamilies() {
    cGames g = WasteGame();
    // This tag builds the lower half of the foundations upwards and the upper half downwards. With
    // four of them the halves are piles 0 and 1 and piles 2 and 3, which the page counts from 1.
    // The -1 before the last argument turns automatic play off.
    g.Ext(9000, 200, 52, -1, QStringLiteral("KlondikeAK"), -1, 0);
    QString page = RulesPage(g, m_data);
    QVERIFY2(page.contains(
                 QLatin1String("on foundations 1&ndash;2: A card may be placed on a foundation card that "
                               "is one rank lower and of the same suit")),
             qPrintable(page));
    QVERIFY(page.contains(
        QLatin1String("on foundations 3&ndash;4: A card may be placed on a foundation card that "
                      "is one rank higher and of the same suit")));
    QVERIFY(page.contains(QLatin1String("never played to the foundations automatically")));
    QVERIFY(!page.contains(QLatin1String("&times;")));

    // Ext replaces the tag and switches automatic play back on with 0, while the piles of the
    // record stay as they were. This tag has a group limit, so the multiplication sign is now
    // expected.
    g.Ext(9000, 200, 52, -1, QStringLiteral("Penguin"), 0, 0);
    page = RulesPage(g, m_data);
    QVERIFY(page.contains(QLatin1String("one rank below the foundations' base rank")));
    QVERIFY(page.contains(QLatin1String("&times;")));
    QVERIFY(page.contains(QLatin1String("played there automatically")));
}

void TestRulesText::everyGameHasAPage() {
    // Finds a placeholder such as %1 that was left without its argument when the text was put
    // together.
    const QRegularExpression leftover(QStringLiteral("%\\d"));
    for (int id = 1; id <= m_data.TotalGames(); ++id) {
        const QString name = m_data.GetGName(id);
        const cGames games = Loaded(name);
        const QString page = RulesPage(games, m_data);
        QVERIFY2(page.startsWith(QStringLiteral("<h2>%1</h2>").arg(name.toHtmlEscaped())), qPrintable(name));
        QVERIFY2(page.contains(QStringLiteral("all %1 cards lie on the foundations").arg(games.TotalCards())),
                 qPrintable(name));
        QVERIFY2(page.contains(m_data.GetDeck(name)), qPrintable(name));
        QVERIFY2(!leftover.match(page).hasMatch(), qPrintable(name + QStringLiteral(": ") + page));
        // An empty paragraph would mean that a rule was started and no text was found for it.
        QVERIFY2(!page.contains(QLatin1String("<p></p>")), qPrintable(name));
        // These sections apply to every game. Stock, waste and free cells are not in the list
        // because some games lack them.
        for (const char* heading : {"Object", "Cards", "The deal", "Tableau", "Foundations"}) {
            QVERIFY2(page.contains(QStringLiteral("<h3>%1</h3>").arg(QLatin1String(heading))),
                     qPrintable(name));
        }
        // Game ids start at 1, so link 0 cannot lead to a game; every page has to carry it.
        QVERIFY2(page.contains(RulesLink(0)), qPrintable(name));
    }
}

void TestRulesText::contentsListsEveryGame() {
    const QString page = ContentsPage(m_data);
    const int standardAt = page.indexOf(QLatin1String("<h3>Standard Games</h3>"));
    const int originalAt = page.indexOf(QLatin1String("<h3>Original Games</h3>"));
    const int deckAt = page.indexOf(QLatin1String("<h3>Games by Deck</h3>"));
    // The sections are cut out below from one heading to the next, which works only when the
    // headings exist and stand in this order.
    QVERIFY(standardAt >= 0 && standardAt < originalAt && originalAt < deckAt);
    const QString standard = page.mid(standardAt, originalAt - standardAt);
    const QString original = page.mid(originalAt, deckAt - originalAt);
    const QString decks = page.mid(deckAt);

    const int half = decks.indexOf(QLatin1String("<h4>Half (26 Cards)</h4>"));
    const int one = decks.indexOf(QLatin1String("<h4>One (52 Cards)</h4>"));
    const int two = decks.indexOf(QLatin1String("<h4>Two (104 Cards)</h4>"));
    QVERIFY(half >= 0 && half < one && one < two);
    const QHash<QString, QString> deckSections{
        {QStringLiteral("Half (26 Cards)"), decks.mid(half, one - half)},
        {QStringLiteral("One (52 Cards)"), decks.mid(one, two - one)},
        {QStringLiteral("Two (104 Cards)"), decks.mid(two)}};

    for (int id = 1; id <= m_data.TotalGames(); ++id) {
        const QString name = m_data.GetGName(id);
        // The closing quote and the name are part of the search text, so the link of game 5 is not
        // found inside that of game 51.
        const QString link = QStringLiteral("<a href=\"%1\">%2</a>").arg(RulesLink(id), name.toHtmlEscaped());
        // One link stands under Standard or Original and one under the game's deck, which makes
        // two.
        QVERIFY2(page.count(link) == 2, qPrintable(name));
        const bool inOriginal = original.contains(link);
        QVERIFY2(inOriginal == m_data.IsOriginal(name), qPrintable(name));
        // Together with the check above this puts a game in exactly one of the two lists, the one
        // the catalogue says.
        QVERIFY2(standard.contains(link) != inOriginal, qPrintable(name));
        QVERIFY2(deckSections.value(m_data.GetDeck(name)).contains(link), qPrintable(name));
    }
    // Counting all game links shows that the page has none beyond the two for each of the 62
    // games.
    QCOMPARE(page.count(QLatin1String("<a href=\"game:")), 2 * 62);
    QCOMPARE(original.count(QLatin1String("<li>")) + standard.count(QLatin1String("<li>")), 62);
}

// Id and link must convert both ways. A negative number, trailing letters or another scheme gives
// 0, which cannot be mistaken for a game because ids start at 1.
void TestRulesText::links() {
    QCOMPARE(GameIdFromLink(RulesLink(51)), 51);
    QCOMPARE(GameIdFromLink(RulesLink(0)), 0);
    QCOMPARE(GameIdFromLink(QStringLiteral("game:-3")), 0);
    QCOMPARE(GameIdFromLink(QStringLiteral("game:12abc")), 0);
    QCOMPARE(GameIdFromLink(QStringLiteral("https://example.org/51")), 0);
}

QTEST_GUILESS_MAIN(TestRulesText)
#include "tst_rulestext.moc"
