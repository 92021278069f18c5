/*
 * These tests exercise the settings store from its callers' side: values go in through the
 * fixture's settings object and come back through it. They then check the registry object for the
 * key and type last used, the bytes of the settings file, and the prompts that were recorded. Each
 * test function builds its own StorageFixture, so apart from two environment variables set at the
 * start no test leans on another. The first half covers values, names and types. The second half
 * puts something wrong in the file's place, inside it or in the way of writing it, and checks what
 * is read, refused, kept and told.
 */
#include "FileSizeLimit.h"
#include "OddFiles.h"
#include "StorageFixture.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTest>

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kGeneral = QStringLiteral("General");

// A file that cannot be opened gives the same empty array as an empty file. Comparing the result
// with bytes known not to be empty therefore also proves that the file exists.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QtTest runs the private slots as test functions and takes a slot ending in _data as the source
// of rows for the slot it is named after. A renamed test needs its _data slot renamed with it.
class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textRoundTrips_data();
    void textRoundTrips();
    void numberRoundTrips_data();
    void numberRoundTrips();
    void storedTextsAsNumbers_data();
    void storedTextsAsNumbers();
    void storedNumberReadsAsItsText();
    void environmentExpansion_data();
    void environmentExpansion();
    void rootAndKeyPath();
    void namesThatWouldSplitAreRefused();
    void requestsThatCannotBeStored();
    void seesChangesMadeByAnotherProcess();
    void settingsFileThatIsNotAFile_data();
    void settingsFileThatIsNotAFile();
    void damagedLinesAreSkippedAndTheFileKeptAside_data();
    void damagedLinesAreSkippedAndTheFileKeptAside();
    void aFileFarTooLargeIsSetAside();
    void seedCorpusReadsAndTakesAWrite();
    void failedWriteKeepsWhatIsStored();
    void aFileCutShortIsCaught();
    void readOnlyStore();
};

// Runs once before the first test. The second variable is removed explicitly, because the rows
// about unset names would fail if the surrounding environment happened to define it.
void TestRegistry::initTestCase() {
    qputenv("SILKROW_TEST_VAR", "Value Of Var");
    qunsetenv("SILKROW_UNSET_VAR");
}

void TestRegistry::textRoundTrips_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    // The type the registry object should report after the read. No caller passes it, so it has to
    // follow from the text alone: ExpandText when two percent signs enclose a name, Text
    // otherwise.
    QTest::addColumn<int>("type");
    QTest::newRow("plain") << "Spider"
                           << "Spider" << RegType::Text;
    QTest::newRow("variable") << "%SILKROW_TEST_VAR%/x"
                              << "Value Of Var/x" << RegType::ExpandText;
    // A name without a variable stays in the text, percent signs included, and the value still
    // counts as ExpandText. The type depends on the form of the text, not on whether the variable
    // exists.
    QTest::newRow("unset variable") << "%SILKROW_UNSET_VAR%/x"
                                    << "%SILKROW_UNSET_VAR%/x" << RegType::ExpandText;
    QTest::newRow("single percent") << "a%b"
                                    << "a%b" << RegType::Text;
    // The two percent signs enclose no name, so this is plain text and neither sign may be
    // dropped.
    QTest::newRow("adjacent percents") << "100%%"
                                       << "100%%" << RegType::Text;
    QTest::newRow("empty") << ""
                           << "" << RegType::Text;
    QTest::newRow("comma") << "Spider, Two Suit"
                           << "Spider, Two Suit" << RegType::Text;
    // Each of these characters can carry a meaning of its own in an ini file, so the row fails if
    // one is written without escaping or quoting.
    QTest::newRow("ini syntax") << "[x] a=b ; #c @d \\e \"f\""
                                << "[x] a=b ; #c @d \\e \"f\"" << RegType::Text;
    QTest::newRow("blanks kept") << "  padded  "
                                 << "  padded  " << RegType::Text;
    QTest::newRow("non-ascii") << "Zoë ♠ 紙牌"
                               << "Zoë ♠ 紙牌" << RegType::Text;
    // A raw line break would end the entry after "one" and leave "two" as a line of its own.
    QTest::newRow("line break") << "one\r\ntwo"
                                << "one\r\ntwo" << RegType::Text;
}

void TestRegistry::textRoundTrips() {
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QFETCH(int, type);
    StorageFixture f;
    QVERIFY(f.settings->SaveSettingText(QStringLiteral("Select"), QStringLiteral("MainKey"), stored));
    // The default must not show through: an empty stored text is a value of its own.
    QCOMPARE(f.settings->GetSettingText(QStringLiteral("Select"), QStringLiteral("MainKey"),
                                        QStringLiteral("All")),
             read);
    // Asked after the read, so this is the type of the value as found in the store.
    QCOMPARE(f.registry->ValueType(), type);
    QVERIFY(f.prompts.asked.isEmpty());
}

// The rows hold both ends of the 16-bit range, and zero and -1, which a careless check could take
// for a missing or failed value.
void TestRegistry::numberRoundTrips_data() {
    QTest::addColumn<int>("value");
    QTest::newRow("-1") << -1;
    QTest::newRow("0") << 0;
    QTest::newRow("max") << 32767;
    QTest::newRow("min") << -32768;
}

void TestRegistry::numberRoundTrips() {
    QFETCH(int, value);
    StorageFixture f;
    QVERIFY(
        f.settings->SaveSettingNumber(kOptions, QStringLiteral("RangeIndex"), static_cast<int16_t>(value)));
    // The default, 6, is none of the stored values, so a read that fell back to it would be
    // noticed.
    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("RangeIndex"), 6), value);
}

// Each row is saved as text and read as a number with the default 6, so 6 in the second column
// means the text was turned down.
void TestRegistry::storedTextsAsNumbers_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("read");
    // The unsigned form of a sign-extended 32-bit number is the number it holds.
    QTest::newRow("unsigned -1") << "4294967295" << -1;
    // 4294934528 - 4294967296 = -32768, the lowest number that 16 bits hold.
    QTest::newRow("unsigned -32768") << "4294934528" << -32768;
    QTest::newRow("blanks around") << " 12 " << 12;
    // What 16 bits cannot hold, or what is no whole number, reads as the default.
    QTest::newRow("above 16 bits") << "40000" << 6;
    // Cutting this to its low 16 bits would give 25536; the default shows that the range is
    // checked instead.
    QTest::newRow("below 16 bits") << "-40000" << 6;
    // 4294901760 - 4294967296 = -65536. The unsigned form is accepted, but the number it stands
    // for is still out of range.
    QTest::newRow("unsigned outside 16 bits") << "4294901760" << 6;
    // One more than the largest unsigned 32-bit number. It must not wrap round to 0.
    QTest::newRow("above 32 bits") << "4294967296" << 6;
    QTest::newRow("not a number") << "six" << 6;
    QTest::newRow("fraction") << "2.5" << 6;
    // An empty text is a stored value when read as text, but as a number it gives the default, not
    // 0.
    QTest::newRow("empty") << "" << 6;
}

void TestRegistry::storedTextsAsNumbers() {
    QFETCH(QString, stored);
    QFETCH(int, read);
    StorageFixture f;
    QVERIFY(f.settings->SaveSettingText(kOptions, QStringLiteral("RangeIndex"), stored));
    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("RangeIndex"), 6), read);
}

// The reverse of the test above: a value saved as a number can be read as text.
void TestRegistry::storedNumberReadsAsItsText() {
    StorageFixture f;
    QVERIFY(f.settings->SaveSettingNumber(kGeneral, QStringLiteral("UnFin"), -1));
    QCOMPARE(f.settings->GetSettingText(kGeneral, QStringLiteral("UnFin"), QStringLiteral("none")),
             QStringLiteral("-1"));
    // The lookup without a default tells a missing value apart from an empty one.
    QCOMPARE(f.settings->FindSettingText(kGeneral, QStringLiteral("Absent")), std::nullopt);
}

void TestRegistry::environmentExpansion_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expandable");
    QTest::addColumn<QString>("expanded");
    QTest::newRow("one variable") << "%SILKROW_TEST_VAR%" << true << "Value Of Var";
    QTest::newRow("two variables") << "%SILKROW_TEST_VAR%%SILKROW_TEST_VAR%" << true
                                   << "Value Of VarValue Of Var";
    // The unset name is left as it stands, and the search goes on behind its closing percent sign,
    // so the variable that follows is still replaced.
    QTest::newRow("unset then set") << "%SILKROW_UNSET_VAR%%SILKROW_TEST_VAR%" << true
                                    << "%SILKROW_UNSET_VAR%Value Of Var";
    // One character between the signs is enough for a name. The text counts as expandable yet
    // stays as it is, which relies on the environment having no variable called x.
    QTest::newRow("one character apart") << "%x%" << true << "%x%";
    // The empty pair in front does not end the search: %x% still follows, so the text is
    // expandable.
    QTest::newRow("empty name first") << "%%x%" << true << "%%x%";
    QTest::newRow("adjacent") << "%%" << false << "%%";
    QTest::newRow("lone") << "50%" << false << "50%";
    QTest::newRow("none") << "plain" << false << "plain";
}

// The two functions are checked separately because they answer different questions: whether the
// text has the form of a variable, and what it becomes. A text can have the form and still come
// out unchanged.
void TestRegistry::environmentExpansion() {
    QFETCH(QString, text);
    QFETCH(bool, expandable);
    QFETCH(QString, expanded);
    QCOMPARE(IsExpandableText(text), expandable);
    QCOMPARE(ExpandEnvironmentText(text), expanded);
}

void TestRegistry::rootAndKeyPath() {
    StorageFixture f;
    QCOMPARE(f.settings->Root(), QStringLiteral("Software\\Kav Technologies\\Silkrow 5.0\\5.0"));
    // The result is not needed. The read makes the settings object set the section and value on
    // the registry object, which the next lines look at.
    f.settings->GetSettingNumber(kOptions, QStringLiteral("GameSave"), 1);
    QCOMPARE(f.registry->SectionKey(),
             QStringLiteral("Software\\Kav Technologies\\Silkrow 5.0\\5.0\\Options"));
    QCOMPARE(f.registry->ValueKey(), QStringLiteral("GameSave"));
    QCOMPARE(f.registry->ClassKey(), HKEY_CURRENT_USER_VALUE);
    // A read alone must not create a folder or a file. This has to be checked before the save
    // below, which creates both.
    QVERIFY(QDir(f.home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    QVERIFY(f.settings->SaveSettingNumber(kOptions, QStringLiteral("GameSave"), 0));
    QVERIFY(QFileInfo::exists(f.Path(QStringLiteral("Config/Kav Technologies/Silkrow 5.0.ini"))));
    const QByteArray ini = FileBytes(f.SettingsFile());
    // In the QSettings ini format a blank in a key is written as %20 and nested groups are joined
    // with backslashes. The first group becomes the section header, so the text looked for starts
    // at the second.
    QVERIFY2(ini.contains("Kav%20Technologies\\Silkrow%205.0\\5.0\\Options\\GameSave=0"), ini.constData());
}

void TestRegistry::namesThatWouldSplitAreRefused() {
    StorageFixture f;
    // A value named plain x exists first, so that a refused name which was resolved to it after
    // all would read "kept" instead of the default.
    QVERIFY(f.settings->SaveSettingText(kOptions, QStringLiteral("x"), QStringLiteral("kept")));
    for (const QString& name : {QStringLiteral("a/x"), QStringLiteral("..\\x"), QString()}) {
        QVERIFY(!f.settings->SaveSettingText(kOptions, name, QStringLiteral("v")));
        QCOMPARE(f.settings->GetSettingText(kOptions, name, QStringLiteral("dflt")), QStringLiteral("dflt"));
    }
    QCOMPARE(f.settings->GetSettingText(kOptions, QStringLiteral("x"), QString()), QStringLiteral("kept"));
    // Three saves are refused but only the first is told, which is why the message names a/x.
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().first().contains(QStringLiteral("\"a/x\" is not a valid name")));
}

// Works on the registry object directly, because the settings object offers no way to ask for a
// wrong type or another machine. The properties set first stay in force for all the requests that
// follow.
void TestRegistry::requestsThatCannotBeStored() {
    StorageFixture f;
    cRegistry& r = *f.registry;
    r.SetSectionKey(f.settings->Root() + QStringLiteral("\\Options"));
    r.SetValueKey(QStringLiteral("GameSave"));
    r.SetDefault(QVariant());
    r.SetMachine(QString());

    r.SetValueType(RegType::Number);
    // The Number type takes an int16_t and nothing else: neither a text that looks like a number
    // nor a wider integer is converted, even though the value 1 would fit.
    QVERIFY(!r.SetValue(QStringLiteral("1")));
    QCOMPARE(r.LastError().number, kRegistryWriteError);
    QVERIFY(!r.SetValue(QVariant::fromValue<qint64>(1)));
    // A type number the registry object does not store. The same text that failed above as a
    // Number fails here too.
    r.SetValueType(9);
    QVERIFY(!r.SetValue(QStringLiteral("1")));
    r.SetValueType(RegType::Number);
    QVERIFY(r.SetValue(QVariant::fromValue<int16_t>(-2)));
    QCOMPARE(r.Value().toInt(), -2);

    // With a machine name set, reads give the default and writes are refused. Clearing the name
    // brings back -2, which shows that the 3 went nowhere.
    r.SetMachine(QStringLiteral("elsewhere"));
    r.SetDefault(QStringLiteral("none"));
    QCOMPARE(r.Value().toString(), QStringLiteral("none"));
    QVERIFY(!r.SetValue(QVariant::fromValue<int16_t>(3)));
    r.SetMachine(QString());
    QCOMPARE(r.Value().toInt(), -2);
}

void TestRegistry::seesChangesMadeByAnotherProcess() {
    StorageFixture f;
    QVERIFY(f.settings->SaveSettingNumber(kOptions, QStringLiteral("GameSave"), 1));
    // This read comes before the outside change on purpose: a value remembered from here would
    // show up as 1 at the end.
    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("GameSave"), 7), 1);

    // Another program replaces the file, as QSettings does, with a new value.
    QByteArray ini = FileBytes(f.SettingsFile());
    QVERIFY(ini.contains("GameSave=1"));
    ini.replace("GameSave=1", "GameSave=-1");
    // QSaveFile writes a temporary file and renames it over the old one at commit, so the store
    // meets a new file under the same name, not an edit of the one it read.
    QSaveFile other(f.SettingsFile());
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write(ini);
    QVERIFY(other.commit());

    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("GameSave"), 7), -1);
}

// Whatever takes the settings file's place is met at once: reads give the defaults, writes are
// refused with the reason, never blamed on the disk, and the thing itself is left alone.
void TestRegistry::settingsFileThatIsNotAFile_data() {
    QTest::addColumn<OddFile>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << OddFile::Folder << "it is a folder, not a file";
    QTest::newRow("named pipe") << OddFile::Pipe << "it is a named pipe, not an ordinary file";
    QTest::newRow("link to /dev/zero") << OddFile::Device << "it is a device, not an ordinary file";
    QTest::newRow("socket") << OddFile::Socket << "it is a socket, not an ordinary file";
}

void TestRegistry::settingsFileThatIsNotAFile() {
    QFETCH(OddFile, kind);
    QFETCH(QString, reason);
    StorageFixture f;
    // Nothing has been saved yet, so the folder is not there, and a pipe, link or socket cannot be
    // made in a missing folder.
    QVERIFY(QDir().mkpath(QFileInfo(f.SettingsFile()).absolutePath()));
    // Also false when the path is too long for a socket address, so that row may be skipped on a
    // system that otherwise has sockets.
    if (!MakeOddFile(kind, f.SettingsFile())) {
        QSKIP("this platform cannot make one");
    }
    Settings& settings = *f.settings;
    // All three start with a value the checks below would reject, so passing them proves that the
    // calls ran and assigned their results.
    bool saved = true;
    int16_t read = 0;
    QString text = QStringLiteral("x");
    // Opening a pipe without a writer can block for ever. Running the calls on another thread
    // turns that into a failure after five seconds.
    QVERIFY2(FinishesWithin(5,
                            [&] {
                                read = settings.GetSettingNumber(kOptions, QStringLiteral("GameSave"), 7);
                                saved = settings.SaveSettingNumber(kOptions, QStringLiteral("GameSave"), 1);
                                // The save stands left of the || so that it runs whatever the
                                // first save gave, and saved ends up true if either of them
                                // succeeded.
                                saved = settings.SaveSettingText(kGeneral, QStringLiteral("LastGName"),
                                                                 QStringLiteral("Spider")) ||
                                        saved;
                                text =
                                    settings.GetSettingText(kGeneral, QStringLiteral("LastGName"), QString());
                            }),
             "the settings did not answer");
    QCOMPARE(read, 7);
    QVERIFY(!saved);
    QCOMPARE(text, QString());
    QVERIFY(!f.store->ReadProblem().isEmpty());

    // Two saves were refused, but the user is told once.
    QCOMPARE(f.prompts.asked.size(), 1);
    const ScriptedPrompts::Asked& asked = f.prompts.asked.first();
    QVERIFY2(asked.text.startsWith(
                 QStringLiteral("Silkrow could not save its settings: the settings file \"") +
                 QDir::toNativeSeparators(f.SettingsFile()) + QStringLiteral("\" cannot be used: ") + reason),
             qPrintable(asked.text));
    QVERIFY2(!asked.text.contains(QStringLiteral("disk")), qPrintable(asked.text));
    QCOMPARE(asked.title, QStringLiteral("Silkrow 5.0"));
    QCOMPARE(asked.buttons, PromptButtons::Ok);
    QVERIFY(f.settings->ReportedSaveFailure());
    // Neither a replacement by an ordinary file nor a backup is allowed here: the odd thing stays
    // where it was found.
    QVERIFY(!QFileInfo(f.SettingsFile()).isFile());
    QVERIFY(!QFileInfo::exists(f.store->BackupLocation()));

    // The error describes the last failed save, the text one. The read made after it has not
    // cleared it.
    const cRegistry::Error& error = f.registry->LastError();
    QCOMPARE(error.number, 26001);
    QCOMPARE(error.description, QStringLiteral("Failed to set registry value Key: '-2147483647',Section: "
                                               "'Software\\Kav Technologies\\Silkrow 5.0\\5.0\\General',Key: "
                                               "'LastGName' to value: 'Spider'"));
    QVERIFY(error.source.endsWith(QStringLiteral(".cRegistry")));
}

// A line that cannot be read costs that line only: the others read, the next write succeeds and
// drops it, and the file as it was is kept first, told once with the file's name and the line.
void TestRegistry::damagedLinesAreSkippedAndTheFileKeptAside_data() {
    QTest::addColumn<QByteArray>("junk");
    QTest::addColumn<int>("line");
    QTest::newRow("words") << QByteArray("garbage line\n") << 4;
    QTest::newRow("a single letter") << QByteArray("x\n") << 4;
    QTest::newRow("control bytes") << QByteArray("\x01\x02\xff binary\n") << 4;
    QTest::newRow("section never closed") << QByteArray("[Broken\n") << 4;
    // A last line without a line end must be noticed and counted like the others.
    QTest::newRow("no line end") << QByteArray("key with spaces") << 4;
}

void TestRegistry::damagedLinesAreSkippedAndTheFileKeptAside() {
    QFETCH(QByteArray, junk);
    QFETCH(int, line);
    StorageFixture f;
    QVERIFY(f.settings->SaveSettingNumber(kOptions, QStringLiteral("ShowTime"), 1));
    QVERIFY(f.settings->SaveSettingText(kGeneral, QStringLiteral("LastGName"), QStringLiteral("Scorpion")));
    QByteArray damaged = FileBytes(f.SettingsFile());
    // Guards the line number in the rows: one section header and two values. If the store ever
    // writes more lines, this fails first and shows why.
    QCOMPARE(damaged.count('\n'), 3);
    damaged += junk;
    {
        // The inner block closes the file, and so flushes it, before the store reads it.
        QFile file(f.SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("ShowTime"), 7), 1);
    QCOMPARE(f.settings->GetSettingText(kGeneral, QStringLiteral("LastGName"), QString()),
             QStringLiteral("Scorpion"));

    QVERIFY(f.settings->SaveSettingNumber(kOptions, QStringLiteral("ShowTime"), 0));
    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("ShowTime"), 7), 0);
    QCOMPARE(f.settings->GetSettingText(kGeneral, QStringLiteral("LastGName"), QString()),
             QStringLiteral("Scorpion"));
    QVERIFY(!f.settings->ReportedSaveFailure());
    // The junk is trimmed because only its text matters here; a line end occurs in the rewritten
    // file anyway.
    QVERIFY(!FileBytes(f.SettingsFile()).contains(junk.trimmed()));
    QCOMPARE(FileBytes(f.store->BackupLocation()), damaged);
    QCOMPARE(f.prompts.Messages().size(), 1);
    const QString told = f.prompts.Messages().first();
    // The path is filled in after the number, so a percent sign inside the path cannot be taken
    // for a place marker.
    QVERIFY2(told.startsWith(QStringLiteral("Line %1 of the settings file \"%2\" could not be read")
                                 .arg(line)
                                 .arg(QDir::toNativeSeparators(f.SettingsFile()))),
             qPrintable(told));
    QVERIFY(told.contains(QDir::toNativeSeparators(f.store->BackupLocation())));
    QVERIFY(!told.contains(QStringLiteral("disk")));
    QCOMPARE(f.prompts.asked.first().icon, PromptIcon::Information);

    // Told once: the rewritten file is whole, and the copy stays as it was.
    QVERIFY(f.settings->SaveSettingNumber(kOptions, QStringLiteral("ShowTime"), 1));
    QCOMPARE(f.prompts.Messages().size(), 1);
    QCOMPARE(FileBytes(f.store->BackupLocation()), damaged);
}

// A settings file far larger than settings ever are is not read (every setting reads as its
// default), and the first write sets it aside whole and starts a new one.
void TestRegistry::aFileFarTooLargeIsSetAside() {
    StorageFixture f;
    QVERIFY(f.settings->SaveSettingNumber(kOptions, QStringLiteral("ShowTime"), 0));
    // 31 * 1024 * 1024 = 32505856 bytes. The backup must later have exactly this size.
    const qint64 size = 31LL * 1024 * 1024;
    {
        QFile file(f.SettingsFile());
        // Append keeps the valid ShowTime=0 at the start of the file. Reading 7 afterwards
        // therefore shows that the file was not read at all, not that the value was gone.
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.resize(size));
    }
    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("ShowTime"), 7), 7);
    QVERIFY2(f.store->ReadProblem().contains(QStringLiteral("far larger than settings ever are")),
             qPrintable(f.store->ReadProblem()));
    // Reading only records the problem in the store. The user hears of it when a save sets the
    // file aside.
    QVERIFY(f.prompts.asked.isEmpty());

    QVERIFY(f.settings->SaveSettingNumber(kOptions, QStringLiteral("ShowScore"), 0));
    QCOMPARE(QFileInfo(f.store->BackupLocation()).size(), size);
    QVERIFY(QFileInfo(f.SettingsFile()).size() < 1024);
    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("ShowScore"), 7), 0);
    // The old value went with the file set aside and is not carried over into the new one.
    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("ShowTime"), 7), 7);
    QVERIFY(f.store->ReadProblem().isEmpty());
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY2(f.prompts.Messages().first().contains(QDir::toNativeSeparators(f.store->BackupLocation())),
             qPrintable(f.prompts.Messages().first()));
    QVERIFY(!f.settings->ReportedSaveFailure());
}

void TestRegistry::failedWriteKeepsWhatIsStored() {
#ifdef Q_OS_UNIX
    StorageFixture f;
    QVERIFY(f.settings->SaveSettingNumber(kOptions, QStringLiteral("GameSave"), 0));
    QVERIFY(f.settings->SaveSettingText(kGeneral, QStringLiteral("LastGName"), QStringLiteral("Spider")));
    f.func->AddtoMRU(0, QStringLiteral("Spider - 1"));
    const QByteArray before = FileBytes(f.SettingsFile());
    {
        // The limit stands in for a full disk and holds until the end of this block.
        FileSizeLimit full;
        QVERIFY(!f.settings->SaveSettingNumber(kOptions, QStringLiteral("GameSave"), 1));
        QVERIFY(
            !f.settings->SaveSettingText(kGeneral, QStringLiteral("LastGName"), QStringLiteral("Scorpion")));
        // This name was never stored, so the refused save must leave it missing: it reads as the
        // default 7 below, not as 0.
        QVERIFY(!f.settings->SaveSettingNumber(kOptions, QStringLiteral("ShowTime"), 0));
        f.func->AddtoMRU(0, QStringLiteral("Spider - 2"));
        // Reads give what is on disk, not what could not be saved.
        QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("GameSave"), 7), 0);
        QCOMPARE(f.settings->GetSettingText(kGeneral, QStringLiteral("LastGName"), QString()),
                 QStringLiteral("Spider"));
        QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("ShowTime"), 7), 7);
        QCOMPARE(f.func->GetMRU(0).mid(0, 3),
                 QStringList({QStringLiteral("1"), QStringLiteral("Spider - 1"), QString()}));
    }
    // Byte for byte the same, so the refused writes did not even reorder or shorten the file.
    QCOMPARE(FileBytes(f.SettingsFile()), before);
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY2(f.prompts.Messages().first().contains(QStringLiteral("could not be written")),
             qPrintable(f.prompts.Messages().first()));

    // Once the disk has room again the store works as before, and nothing more is said.
    QVERIFY(f.settings->SaveSettingText(kGeneral, QStringLiteral("LastGName"), QStringLiteral("Scorpion")));
    QCOMPARE(f.settings->GetSettingText(kGeneral, QStringLiteral("LastGName"), QString()),
             QStringLiteral("Scorpion"));
    // The refused values were dropped, not held back: the save that succeeds must not carry
    // GameSave=1 or ShowTime=0 to disk with it.
    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("GameSave"), 7), 0);
    QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("ShowTime"), 7), 7);
    QCOMPARE(f.prompts.Messages().size(), 1);
#else
    QSKIP("needs a per-process file size limit");
#endif
}

void TestRegistry::aFileCutShortIsCaught() {
#ifdef Q_OS_UNIX
    StorageFixture f;
    for (int i = 1; i <= 20; ++i) {
        QVERIFY(
            f.settings->SaveSettingNumber(QStringLiteral("HotGames"), QStringLiteral("Game %1").arg(i), 1));
    }
    // The file has to be well above the 400 bytes allowed below, or it would fit and nothing would
    // be cut.
    QVERIFY(FileBytes(f.SettingsFile()).size() > 1000);
    {
        // Room for the lock file, not for the settings: the file is cut short on its way out.
        FileSizeLimit full(400);
        QVERIFY(!f.settings->SaveSettingNumber(kOptions, QStringLiteral("GameSave"), 0));
        // The refused value must not be readable, while the values stored earlier still are,
        // although the write broke off part of the way.
        QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("GameSave"), 7), 7);
        QCOMPARE(f.settings->GetSettingNumber(QStringLiteral("HotGames"), QStringLiteral("Game 20"), 7), 1);
    }
    QCOMPARE(f.prompts.Messages().size(), 1);

    // The next write puts every value back on disk.
    QVERIFY(f.settings->SaveSettingNumber(kOptions, QStringLiteral("GameSave"), 0));
    // Checks the bytes, because a read through the settings object would not show whether the
    // values are in the file.
    const QByteArray ini = FileBytes(f.SettingsFile());
    for (int i = 1; i <= 20; ++i) {
        // QString::arg fills the lowest-numbered marker, so %1 takes the number and the %20 that
        // encodes the blank stays. For 3 the text is HotGames\Game%203=1.
        QVERIFY(ini.contains(QStringLiteral("HotGames\\Game%20%1=1").arg(i).toUtf8()));
    }
    QVERIFY(ini.contains("Options\\GameSave=0"));
#else
    QSKIP("needs a per-process file size limit");
#endif
}

void TestRegistry::readOnlyStore() {
    StorageFixture f;
    QVERIFY(f.settings->SaveSettingNumber(kOptions, QStringLiteral("GameSave"), 0));
    const QByteArray before = FileBytes(f.SettingsFile());
    const QString folder = QFileInfo(f.SettingsFile()).absolutePath();
    QFile::setPermissions(f.SettingsFile(), QFile::ReadOwner | QFile::ReadUser);
    // The folder is closed to writing as well, since a writer that replaces the file by renaming
    // needs permission on the folder, not on the file.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    QFile probe(f.SettingsFile());
    // Permissions do not bind every user; root, for one, may write anyway. Trying to open the file
    // shows whether the refusal can be tested at all.
    const bool enforced = !probe.open(QIODevice::ReadWrite);
    probe.close();
    if (enforced) {
        QVERIFY(!f.settings->SaveSettingNumber(kOptions, QStringLiteral("GameSave"), 1));
        QVERIFY(!f.settings->SaveSettingNumber(kOptions, QStringLiteral("ShowTime"), 0));
        QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("GameSave"), 7), 0);
    }
    // Deleting a file needs write permission on its folder, so the permissions are put back before
    // the skip or the checks below can end the function.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(f.SettingsFile(), QFile::ReadOwner | QFile::WriteOwner);
    if (!enforced) {
        QSKIP("this user may write read-only files; the full-disk case covers the refusal");
    }
    QCOMPARE(FileBytes(f.SettingsFile()), before);
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().first().contains(QStringLiteral("read-only")));
}

// The fuzzer's seeds (and what it once found): every value reads, and a write afterwards succeeds,
// keeping a damaged file aside byte for byte.
void TestRegistry::seedCorpusReadsAndTakesAWrite() {
    const QDir corpus(QStringLiteral(SILKROW_TEST_DATA "/settings"));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files, QDir::Name);
    // A missing folder gives an empty list, and the loop would then pass without testing anything.
    QVERIFY(seeds.size() >= 3);
    int damaged = 0;
    for (const QFileInfo& seed : seeds) {
        // A new fixture for each seed, so that neither a backup nor a prompt from the one before
        // is counted.
        StorageFixture f;
        QVERIFY(QDir().mkpath(QFileInfo(f.SettingsFile()).absolutePath()));
        QVERIFY(QFile::copy(seed.filePath(), f.SettingsFile()));
        // QFile::copy copies the permissions too. A seed from a read-only source tree would
        // otherwise make the save below fail.
        QFile::setPermissions(f.SettingsFile(), QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = FileBytes(f.SettingsFile());
        for (const char* name : {"ShowTime", "GameSave", "RangeIndex"}) {
            // A number reads as itself; anything else gives back the caller's default.
            const int16_t value = f.settings->GetSettingNumber(kOptions, QLatin1String(name), 7);
            const int16_t again = f.settings->GetSettingNumber(kOptions, QLatin1String(name), 8);
            // Two different defaults tell a stored number from a fallback: a stored 0 reads 0 and
            // 0, a stored 7 reads 7 and 7, and only a missing or unreadable value reads 7 and 8.
            QVERIFY2(value == again || (value == 7 && again == 8), name);
        }
        // What the seed holds here is not known, so the result is ignored; the call only has to
        // return.
        f.settings->GetSettingText(kGeneral, QStringLiteral("LastGName"), QString());
        QVERIFY2(f.settings->SaveSettingNumber(kOptions, QStringLiteral("ShowTime"), 0),
                 qPrintable(seed.fileName()));
        QCOMPARE(f.settings->GetSettingNumber(kOptions, QStringLiteral("ShowTime"), 7), 0);
        // The presence of a backup marks the seed as damaged. Such a seed must be told of once,
        // and a sound one not at all.
        if (QFile::exists(f.store->BackupLocation())) {
            ++damaged;
            QCOMPARE(FileBytes(f.store->BackupLocation()), before);
            QCOMPARE(f.prompts.Messages().size(), 1);
        } else {
            QVERIFY2(f.prompts.asked.isEmpty(), qPrintable(seed.fileName()));
        }
    }
    // At least one seed must have been damaged, or the branch that compares the backup never ran.
    QVERIFY(damaged > 0);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
