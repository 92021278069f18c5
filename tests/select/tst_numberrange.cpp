/*
 * Checks how NumberRange turns a count of digits into a limit: which typed numbers it accepts, how
 * it words the limit, and which game number a random draw gives. A range of n digits has 10^n - 1
 * as its largest number, for instance 999,999 for 6. The label tests depend on the default locale
 * of the whole process, which one slot sets for the run and labels() changes for a moment.
 */
#include "select/NumberRange.h"

#include <QLocale>
#include <QTest>

class TestNumberRange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void acceptance_data();
    void acceptance();
    void labels_data();
    void labels();
    void draws_data();
    void draws();
};

// Qt Test calls this once, ahead of the tests. The labels expect commas between groups of digits,
// which the machine's own locale might not give.
void TestNumberRange::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestNumberRange::acceptance_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    const auto row = [](const char* name, int range, const char* typed, bool accepted) {
        QTest::newRow(name) << range << QString::fromLatin1(typed) << accepted;
    };
    row("one below the largest", 6, "999998", true);
    // Typed numbers must lie strictly between the two ends: 999998 passes, 0 and 999999 do not.
    row("the largest itself", 6, "999999", false);
    row("above the range", 6, "1000000", false);
    row("a fraction", 6, "12.5", true);
    row("below one", 6, "0.5", true);
    row("zero", 6, "0", false);
    row("negative", 6, "-5", false);
    row("empty", 6, "", false);
    row("letters", 6, "12a", false);
    row("exponent", 6, "1e3", false);
    row("thousands separator", 6, "1,000", false);
    row("blanks around", 6, " 42 ", true);
    row("range 1: one", 1, "1", true);
    row("range 1: eight", 1, "8", true);
    row("range 1: nine", 1, "9", false);
    // Read in single precision, a number this close to 10^15 - 1 is that number.
    row("range 15: rounds to the largest", 15, "999999990000000", false);
    // Near 10^15 neighbouring single-precision numbers are 2^26 = 67,108,864 apart. The row above
    // is about 10 million short of the largest number and rounds to the same value; this one is
    // about 100 million short and stays below it.
    row("range 15: clearly below", 15, "999999900000000", true);
    // A range the Options do not offer counts as the nearest one they do.
    row("range 0 counts as 1", 0, "8", true);
    row("range 0 counts as 1, nine", 0, "9", false);
    row("range 20 counts as 15", 20, "999999900000000", true);
}

void TestNumberRange::acceptance() {
    QFETCH(int, range);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QCOMPARE(NumberRange::Accepts(typed, range), accepted);
}

void TestNumberRange::labels_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("label");
    QTest::newRow("default") << 6 << QStringLiteral("0 and 999,999");
    QTest::newRow("one digit") << 1 << QStringLiteral("0 and 9");
    QTest::newRow("four digits") << 4 << QStringLiteral("0 and 9,999");
    QTest::newRow("fifteen digits") << 15 << QStringLiteral("0 and 999,999,999,999,999");
}

void TestNumberRange::labels() {
    QFETCH(int, range);
    QFETCH(QString, label);
    QCOMPARE(NumberRange::RangeText(range), label);
    QCOMPARE(NumberRange::RefusalText(range), QStringLiteral("Please enter a number between ") + label);
    // The regional grouping is kept even where the locale leaves it out by default.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(NumberRange::RangeText(range), label);
    // Puts back what initTestCase set, because that slot does not run again before the next row.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestNumberRange::draws_data() {
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("number");
    // The rows fit r times 10^range, cut to a whole number, with 0 raised to 1: 0.35 with range 1
    // gives 3.5, hence 3. Unlike a typed number, a draw can be the largest one, as 0.9999995 gives
    // 999999.
    QTest::newRow("a draw of 0 gives 1") << 0.0 << 6 << 1.0;
    QTest::newRow("the middle") << 0.5 << 6 << 500000.0;
    QTest::newRow("just below 1") << 0.9999995 << 6 << 999999.0;
    QTest::newRow("range 1") << 0.35 << 1 << 3.0;
    QTest::newRow("range 1, top") << 0.99 << 1 << 9.0;
    // A range of 0 is not raised to 1 here as it is for typed numbers; otherwise 0.7 would give 7.
    QTest::newRow("range 0 always 1") << 0.7 << 0 << 1.0;
    QTest::newRow("above 15 counts as 15") << 0.5 << 20 << 5e14;
}

void TestNumberRange::draws() {
    QFETCH(double, r);
    QFETCH(int, range);
    QFETCH(double, number);
    const GameNumber drawn = NumberRange::FromDraw(r, range);
    QVERIFY(!drawn.IsText());
    QCOMPARE(drawn.Value(), number);
}

QTEST_GUILESS_MAIN(TestNumberRange)
#include "tst_numberrange.moc"
