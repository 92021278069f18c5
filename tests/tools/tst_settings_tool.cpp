/*
 * Runs the tool's settings get and set commands against a temporary home and checks what reaches
 * the settings file and what is reported. The exit status carries the result: 0 for success, 1 for
 * a setting without a value, 2 for a bad command and 3 for a store that cannot be read or written.
 * The later tests put a folder, a damaged file or a named pipe where the settings file belongs
 * before running a command. One test opens the same store through the Settings class to show that
 * both sides see each other's changes.
 */
#include "OddFiles.h"
#include "ToolRunner.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Splits at single blanks. The result is a list, so a caller can append a value with <<, and texts
// with blanks need a list of their own.
QStringList Args(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '));
}

} // namespace

class TestSettingsTool : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void getWithoutAValue();
    void setAndGetNumbers();
    void setAndGetTexts();
    void theProgramSharesTheStore();
    void badCommands_data();
    void badCommands();
    void aStoreThatRefuses();
    void aDamagedLineIsNoFailure();
    void aPipeForAStoreAnswersAtOnce();

private:
    // The home of the running test; it starts out empty, which some tests check again after the
    // command.
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestSettingsTool::init() {
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("SILKROW_HOME", m_home->path().toLocal8Bit());
}

void TestSettingsTool::cleanup() {
    qunsetenv("SILKROW_HOME");
    m_home.reset();
}

void TestSettingsTool::getWithoutAValue() {
    const Run run = Tool(Args("settings get Options GameSave"));
    // A missing value has its own status and no message, so a script can tell it from a failure.
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.isEmpty());
    // Asking writes nothing, not even a folder.
    QVERIFY(QDir(m_home->path()).isEmpty());
}

void TestSettingsTool::setAndGetNumbers() {
    // Both ends of the signed 16-bit range, and a negative number, which must not be mistaken for
    // an option.
    for (const char* value : {"0", "-1", "32767", "-32768"}) {
        const Run set = Tool(Args("settings set Options RangeIndex") << QLatin1String(value));
        QCOMPARE(set.status, 0);
        QVERIFY(set.out.isEmpty());
        const Run get = Tool(Args("settings get Options RangeIndex"));
        QCOMPARE(get.status, 0);
        QCOMPARE(get.out, QLatin1String(value) + QLatin1Char('\n'));
    }
    // The settings file is created by the first set, in a folder that did not exist before.
    QVERIFY(QFileInfo::exists(m_home->filePath(QStringLiteral("Config/Kav Technologies/Silkrow 5.0.ini"))));
}

void TestSettingsTool::setAndGetTexts() {
    // Without --text the value would have to be a number; the blanks in it must stay within one
    // argument.
    QCOMPARE(Tool({QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("--text"),
                   QStringLiteral("General"), QStringLiteral("LastGName"), QStringLiteral("Spider Two Suit")})
                 .status,
             0);
    QCOMPARE(Tool(Args("settings get General LastGName")).out, QStringLiteral("Spider Two Suit\n"));

    // A number given as a text is a text, and an empty text is a value.
    QCOMPARE(Tool(Args("settings set --text Select MainKey 42")).status, 0);
    // The output shows no difference between a number and a text; get needs no --text.
    QCOMPARE(Tool(Args("settings get Select MainKey")).out, QStringLiteral("42\n"));
    QCOMPARE(Tool({QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("--text"),
                   QStringLiteral("Select"), QStringLiteral("MainKey"), QString()})
                 .status,
             0);
    const Run empty = Tool(Args("settings get Select MainKey"));
    // A stored empty text gives status 0 and a bare newline, whereas a missing value gives status
    // 1 and no output at all.
    QCOMPARE(empty.status, 0);
    QCOMPARE(empty.out, QStringLiteral("\n"));
}

void TestSettingsTool::theProgramSharesTheStore() {
    cData data;
    data.RegisterCatalogue();
    // Each object here is built from the ones before it, so the order of the declarations matters;
    // they are destroyed in reverse.
    const auto store = OpenSettingsStore(SpecialFolders::UnderHome(m_home->path()), data);
    cRegistry registry(*store);
    Settings settings(registry, data);

    QCOMPARE(Tool(Args("settings set Options GameSave 0")).status, 0);
    // The default is 1, so a result of 0 can only come from the store. The store was opened before
    // the tool wrote, so this also shows that a change made later is seen.
    QCOMPARE(settings.GetSettingNumber(QStringLiteral("Options"), QStringLiteral("GameSave"), 1), 0);
    QVERIFY(settings.SaveSettingText(QStringLiteral("Players"), QStringLiteral("CurPlayer"),
                                     QStringLiteral("Ann")));
    // The other direction: a text saved by the class is at once visible to the tool.
    QCOMPARE(Tool(Args("settings get Players CurPlayer")).out, QStringLiteral("Ann\n"));
}

// There is no message column; the test asks only for some error text, status 2 and an empty home.
void TestSettingsTool::badCommands_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << Args("settings");
    QTest::newRow("unknown") << Args("settings list");
    QTest::newRow("get without name") << Args("settings get Options");
    QTest::newRow("get too much") << Args("settings get Options GameSave 1");
    QTest::newRow("set without value") << Args("settings set Options GameSave");
    // --text does not count as the value: after it come a section and a name, and nothing is left
    // to store.
    QTest::newRow("text without value") << Args("settings set --text Options GameSave");
    QTest::newRow("not a number") << Args("settings set Options GameSave on");
    // One past the largest accepted number, 32767. It is refused, not wrapped round to -32768.
    QTest::newRow("above 16 bits") << Args("settings set Options GameSave 32768");
    QTest::newRow("below 16 bits") << Args("settings set Options GameSave -32769");
    QTest::newRow("name with a slash") << Args("settings set Options a/b 1");
    // In the C++ text the backslash is doubled; the section passed is Options\.. and get refuses
    // it just as set would refuse a bad name.
    QTest::newRow("section with a backslash") << Args("settings get Options\\.. GameSave");
}

void TestSettingsTool::badCommands() {
    QFETCH(QStringList, args);
    const Run run = Tool(args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
    // A bad command is turned down before the store creates its folder or file.
    QVERIFY(QDir(m_home->path()).isEmpty());
}

void TestSettingsTool::aStoreThatRefuses() {
    // Creates a folder under the very name of the settings file, so the store can neither read nor
    // replace it.
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("Config/Kav Technologies/Silkrow 5.0.ini"))));
    const Run run = Tool(Args("settings set Options GameSave 1"));
    QCOMPARE(run.status, 3);
    QVERIFY2(run.err.contains(QStringLiteral("the setting was not saved: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("is a folder")), qPrintable(run.err));
    // Nothing can be read from it either, and that is said rather than taken for "no value".
    const Run get = Tool(Args("settings get Options GameSave"));
    QCOMPARE(get.status, 3);
    QVERIFY2(get.err.contains(QStringLiteral("cannot be read: it is a folder")), qPrintable(get.err));
}

// One junk line in the settings file: the next change succeeds, says where the old file was kept,
// and the one after it has nothing more to say.
void TestSettingsTool::aDamagedLineIsNoFailure() {
    const QString ini = m_home->filePath(QStringLiteral("Config/Kav Technologies/Silkrow 5.0.ini"));
    QCOMPARE(Tool(Args("settings set Options ShowTime 1")).status, 0);
    {
        QFile file(ini);
        // Append keeps the valid lines, and the end of the block closes the file before the tool
        // reads it.
        QVERIFY(file.open(QIODevice::Append));
        file.write("garbage line\n");
    }
    const Run set = Tool(Args("settings set Options ShowTime 0"));
    // The remark about the damaged line goes to the error output, but the change was saved, so the
    // status stays 0.
    QCOMPARE(set.status, 0);
    QVERIFY2(set.err.contains(QStringLiteral("Line 3 of the settings file")) &&
                 set.err.contains(QStringLiteral("Silkrow 5.0.ini.bak")),
             qPrintable(set.err));
    QVERIFY(!set.err.contains(QStringLiteral("disk")));
    QCOMPARE(Tool(Args("settings get Options ShowTime")).out, QStringLiteral("0\n"));
    const Run again = Tool(Args("settings set Options ShowTime 1"));
    QCOMPARE(again.status, 0);
    // The previous change wrote the file anew without the junk, so the remark appears once only.
    QVERIFY(again.err.isEmpty());
}

void TestSettingsTool::aPipeForAStoreAnswersAtOnce() {
    const QString ini = m_home->filePath(QStringLiteral("Config/Kav Technologies/Silkrow 5.0.ini"));
    // Only the folder is made here; the name of the file itself must stay free for the pipe.
    QVERIFY(QDir().mkpath(QFileInfo(ini).absolutePath()));
    if (!MakeOddFile(OddFile::Pipe, ini)) {
        QSKIP("this platform has no named pipes");
    }
    // Shared with the lambda by value, so both results stay alive even if the work runs on after
    // the wait has ended and this test has returned.
    auto get = std::make_shared<Run>();
    auto set = std::make_shared<Run>();
    // Opening a named pipe normally blocks until another process opens its other end. The time
    // limit turns such a hang into a failed test.
    QVERIFY2(FinishesWithin(5,
                            [get, set] {
                                *get = Tool(Args("settings get Options GameSave"));
                                *set = Tool(Args("settings set Options GameSave 1"));
                            }),
             "silkrow-tool did not answer");
    QCOMPARE(get->status, 3);
    QCOMPARE(set->status, 3);
    QVERIFY2(set->err.contains(QStringLiteral("it is a named pipe")), qPrintable(set->err));
}

// The tests need no display, so the main function creates a QCoreApplication.
QTEST_GUILESS_MAIN(TestSettingsTool)
#include "tst_settings_tool.moc"
