/*
 * Exercises the game catalogue: the product values, lookups between game names and ids, changing
 * an entry, and the calls that go out to the help viewer and the sound player. One cData object
 * serves the whole run and is registered again before each test. Two recorders stand in for the
 * outside services, so the last test can compare the exact calls they received.
 */
#include "platform/Outside.h"
#include "rules/Catalogue.h"

#include <QCoreApplication>
#include <QTest>

namespace {
// Each call is flattened into one string, so a single list comparison covers the arguments, the
// order and any unexpected extra call, such as a close.
struct RecordingHelp : HelpViewer {
    QStringList calls;
    void ShowTopic(const QString& file, int id) override {
        calls << QStringLiteral("topic %1 %2").arg(file).arg(id);
    }
    void ShowDefaultTopic(const QString& file) override { calls << QStringLiteral("default ") + file; }
    void CloseAll() override { calls << QStringLiteral("close"); }
};
struct RecordingSounds : SoundEvents {
    QStringList events;
    void PlayEvent(const QString& event) override { events << event; }
};
} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and again before every data row.
    void init() { m_data.RegisterCatalogue(); }
    void productValues();
    void lookups_data();
    void lookups();
    void everyIdRoundTrips();
    void setGameKeepsDeckForUnknownCode();
    void helpAndSounds();

private:
    cData m_data;
};

void TestCatalogue::productValues() {
    QCOMPARE(m_data.ProdName(), QStringLiteral("Silkrow 5.0"));
    // The test never sets the application name itself, so this checks a side effect of the
    // catalogue code.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Silkrow 5.0"));
    QCOMPARE(m_data.Version(), QStringLiteral("5.0"));
    QCOMPARE(m_data.TotalGames(), 62);
    QCOMPARE(m_data.HelpFile(), QStringLiteral("silkrow.chm"));
    QCOMPARE(m_data.IncExt(), QStringLiteral(".qx0"));
    QCOMPARE(m_data.FinExt(), QStringLiteral(".qx1"));
    m_data.SetSesStartTime(QStringLiteral("12:00"));
    QCOMPARE(m_data.SesStartTime(), QStringLiteral("12:00"));
}

// A name that is not found gives id 0, not original and an empty deck text. "Spider" is also the
// tail of "Stripped Spider", so a lookup by partial match could return 58 instead of 51.
void TestCatalogue::lookups_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("original");
    QTest::addColumn<QString>("deck");
    QTest::newRow("Spider is not a longer name") << "Spider" << 51 << false << "Two (104 Cards)";
    QTest::newRow("names are case-sensitive") << "spider" << 0 << false << "";
    QTest::newRow("standard game") << "Scorpion" << 42 << false << "One (52 Cards)";
    QTest::newRow("original game") << "Scorpion Freecell" << 43 << true << "One (52 Cards)";
    QTest::newRow("half deck") << "Stripped Spider" << 58 << true << "Half (26 Cards)";
    QTest::newRow("apostrophe") << "Will o' the Wisp" << 62 << false << "One (52 Cards)";
    QTest::newRow("first") << "Arena" << 1 << true << "One (52 Cards)";
    QTest::newRow("empty name") << "" << 0 << false << "";
}

void TestCatalogue::lookups() {
    QFETCH(QString, name);
    QFETCH(int, id);
    QFETCH(bool, original);
    QFETCH(QString, deck);
    QCOMPARE(m_data.GetGameID(name), id);
    QCOMPARE(m_data.IsOriginal(name), original);
    QCOMPARE(m_data.GetDeck(name), deck);
}

// Valid ids run from 1 to 62 without gaps. Two games sharing a name would break the round trip,
// because one name can lead back to only one id.
void TestCatalogue::everyIdRoundTrips() {
    QSet<QString> names;
    for (int id = 1; id <= 62; ++id) {
        const QString name = m_data.GetGName(id);
        QVERIFY(!name.isEmpty());
        QCOMPARE(m_data.GetGameID(name), id);
        names.insert(name);
    }
    QCOMPARE(names.size(), 62);
    QCOMPARE(m_data.GetGName(0), QString());
    QCOMPARE(m_data.GetGName(63), QString());
    QCOMPARE(m_data.GetGName(-4), QString());
}

void TestCatalogue::setGameKeepsDeckForUnknownCode() {
    // Deck code 7 is unknown, so entry 5 takes the new name but keeps its two-deck text.
    m_data.SetGame(5, QStringLiteral("Renamed"), false, 7);
    QCOMPARE(m_data.GetGName(5), QStringLiteral("Renamed"));
    QCOMPARE(m_data.GetDeck(QStringLiteral("Renamed")), QStringLiteral("Two (104 Cards)"));
    QCOMPARE(m_data.GetGameID(QStringLiteral("Beige")), 0);
}

void TestCatalogue::helpAndSounds() {
    RecordingHelp help;
    RecordingSounds sounds;
    m_data.SetOutside(&help, &sounds);
    m_data.ShowRules(QStringLiteral("Arena"));
    m_data.ShowContents();
    // The recorders are locals while m_data outlives this function, so they must be detached
    // before it returns.
    m_data.SetOutside(nullptr, nullptr);
    m_data.ShowRules(QStringLiteral("Arena")); // nothing attached: nothing happens, nothing crashes
    QCOMPARE(help.calls,
             QStringList({QStringLiteral("topic silkrow.chm>popup 1"), QStringLiteral("default silkrow.chm")}));
    QCOMPARE(sounds.events, QStringList({QStringLiteral("Rules"), QStringLiteral("Contents")}));
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
