/*
 * Tests PlayerList with real preferences and score files. Adding, renaming, deleting and selecting
 * must keep three things in step: the numbered slots, the name of the current player, and the
 * score file that carries a player's name. A test fills the slots, writes score files where they
 * matter, performs the operation and reads the state back. Refused and failed operations are
 * checked in the same way, since they must leave things as they were.
 */
#include "FileSizeLimit.h"
#include "StorageFixture.h"
#include "select/Players.h"
#include "stats/Score.h"

#include <QFile>
#include <QTest>

namespace {

// The player list over a temporary home, with its score files.
struct PlayersFixture : StorageFixture {
    // Declared before the list because members are constructed in this order and the list is given
    // the score object; it is also destroyed after the list.
    cScore score{data, *dataFolders, *preferences};
    PlayerList list{*preferences, score};

    // Slots 1.. from `names` ("" for a free slot), and the current player.
    void SetSlots(const QStringList& names, const QString& current) {
        // Writes each slot, including those beyond the given names, so nothing from an earlier
        // call is left over. Slots count from 1 and the names from 0, hence slot - 1.
        for (int slot = 1; slot <= PlayerList::kSlots; ++slot) {
            QVERIFY(preferences->SetPlayer(slot, slot <= names.size() ? names[slot - 1] : QString()));
        }
        QVERIFY(preferences->SetCurPlayer(current));
    }
    // The slots up to the last filled one.
    QStringList Slots() const {
        QStringList names;
        for (const QString& name : list.ReadSlots()) {
            names.append(name);
        }
        // Free slots at the end are cut off, but those between names stay as empty strings: Ann,
        // free, Cy gives three entries. A test can therefore see a gap that was not closed.
        while (!names.isEmpty() && names.last().isEmpty()) {
            names.removeLast();
        }
        return names;
    }
    void WriteScores(const QString& player, const QByteArray& bytes) {
        // The path comes from the score object itself, so the tests follow its naming rule without
        // repeating it.
        QFile file(score.ScoreFile(player));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Scores(const QString& player) {
        QFile file(score.ScoreFile(player));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

// P1 to P20, one name for each slot, so the list has no room left.
QStringList Twenty() {
    QStringList names;
    for (int i = 1; i <= PlayerList::kSlots; ++i) {
        names << QStringLiteral("P%1").arg(i);
    }
    return names;
}

} // namespace

class TestPlayers : public QObject {
    Q_OBJECT
private slots:
    void closingTheGap_data();
    void closingTheGap();
    void refusedNames_data();
    void refusedNames();
    void addTakesTheFirstFreeSlot();
    void renameMovesTheScoreFileAndTheCurrentPlayer();
    void renameOfAnotherPlayerKeepsTheCurrent();
    void aScoreFileInTheWayChangesNothing();
    void aStoreThatRefusesPutsTheFileBack();
    void deleteClosesTheGapAndRemovesTheScoreFile();
    void theCurrentPlayerIsNeverDeleted();
    void aNameHeldTwiceKeepsItsFile();
    void select();
};

void TestPlayers::closingTheGap_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    const auto list = [](const char* text) {
        // Empty parts are kept when splitting, so two commas in a row stand for a free slot:
        // "A,B,,D,E" has five entries.
        return QString::fromLatin1(text).split(QLatin1Char(','));
    };
    // Slot 3 is free, so D moves to 3 and E to 4, and slot 5 becomes free. The comma at the end of
    // the expected text is that freed slot.
    QTest::newRow("slot 3 of 5") << list("A,B,,D,E") << list("A,B,D,E,");
    QTest::newRow("slot 1") << list(",B,C") << list("B,C,");
    QTest::newRow("the last") << list("A,B,") << list("A,B,");
    QTest::newRow("no gap") << list("A,B,C") << list("A,B,C");
    // One pass: a second gap stays (a deletion only ever leaves one).
    QTest::newRow("two gaps") << list("A,,C,,E") << list("A,C,,E,");
    // With the list full there is nothing behind slot 20 to move up, so the last slot has to be
    // emptied: P2 to P20 followed by a free one.
    QStringList full = Twenty();
    full[0].clear();
    QStringList closed = Twenty().mid(1);
    closed << QString();
    QTest::newRow("twenty, first emptied") << full << closed;
}

void TestPlayers::closingTheGap() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    // Slots the row does not mention remain empty strings, so CloseGap gets a complete set however
    // short the row is.
    PlayerList::Slots slotNames;
    for (int i = 0; i < before.size(); ++i) {
        slotNames[static_cast<size_t>(i)] = before[i];
    }
    const PlayerList::Slots closed = PlayerList::CloseGap(slotNames);
    for (int i = 0; i < PlayerList::kSlots; ++i) {
        // Goes through all slots, not just those in the row, so a name left behind at the end is
        // noticed.
        QCOMPARE(closed[static_cast<size_t>(i)], i < after.size() ? after[i] : QString());
    }
}

void TestPlayers::refusedNames_data() {
    QTest::addColumn<QString>("action"); // "add NAME" or "rename OLD NAME"
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("message");
    const QString valid = QStringLiteral("Please Enter a Valid Name");
    const QString exists = QStringLiteral("Player Exists !");
    const QString characters =
        QStringLiteral("Name should not contain these characters : /\\:*?\"<>| nor any "
                       "control character");
    QTest::newRow("empty") << "add" << QString() << false << valid;
    QTest::newRow("blanks only") << "add" << QStringLiteral("   ") << false << valid;
    QTest::newRow("taken") << "add" << QStringLiteral("Bob") << false << exists;
    // Ann renamed to Ann counts as taken: a player's own name is not excepted from the check.
    QTest::newRow("unchanged in rename") << "rename" << QStringLiteral("Ann") << false << exists;
    QTest::newRow("taken in rename") << "rename" << QStringLiteral("Bob") << false << exists;
    // The blanks are removed before the comparison; otherwise "  Bob " would pass as a new name.
    QTest::newRow("taken, blanks around") << "add" << QStringLiteral("  Bob ") << false << exists;
    QTest::newRow("taken in rename, blanks around") << "rename" << QStringLiteral(" Bob") << false << exists;
    // One more than the limit; the test for adding uses exactly 25 and succeeds.
    QTest::newRow("26 characters") << "add" << QString(26, QLatin1Char('x')) << false
                                   << QStringLiteral("A player's name can have at most 25 characters.");
    // The name becomes part of the score file's name, so a separator in it would point into
    // another folder.
    QTest::newRow("slash") << "add" << QStringLiteral("a/b") << false << characters;
    QTest::newRow("backslash") << "rename" << QStringLiteral("..\\x") << false << characters;
    QTest::newRow("colon") << "add" << QStringLiteral("con:") << false << characters;
    QTest::newRow("control character") << "add" << QStringLiteral("a\tb") << false << characters;
    // The name itself is valid and new, so the lack of a free slot is the one reason left for
    // refusing it.
    QTest::newRow("twenty players") << "add" << QStringLiteral("Zed") << true
                                    << QStringLiteral("Maximum 20 Players Only!");
}

void TestPlayers::refusedNames() {
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(bool, full);
    QFETCH(QString, message);
    PlayersFixture f;
    QStringList names{QStringLiteral("Ann"), QStringLiteral("Bob")};
    if (full) {
        names = Twenty();
    }
    f.SetSlots(names, names.first());
    const PlayerList::Outcome outcome =
        action == QLatin1String("add") ? f.list.Add(name) : f.list.Rename(QStringLiteral("Ann"), name);
    QVERIFY(!outcome.done);
    // An outcome tells two kinds of no apart. A refused request has neither done nor failed set
    // and just a message for the player; failed is set when the change was attempted and could not
    // be carried out.
    QVERIFY(!outcome.failed);
    QCOMPARE(outcome.message, message);
    // A refusal must not touch the slots or the current player.
    QCOMPARE(f.Slots(), names);
    QCOMPARE(f.list.Current(), names.first());
}

void TestPlayers::addTakesTheFirstFreeSlot() {
    PlayersFixture f;
    // Slot 2 is free between two names, so the first name added must land there and not behind Cy.
    f.SetSlots({QStringLiteral("Ann"), QString(), QStringLiteral("Cy")}, QStringLiteral("Ann"));
    // Names are compared exactly: "ann" is not "Ann", and 25 characters are allowed.
    QVERIFY(f.list.Add(QStringLiteral("ann")));
    QVERIFY(f.list.Add(QString(25, QLatin1Char('y'))));
    // The blanks around a name are left out.
    QVERIFY(f.list.Add(QStringLiteral("  Di ")));
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping and
    // would take the commas in the list as separators of the macro's arguments.
    QCOMPARE(f.Slots(), (QStringList{QStringLiteral("Ann"), QStringLiteral("ann"), QStringLiteral("Cy"),
                                     QString(25, QLatin1Char('y')), QStringLiteral("Di")}));
    QCOMPARE(f.list.Current(), QStringLiteral("Ann"));
    QCOMPARE(f.list.Count(), 5);
}

void TestPlayers::renameMovesTheScoreFileAndTheCurrentPlayer() {
    PlayersFixture f;
    // Ann is in slot 2 and is the current player, so the test sees both that the new name keeps
    // the old slot and that the current player follows it.
    f.SetSlots({QStringLiteral("Cy"), QStringLiteral("Ann")}, QStringLiteral("Ann"));
    f.WriteScores(QStringLiteral("Ann"), "Ann's games\r\n");
    QVERIFY(f.list.Rename(QStringLiteral("Ann"), QStringLiteral("Bob")));
    QCOMPARE(f.Slots(), (QStringList{QStringLiteral("Cy"), QStringLiteral("Bob")}));
    QCOMPARE(f.list.Current(), QStringLiteral("Bob"));
    QCOMPARE(f.Scores(QStringLiteral("Bob")), QByteArray("Ann's games\r\n"));
    // The scores were moved and not copied: nothing remains under the old name.
    QVERIFY(!QFile::exists(f.score.ScoreFile(QStringLiteral("Ann"))));
    // The file lies beside the data folder, named after it.
    QVERIFY(f.score.ScoreFile(QStringLiteral("Bob")).endsWith(QStringLiteral("/Silkrow 5.0Bob.sre")));
}

void TestPlayers::renameOfAnotherPlayerKeepsTheCurrent() {
    PlayersFixture f;
    f.SetSlots({QStringLiteral("Ann"), QStringLiteral("Cy")}, QStringLiteral("Ann"));
    QVERIFY(f.list.Rename(QStringLiteral("Cy"), QStringLiteral("Dee")));
    QCOMPARE(f.Slots(), (QStringList{QStringLiteral("Ann"), QStringLiteral("Dee")}));
    QCOMPARE(f.list.Current(), QStringLiteral("Ann"));
    // A player without a score file gets none.
    QVERIFY(!QFile::exists(f.score.ScoreFile(QStringLiteral("Dee"))));
    // Cy was renamed above and is no longer in the list, so there is nobody to rename.
    QVERIFY(!f.list.Rename(QStringLiteral("Cy"), QStringLiteral("Eve")));
}

void TestPlayers::aScoreFileInTheWayChangesNothing() {
    PlayersFixture f;
    f.SetSlots({QStringLiteral("Ann")}, QStringLiteral("Ann"));
    f.WriteScores(QStringLiteral("Ann"), "Ann's games\r\n");
    // The file of a player removed from the list by hand.
    f.WriteScores(QStringLiteral("Bob"), "an old Bob's games\r\n");
    const PlayerList::Outcome outcome = f.list.Rename(QStringLiteral("Ann"), QStringLiteral("Bob"));
    QVERIFY(!outcome.done);
    // Bob has no slot, so the name passes the checks for a player's name. It is the existing score
    // file that stops the rename, and that counts as a failure, not a refusal.
    QVERIFY(outcome.failed);
    QVERIFY2(outcome.message.contains(QStringLiteral("already there")), qPrintable(outcome.message));
    QVERIFY(outcome.message.endsWith(QStringLiteral("The player keeps the name \"Ann\".")));
    QCOMPARE(f.Slots(), QStringList{QStringLiteral("Ann")});
    QCOMPARE(f.list.Current(), QStringLiteral("Ann"));
    QCOMPARE(f.Scores(QStringLiteral("Ann")), QByteArray("Ann's games\r\n"));
    // The old scores must survive, as moving Ann's file over them would destroy them.
    QCOMPARE(f.Scores(QStringLiteral("Bob")), QByteArray("an old Bob's games\r\n"));
}

void TestPlayers::aStoreThatRefusesPutsTheFileBack() {
#ifdef Q_OS_UNIX
    PlayersFixture f;
    f.SetSlots({QStringLiteral("Ann")}, QStringLiteral("Ann"));
    f.WriteScores(QStringLiteral("Ann"), "Ann's games\r\n");
    // Declared outside the inner block so that it outlives the size limit and can be examined once
    // writing works again.
    PlayerList::Outcome outcome;
    {
        // The settings cannot be written: the file has moved by then and must come back.
        FileSizeLimit full;
        outcome = f.list.Rename(QStringLiteral("Ann"), QStringLiteral("Bob"));
    }
    QVERIFY(!outcome.done);
    QVERIFY(outcome.failed);
    QVERIFY(!outcome.message.isEmpty());
    QCOMPARE(f.Slots(), QStringList{QStringLiteral("Ann")});
    QCOMPARE(f.list.Current(), QStringLiteral("Ann"));
    // The scores are back under the old name with their content intact, so the name in the list
    // and the name of the file still agree.
    QCOMPARE(f.Scores(QStringLiteral("Ann")), QByteArray("Ann's games\r\n"));
    QVERIFY(!QFile::exists(f.score.ScoreFile(QStringLiteral("Bob"))));
#else
    QSKIP("needs a file size limit");
#endif
}

void TestPlayers::deleteClosesTheGapAndRemovesTheScoreFile() {
    PlayersFixture f;
    const QStringList five{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                           QStringLiteral("E")};
    f.SetSlots(five, QStringLiteral("A"));
    f.WriteScores(QStringLiteral("C"), "C's games\r\n");
    f.WriteScores(QStringLiteral("D"), "D's games\r\n");
    QVERIFY(f.list.Delete(QStringLiteral("C")));
    QCOMPARE(f.Slots(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"),
                                     QStringLiteral("E")}));
    // Read from the preferences themselves: the four remaining names moved up, and the freed last
    // slot was stored as empty.
    QCOMPARE(f.preferences->GetPlayer(5), QString());
    QVERIFY(!QFile::exists(f.score.ScoreFile(QStringLiteral("C"))));
    // Score files go by name, not by slot, so D keeps its file although it moved from slot 4 to
    // slot 3.
    QCOMPARE(f.Scores(QStringLiteral("D")), QByteArray("D's games\r\n"));
    // A name that is not in the list gets a message of its own, here because C has just been
    // deleted.
    QCOMPARE(f.list.Delete(QStringLiteral("C")).message, QStringLiteral("There is no player called \"C\"."));
}

void TestPlayers::theCurrentPlayerIsNeverDeleted() {
    PlayersFixture f;
    // The current player sits in slot 2, so the refusal must come from the stored name and not
    // from the position in the list.
    f.SetSlots({QStringLiteral("Ann"), QStringLiteral("Bob")}, QStringLiteral("Bob"));
    f.WriteScores(QStringLiteral("Bob"), "Bob's games\r\n");
    const PlayerList::Outcome outcome = f.list.Delete(QStringLiteral("Bob"));
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.message, QStringLiteral("The current player cannot be deleted."));
    QCOMPARE(f.Slots(), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    QCOMPARE(f.Scores(QStringLiteral("Bob")), QByteArray("Bob's games\r\n"));
}

void TestPlayers::aNameHeldTwiceKeepsItsFile() {
    PlayersFixture f;
    // Written straight to the preferences, since Add would refuse the second Bob.
    f.SetSlots({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Bob")}, QStringLiteral("Ann"));
    f.WriteScores(QStringLiteral("Bob"), "Bob's games\r\n");
    QVERIFY(f.list.Delete(QStringLiteral("Bob")));
    // One Bob is removed per call. The other still needs the score file of that name, so the file
    // must stay.
    QCOMPARE(f.Slots(), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    QCOMPARE(f.Scores(QStringLiteral("Bob")), QByteArray("Bob's games\r\n"));
}

void TestPlayers::select() {
    PlayersFixture f;
    f.SetSlots({QStringLiteral("Ann"), QStringLiteral("Bob")}, QStringLiteral("Ann"));
    QVERIFY(f.list.Select(QStringLiteral("Bob")));
    QCOMPARE(f.list.Current(), QStringLiteral("Bob"));
    // Names are compared exactly here too: "bob" is not in the list, and the failed call leaves
    // the current player unchanged.
    QVERIFY(!f.list.Select(QStringLiteral("bob")));
    QCOMPARE(f.list.Current(), QStringLiteral("Bob"));
}

QTEST_GUILESS_MAIN(TestPlayers)
#include "tst_players.moc"
