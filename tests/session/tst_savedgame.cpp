/*
 * Compares saved-game text with literal bytes in one direction, and in the other feeds good, bad
 * and odd files to the readers. A file meets two judgements: Read or Parse turns it into a header
 * and move records or gives a reason, and ReplayCheck then returns an empty string if the moves
 * hold. The refusal rows go through the session's PlayFile, so that the table, the prompts and the
 * recent list can be examined afterwards; the odd-file, header and fuzz tests call the readers
 * directly.
 */
#include "OddFiles.h"
#include "SessionFixture.h"

#include <QTest>

// The saved-game format, byte for byte, and the refusal of every kind of bad file (fixtures in
// tests/data/saved/): a refused file changes nothing, neither the file nor the game on the table.
class TestSavedGame : public QObject {
    Q_OBJECT
private slots:
    void formatIsExact();
    void freshGameHasSixLines();
    // Qt Test pairs the two by the _data suffix: the first adds the rows, and the second runs once
    // for each of them.
    void refusals_data();
    void refusals();
    void tooManyRecordsAreRefused();
    void oddFilesAreRefusedAtOnce_data();
    void oddFilesAreRefusedAtOnce();
    void headerAndCreationTime();
    void fuzzCorpusIsReadSafely();
};

void TestSavedGame::formatIsExact() {
    SavedHeader h;
    h.GameName = QStringLiteral("Spider");
    // A number made from text is written back as that text, "1234"; one made from a number is
    // written like the other numbers, " 1234 ", as the last check shows.
    h.GameNo = *GameNumber::FromText(QStringLiteral("1234"));
    h.Time = 75;
    h.Moves = 2;
    // The sign takes the place of the leading space: 75 is written as " 75 " but -3 as "-3 ".
    h.Score = -3;
    h.Percentage = 0;
    // Each number brings its own space on both sides, which is why two spaces stand between 5 and
    // 0, but only one between -1 and the 1 after it would be wrong: " 1 " still brings its own,
    // giving "-1  1".
    const std::vector<MoveRecord> records{{5, 0, 3, 7, 0, 4, 8, 2, 3, 0}, {-1, 1, 0, 0, 2, 0, 0, 0, 1, 1}};
    QCOMPARE(SavedGameFile::Format(h, records), QByteArray("Spider\r\n1234\r\n 75 \r\n 2 \r\n-3 \r\n 0 \r\n"
                                                           " 5  0  3  7  0  4  8  2  3  0 \r\n"
                                                           "-1  1  0  0  2  0  0  0  1  1 \r\n"));
    h.GameNo = GameNumber::FromNumber(1234);
    QVERIFY(SavedGameFile::Format(h, {}).startsWith("Spider\r\n 1234 \r\n"));
}

void TestSavedGame::freshGameHasSixLines() {
    SessionFixture f;
    f.play.Play(QStringLiteral("Spider"), GameNumber::FromNumber(7));
    const QString file = f.Path(QStringLiteral("fresh.qx0"));
    QVERIFY(f.play.SaveGame(file));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Name, number, time, moves, score and percentage: a game without moves is its header and
    // nothing else.
    QCOMPARE(in.readAll(), QByteArray("Spider\r\n 7 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"));
    const auto game = SavedGameFile::Read(file, f.data);
    QVERIFY(game);
    QVERIFY(game->records.empty());
    // An empty string means no objection, and a game without moves has to pass too.
    QCOMPARE(SavedGameFile::ReplayCheck(*game), QString());
}

// The reason is a part of the expected message, not the whole of it, so wording around it may
// change.
void TestSavedGame::refusals_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    // The good file is the control: it shows that the refusals below are not simply PlayFile
    // failing on everything.
    QTest::newRow("good file") << "good.qx0"
                               << "";
    // A refusal names the line and never quotes what is on it.
    QTest::newRow("unknown game") << "unknown-game.qx0"
                                  << "Line 1 of the file does not name a game that Silkrow knows.";
    QTest::newRow("short header") << "short-header.qx0"
                                  << "header is incomplete";
    QTest::newRow("game number is a path") << "number-path.qx0"
                                           << "Line 2 of the file does not hold a game number";
    QTest::newRow("time is not a number")
        << "time-text.qx0"
        << "Line 3 of the file does not hold a valid number for the game's time";
    QTest::newRow("score beyond 16 bits")
        << "score-overflow.qx0"
        << "Line 5 of the file does not hold a valid number for the game's score";
    QTest::newRow("field is not a number") << "record-text.qx0"
                                           << "(line 8) holds something that is not a valid number";
    QTest::newRow("incomplete last record") << "record-short.qx0"
                                            << "The move record on line 9 of the file is incomplete: it "
                                               "holds 7 numbers, and a move has 10.";
    QTest::newRow("incomplete record before whole ones")
        << "record-short-middle.qx0"
        << "The move record on line 7 of the file is incomplete: it holds 3";
    QTest::newRow("card outside the deck") << "card-range.qx0"
                                           << "names card 200 of a 104-card game";
    QTest::newRow("pile the game lacks") << "pile-range.qx0"
                                         << "place this game does not have";
    QTest::newRow("unknown move kind") << "kind-range.qx0"
                                       << "out of range";
    QTest::newRow("move that cannot be replayed")
        << "not-replayable.qx0"
        << "Move 2 of the file (line 8) takes a card that does not lie";
    // Moves are checked against the game's rules, not only against the position: the same moves
    // under another game number carry cards onto cards they cannot follow.
    QTest::newRow("game number changed") << "renumbered.qx0"
                                         << "Move 1 of the file (line 7) puts a card where the game's rules";
    QTest::newRow("card on a card it cannot follow") << "out-of-order.qx0"
                                                     << "Move 1 of the file (line 7) puts a card where";
    QTest::newRow("uncovered card not recorded") << "kind-mismatch.qx0"
                                                 << "does not match the face-down card it would uncover";
    // A file cut at a line end still reads as records, but fewer than its header counts.
    QTest::newRow("cut short at a line end")
        << "cut-short.qx0"
        << "Line 4 of the file says the game has 213 moves, but the file "
           "holds 22.";
    // Every message contains an empty reason, so this row checks only that there is one message
    // and that nothing has changed.
    QTest::newRow("not a saved game at all") << "binary.qx0"
                                             << "";
    QTest::newRow("empty file") << "empty.qx0"
                                << "header is incomplete";
    QTest::newRow("missing file") << "no-such-file.qx0"
                                  << "cannot be opened";
}

void TestSavedGame::refusals() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const QString path = QStringLiteral(SILKROW_TEST_DATA "/saved/") + file;
    QFile original(path);
    // A file that cannot be opened counts as empty both here and at the end, so the row for the
    // missing file goes through the same comparison.
    const QByteArray before = original.open(QIODevice::ReadOnly) ? original.readAll() : QByteArray();
    original.close();

    SessionFixture f;
    // A different game is on the table, so any trace of a half-loaded file would show in its name
    // or position.
    f.play.Play(QStringLiteral("Scorpion"), GameNumber::FromNumber(3));
    const auto position = f.Position();
    const bool good = file == QStringLiteral("good.qx0");
    QCOMPARE(f.play.PlayFile(path, true), good);
    if (good) {
        QVERIFY(f.prompts.Messages().isEmpty());
        QCOMPARE(f.play.GameName(), QStringLiteral("Spider Two Suit"));
        QCOMPARE(f.play.Moves(), 3);
        return;
    }
    // Exactly one message: a refusal is neither silent nor told twice.
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY2(f.prompts.Messages().first().contains(reason), qPrintable(f.prompts.Messages().first()));
    QVERIFY2(!f.prompts.Messages().first().contains(QStringLiteral("Spyder")),
             qPrintable(f.prompts.Messages().first()));
    QCOMPARE(f.play.GameName(), QStringLiteral("Scorpion"));
    QCOMPARE(f.play.Game_Status(), GameStatus::Playing);
    QCOMPARE(f.Position(), position);
    QVERIFY(f.log.calls.isEmpty());
    // A refused file must not enter the list of opened games.
    QCOMPARE(f.recent->GetRecentCount(RecentList::Opened), 0);
    QFile after(path);
    QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), before);
}

void TestSavedGame::tooManyRecordsAreRefused() {
    SessionFixture f;
    QByteArray text("Spider\r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
    // One record more than a signed 16-bit count can hold, 32767 + 1. Each line has its ten
    // numbers, so the refusal has to come from how many there are.
    for (int i = 0; i < 32768; ++i) {
        text += " 0  1  0  0  2  0  0  0  1  0 \r\n";
    }
    const QString path = f.Path(QStringLiteral("long.qx0"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    QString why;
    QVERIFY(!SavedGameFile::Read(path, f.data, &why));
    QVERIFY2(why.contains(QStringLiteral("more moves")), qPrintable(why));
}

// Whatever lies at the path, the reader answers at once: a pipe without a writer, an endless
// device, a folder, a socket or a file far beyond any saved game is refused without reading it.
void TestSavedGame::oddFilesAreRefusedAtOnce_data() {
    QTest::addColumn<OddFile>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << OddFile::Pipe << "it is a named pipe, not an ordinary file";
    QTest::newRow("link to /dev/zero") << OddFile::Device << "it is a device, not an ordinary file";
    QTest::newRow("folder") << OddFile::Folder << "it is a folder, not a file";
    QTest::newRow("socket") << OddFile::Socket << "it is a socket, not an ordinary file";
    QTest::newRow("huge file") << OddFile::Huge << "far too large to be a saved game";
}

void TestSavedGame::oddFilesAreRefusedAtOnce() {
    QFETCH(OddFile, kind);
    QFETCH(QString, reason);
    SessionFixture f;
    const QString path = f.Path(QStringLiteral("odd.qx0"));
    // Not every system can make every kind, so such a row is skipped instead of failing.
    if (!MakeOddFile(kind, path)) {
        QSKIP("this platform cannot make one");
    }
    // A reader that hangs may still be running when the test gives up. The lambda holds its own
    // copies of these pointers, so the reason and the result stay alive for it.
    auto why = std::make_shared<QString>();
    // Starts as true, so that only a reader that really came back with a refusal can pass.
    auto read = std::make_shared<bool>(true);
    const cData& catalogue = f.data;
    QVERIFY2(FinishesWithin(
                 5, [=, &catalogue] { *read = SavedGameFile::Read(path, catalogue, why.get()).has_value(); }),
             "the reader did not return");
    QVERIFY(!*read);
    QVERIFY2(why->contains(reason), qPrintable(*why));
    // Reading only the header is a separate way to the same path and has to refuse just as
    // promptly.
    QVERIFY(FinishesWithin(
        5, [=, &catalogue] { *read = SavedGameFile::ReadHeader(path, catalogue).has_value(); }));
    QVERIFY(!*read);
}

void TestSavedGame::headerAndCreationTime() {
    SessionFixture f;
    const auto header =
        SavedGameFile::ReadHeader(QStringLiteral(SILKROW_TEST_DATA "/saved/good.qx0"), f.data);
    QVERIFY(header);
    QCOMPARE(header->GameName, QStringLiteral("Spider Two Suit"));
    QCOMPARE(header->GameNo.Value(), 4711.0);
    QCOMPARE(header->Time, 95);
    QCOMPARE(header->Moves, 3);
    QCOMPARE(header->Score, -12);
    QCOMPARE(header->Percentage, 0);
    // None of the six header lines holds a creation time, so it does not come from the text of the
    // file; only its presence is checked.
    QVERIFY(!header->Created.isEmpty());
}

// The inputs the fuzzer found interesting: each is either read and replayed, or refused with a
// reason; none may crash (the sanitizers watch).
void TestSavedGame::fuzzCorpusIsReadSafely() {
    // No session is needed here, so the catalogue of games is registered by hand.
    cData catalogue;
    catalogue.RegisterCatalogue();
    const QDir corpus(QStringLiteral(SILKROW_TEST_DATA "/saved/fuzz"));
    const QFileInfoList files = corpus.entryInfoList(QDir::Files);
    // With a missing or empty folder the loop would run over nothing and no input would be tested.
    QVERIFY(files.size() >= 10);
    int accepted = 0;
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString why;
        // Parse takes the bytes themselves, so the checks on what kind of file it is play no part
        // here.
        const auto game = SavedGameFile::Parse(file.readAll(), catalogue, &why);
        if (game) {
            // Moves that fail the replay are an acceptable outcome; the file just does not count
            // as accepted.
            why = SavedGameFile::ReplayCheck(*game);
            accepted += why.isEmpty() ? 1 : 0;
        } else {
            QVERIFY2(!why.isEmpty(), qPrintable(info.fileName()));
        }
    }
    // At least one input must get through both reading and replay, or the corpus would exercise
    // refusals alone.
    QVERIFY(accepted > 0);
}

// The class is declared in this source file, so its generated moc code has to be included after
// it, at the end.
QTEST_GUILESS_MAIN(TestSavedGame)
#include "tst_savedgame.moc"
