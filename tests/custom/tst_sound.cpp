/*
 * Checks the way from a game event to a played file: an operation or tag name becomes a tag, the
 * tag a stored or default path, and the path reaches the player only if a file is there. Each test
 * makes its own SoundFixture, or one per data row, so settings, wave files and the player's lists
 * start empty. No sound is heard: the recording player keeps the paths it is handed, and the
 * checks read them back.
 */
#include "StorageFixture.h"
#include "custom/Sound.h"
#include "platform/SoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Takes every file it is given, or drops them all while "playing".
struct PlayerLog : SoundPlayer {
    QStringList played;
    QStringList preloaded;
    bool busy = false;
    void Preload(const QString& path) override { preloaded.append(path); }
    // A refused path is left out of the list, so the list holds accepted files alone.
    bool PlayWave(const QString& path) override {
        if (busy) {
            return false;
        }
        played.append(path);
        return true;
    }
    bool IsPlaying() const override { return busy; }
};

struct SoundFixture : StorageFixture {
    PlayerLog player;
    // Must stay below player: members are built in the order of their declaration, and this one is
    // given player while it is built.
    cSound sound{*preferences, *dataFolders, player};

    // A wave file of the program folder's kind, made under the temporary home.
    QString Wave(const QString& name) {
        const QString path = home.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            // The opening word is enough, because the recording player never opens the file; it
            // only has to exist.
            file.write("RIFF");
        }
        return path;
    }
};

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void everyEventHasItsTag_data();
    void everyEventHasItsTag();
    void defaultsLieInTheProgramFolder();
    void storedSoundsAndSilence();
    void onlyExistingFilesArePlayed();
    void aSoundWhileAnotherPlaysIsDropped();
    void everyFileInUseIsPreloadedOnce();
};

// The 30 rows carry 30 different tags, the same number the next test demands of Tags(), so a tag
// added there needs a row here too.
void TestSound::everyEventHasItsTag_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("tag");
    const char* pairs[][2] = {
        {"SelectDialog", "Select"},
        {"StartGame", "Start"},
        {"MoveCard", "Move"},
        {"Undo", "Undo"},
        {"Redo", "Redo"},
        {"AutoPlay", "AutoPlay"},
        {"PauseGame", "Pause"},
        {"CloseGame", "Close"},
        {"Win", "Win"},
        {"AddFav", "AddFav"},
        {"OrgFav", "OrgFav"},
        {"AddPend", "AddPend"},
        {"OrgPend", "OrgPend"},
        {"GameStat", "GameStat"},
        {"SessionStat", "SessionStat"},
        {"HighScore", "HighScore"},
        {"LogStat", "LogStat"},
        {"Toolbar", "Toolbar"},
        {"Sounds", "Sounds"},
        {"Animation", "Animation"},
        {"Background", "Background"},
        {"Deck", "Deck"},
        {"Players", "Players"},
        {"AutoSave", "AutoSave"},
        {"Hot", "Hot"},
        {"History", "History"},
        {"Options", "Options"},
        {"Rules", "Rules"},
        {"Contents", "Contents"},
        {"About", "About"},
    };
    for (const auto& pair : pairs) {
        // The operation doubles as the row's name, so a failure report tells which event broke.
        QTest::newRow(pair[0]) << QString::fromLatin1(pair[0]) << QString::fromLatin1(pair[1]);
    }
}

void TestSound::everyEventHasItsTag() {
    QFETCH(QString, operation);
    QFETCH(QString, tag);
    QCOMPARE(cSound::TagOf(operation), tag);
    // A tag maps to itself, which lets callers pass either name.
    QCOMPARE(cSound::TagOf(tag), tag);
    QVERIFY(cSound::Tags().contains(tag));

    // Each event plays its tag's file, by its operation and by the event name alike.
    SoundFixture f;
    const QString wave = f.Wave(tag + QStringLiteral(".wav"));
    // The file is stored under the tag but asked for by the operation: "MoveCard" finds it only if
    // it is first turned into "Move".
    f.sound.SetSound(tag, wave);
    f.sound.PlayEvent(operation);
    QCOMPARE(f.player.played, QStringList{wave});
}

void TestSound::defaultsLieInTheProgramFolder() {
    SoundFixture f;
    QCOMPARE(cSound::Tags().size(), 30);
    // An unknown name gives an empty tag, not the name back.
    QCOMPARE(cSound::TagOf(QStringLiteral("Nothing")), QString());
    const QString program = f.dataFolders->ProgramFolder();
    QCOMPARE(f.sound.GetDefault(QStringLiteral("Win.wav")),
             QDir(program).filePath(QStringLiteral("Win.wav")));
    // Tag and file name need not agree: Move uses Sel.wav, and Redo shares Undo.wav.
    const struct {
        const char* tag;
        const char* file;
    } defaults[] = {{"Start", "Start.wav"}, {"Move", "Sel.wav"},  {"AutoPlay", "AutoPlay.wav"},
                    {"Undo", "Undo.wav"},   {"Redo", "Undo.wav"}, {"Win", "Win.wav"}};
    for (const auto& d : defaults) {
        QCOMPARE(f.sound.GetSound(QLatin1String(d.tag)), f.sound.GetDefault(QLatin1String(d.file)));
    }
    // A tag without a default file answers with an empty path.
    QCOMPARE(f.sound.GetSound(QStringLiteral("Select")), QString());
    QCOMPARE(f.sound.GetSound(QStringLiteral("About")), QString());
}

void TestSound::storedSoundsAndSilence() {
    SoundFixture f;
    const QString mine = f.Wave(QStringLiteral("mine.wav"));
    f.sound.SetSound(QStringLiteral("Select"), mine);
    QCOMPARE(f.sound.GetSound(QStringLiteral("Select")), mine);
    f.sound.SelectDialog();
    QCOMPARE(f.player.played, QStringList{mine});

    // An empty stored path silences a tag that has a default file.
    f.sound.SetSound(QStringLiteral("Undo"), QString());
    QCOMPARE(f.sound.GetSound(QStringLiteral("Undo")), QString());
    // Silence is kept per tag: Redo still has the default file it shares with Undo.
    QCOMPARE(f.sound.GetSound(QStringLiteral("Redo")), f.sound.GetDefault(QStringLiteral("Undo.wav")));
    f.sound.Undo();
    // The one entry is left from SelectDialog() above.
    QCOMPARE(f.player.played.size(), 1);
}

void TestSound::onlyExistingFilesArePlayed() {
    SoundFixture f;
    // The default files are not beside this test program.
    f.sound.StartGame();
    f.sound.SetSound(QStringLiteral("Win"), f.home.filePath(QStringLiteral("gone.wav")));
    f.sound.Win();
    // This path exists but is a folder, so a bare check for existence would let it through.
    f.sound.SetSound(QStringLiteral("About"), f.home.path());
    f.sound.About();
    f.sound.PlayEvent(QStringLiteral("NoSuchEvent"));
    QVERIFY(f.player.played.isEmpty());

    f.sound.SetSound(QStringLiteral("Start"), f.Wave(QStringLiteral("start.wav")));
    // The same call that was silent above plays now, so it was the file that was lacking and not
    // the event.
    f.sound.StartGame();
    QCOMPARE(f.player.played.size(), 1);
}

// A sound that comes too early is lost, not queued: after two MoveCard() calls the list holds one
// entry, where a queue would give two.
void TestSound::aSoundWhileAnotherPlaysIsDropped() {
    SoundFixture f;
    f.sound.SetSound(QStringLiteral("Move"), f.Wave(QStringLiteral("move.wav")));
    f.player.busy = true;
    f.sound.MoveCard();
    QVERIFY(f.player.played.isEmpty());
    f.player.busy = false;
    f.sound.MoveCard();
    QCOMPARE(f.player.played.size(), 1);
}

void TestSound::everyFileInUseIsPreloadedOnce() {
    SoundFixture f;
    const QString shared = f.Wave(QStringLiteral("shared.wav"));
    const QString own = f.Wave(QStringLiteral("own.wav"));
    f.sound.SetSound(QStringLiteral("Undo"), shared);
    f.sound.SetSound(QStringLiteral("Redo"), shared);
    f.sound.SetSound(QStringLiteral("About"), own);
    // A stored path with no file behind it must be passed over.
    f.sound.SetSound(QStringLiteral("Win"), f.home.filePath(QStringLiteral("gone.wav")));
    f.sound.PreloadAll();
    // The default files are not beside this test program; only files that exist are prepared.
    QCOMPARE(f.player.preloaded, QStringList({shared, own}));
    QVERIFY(f.player.played.isEmpty());
}

// The guiless main makes no GUI application, as nothing here needs a window. The moc file is
// included below because the Q_OBJECT class lives in a source file.
QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
