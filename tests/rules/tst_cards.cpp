/*
 * Checks how a card id from 0 to 103 breaks down into rank, suit pile, suit, colour and face
 * picture. Each data row goes through the free functions first and then through a card object
 * given the same identity, so the two routes must agree. Separate cases cover one-suit games, a
 * new object's defaults and the area names.
 */
#include "rules/Cards.h"

#include <QTest>

class TestCards : public QObject {
    Q_OBJECT
private slots:
    void properties_data();
    void properties();
    void oneSuitGameHasOneColourAndThirteenFaces();
    void cardObject();
    void areaNames();
};

// Rank is the id modulo 13, suit pile the id divided by 13, and face 13 * suit + rank + 1. Id 30
// with four suits gives rank 4, pile 2 and suit 2, so the face is 26 + 4 + 1 = 31.
void TestCards::properties_data() {
    QTest::addColumn<int>("cardId");
    QTest::addColumn<int>("suitType");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("suitpile");
    QTest::addColumn<int>("suit");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("face");

    QTest::newRow("king of the last suit, one deck") << 51 << 2 << 12 << 3 << 3 << 2 << 52;
    // Piles 5 and 2 give suits 0 and 1 here, so the suit is not the pile's parity.
    QTest::newRow("two suits, second deck") << 77 << 1 << 12 << 5 << 0 << 1 << 13;
    QTest::newRow("two suits, second suit") << 26 << 1 << 0 << 2 << 1 << 2 << 14;
    QTest::newRow("ace of suit 0, first deck") << 0 << 2 << 0 << 0 << 0 << 1 << 1;
    QTest::newRow("ace of suit 0, second deck") << 52 << 2 << 0 << 4 << 0 << 1 << 1;
    QTest::newRow("four suits, suit 1 is colour 2") << 20 << 2 << 7 << 1 << 1 << 2 << 21;
    QTest::newRow("four suits, suit 2 is colour 1") << 30 << 2 << 4 << 2 << 2 << 1 << 31;
    QTest::newRow("last card of two decks") << 103 << 2 << 12 << 7 << 3 << 2 << 52;
    QTest::newRow("half deck, second suit") << 25 << 2 << 12 << 1 << 1 << 2 << 26;
}

void TestCards::properties() {
    QFETCH(int, cardId);
    QFETCH(int, suitType);
    QFETCH(int, num);
    QFETCH(int, suitpile);
    QFETCH(int, suit);
    QFETCH(int, color);
    QFETCH(int, face);
    QCOMPARE(CardNum(cardId), num);
    QCOMPARE(CardSuitpile(cardId), suitpile);
    QCOMPARE(CardSuit(cardId, suitType), suit);
    QCOMPARE(SuitColor(CardSuit(cardId, suitType)), color);
    QCOMPARE(FacePicture(cardId, suitType), face);

    // A card object given this identity reads it back the same way.
    CardObject card;
    // The argument order differs from the column order, and a swap of these ints would still
    // compile.
    card.SetValue(suit, num, suitpile);
    QCOMPARE(card.Color(), color);
    QCOMPARE(card.FacePicture(), face);
}

void TestCards::oneSuitGameHasOneColourAndThirteenFaces() {
    for (int id = 0; id < 104; ++id) {
        QCOMPARE(CardSuit(id, 0), 0);
        QCOMPARE(SuitColor(CardSuit(id, 0)), 1);
        QVERIFY(FacePicture(id, 0) >= 1 && FacePicture(id, 0) <= 13);
    }
}

void TestCards::cardObject() {
    CardObject card;
    QCOMPARE(card.FaceMode(), 1);
    QVERIFY(card.IsFaceDown());
    QCOMPARE(card.Cell(), 0);
    QCOMPARE(card.Pile(), 0);
    QCOMPARE(card.Pos(), 0);
    QCOMPARE(card.Num(), 0);

    card.SetLoc(Area::Res, 9, 31);
    card.SetFaceMode(0);
    QCOMPARE(card.Cell(), Area::Res);
    QCOMPARE(card.Pile(), 9);
    QCOMPARE(card.Pos(), 31);
    QVERIFY(!card.IsFaceDown());
}

void TestCards::areaNames() {
    const QStringList expected{QStringLiteral("Tableau"), QStringLiteral("Stock"), QStringLiteral("Waste"),
                               QStringLiteral("Foundation"), QStringLiteral("Reserve")};
    // A further area needs its own name in the list, or this loop reads past the end.
    for (int cell = 0; cell < Area::Count; ++cell) {
        QCOMPARE(AreaName(cell), expected[cell]);
    }
    QCOMPARE(AreaName(5), QString());
    QCOMPARE(AreaName(-1), QString());
}

QTEST_GUILESS_MAIN(TestCards)
#include "tst_cards.moc"
