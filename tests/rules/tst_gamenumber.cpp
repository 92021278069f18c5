/*
 * Checks which typed texts count as a game number and how typed and numeric forms are shown and
 * written to a file. A typed number keeps its text beside its value, while one made from a number
 * is written through a padded form. Both forms must yield the same value for the same deal.
 */
#include "rules/GameNumber.h"

#include <QTest>

class TestGameNumber : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void numbers();
    void numberForm();
};

// Accepted texts hold ASCII digits with at most one point, after outer blanks are dropped. A plain
// conversion to double would also take "-5" and "1e5", and a Unicode digit test would take the
// Arabic-Indic row, so neither is enough. Value and display are not compared for rejected rows.
void TestGameNumber::texts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("display");
    QTest::newRow("digits") << "1234" << true << 1234.0 << "1234";
    QTest::newRow("decimal point") << "12.5" << true << 12.5 << "12.5";
    QTest::newRow("blanks dropped") << " 77 " << true << 77.0 << "77";
    QTest::newRow("leading zeros kept as typed") << "007" << true << 7.0 << "007";
    QTest::newRow("empty") << "" << false << 0.0 << "";
    QTest::newRow("only a point") << "." << false << 0.0 << "";
    QTest::newRow("two points") << "1.2.3" << false << 0.0 << "";
    QTest::newRow("negative") << "-5" << false << 0.0 << "";
    QTest::newRow("exponent") << "1e5" << false << 0.0 << "";
    QTest::newRow("path") << "../x" << false << 0.0 << "";
    QTest::newRow("separator") << "12\\34" << false << 0.0 << "";
    QTest::newRow("inner blank") << "12 34" << false << 0.0 << "";
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << false << 0.0 << "";
}

void TestGameNumber::texts() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    QFETCH(QString, display);
    const auto n = GameNumber::FromText(text);
    QCOMPARE(n.has_value(), accepted);
    // Rejected rows leave the optional empty, and it must not be dereferenced then.
    if (n) {
        QVERIFY(n->IsText());
        QCOMPARE(n->Value(), value);
        QCOMPARE(n->Display(), display);
        QCOMPARE(n->FileField(), display); // a text is written without blanks
    }
}

void TestGameNumber::numbers() {
    const GameNumber n = GameNumber::FromNumber(4711);
    QVERIFY(!n.IsText());
    QCOMPARE(n.Display(), QStringLiteral("4711"));
    QCOMPARE(n.FileField(), QStringLiteral(" 4711 "));
    // A typed number and a random number name the same deal.
    QCOMPARE(GameNumber::FromText(QStringLiteral("4711"))->Value(), n.Value());
    QCOMPARE(GameNumber::FromNumber(999999).FileField(), QStringLiteral(" 999999 "));
}

// The first place is a blank or the minus sign, and one blank always follows: 5 becomes " 5 " but
// -3 becomes "-3 ".
void TestGameNumber::numberForm() {
    QCOMPARE(NumberForm(5), QStringLiteral(" 5 "));
    QCOMPARE(NumberForm(0), QStringLiteral(" 0 "));
    QCOMPARE(NumberForm(-3), QStringLiteral("-3 "));
    QCOMPARE(NumberForm(-32768), QStringLiteral("-32768 "));
    QCOMPARE(NumberForm(2147483647), QStringLiteral(" 2147483647 "));
}

QTEST_GUILESS_MAIN(TestGameNumber)
#include "tst_gamenumber.moc"
