/*
 * Drives the game browser and the game number dialog as a player would, through categories, tree
 * entries, filter text, keys and buttons, and checks what they show and which game then starts.
 * Each test builds its own BrowserFixture, fills it with players, results, files or remembered
 * choices, and only then constructs the window. Playing takes two steps: Play() closes the browser
 * and leaves the choice in Chosen(), and StartChosenGame() puts that choice on f.play. The
 * fixture's preview and finishPreviews callbacks record what the browser asked for, so tests can
 * compare pictures with the deal that is started.
 */
#include "SessionWindowsFixture.h"
#include "engine/SavedGame.h"
#include "session/WinnableDeals.h"
#include "session/ui/frmChoose.h"
#include "session/ui/frmSelect.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Builds the expected lines from UTF-8 literals, so that a test can compare a whole list in one
// QCOMPARE and see the first line that differs.
QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

// The session windows' context with previews that record what they were asked to draw.
struct BrowserFixture : SessionWindowsFixture {
    QStringList drawn; // "game number" per preview
    // Counts calls of finishPreviews. Tests expect exactly 1 after a window has closed, so a
    // second call on the way out fails as much as a missing one.
    int finished = 0;

    BrowserFixture() {
        // Player 1 needs a name because the tests look for "Ann" in the player chooser and in the
        // record line.
        preferences->SetPlayer(1, QStringLiteral("Ann"));
        context.score = &score;
        // The callback holds the fixture's address, so the fixture must outlive every window built
        // on its context. The tests declare it before the window, which makes it the last of the
        // two to be destroyed.
        context.preview = [this](const QString& game, const GameNumber& number, QSize size, qreal dpr) {
            // An empty game name is the request for a picture with no game on it and is recorded
            // as "none". A chosen game gives, for example, "Arena 5".
            drawn << (game.isEmpty() ? QStringLiteral("none") : game + QLatin1Char(' ') + number.Display());
            // The pixmap is made in device pixels: a size of 100 by 80 at a ratio of 2 gives 200
            // by 160 pixels. Setting the ratio afterwards makes it count as 100 by 80 again in
            // layouts.
            QPixmap picture(
                QSize(size.width() * static_cast<int>(dpr), size.height() * static_cast<int>(dpr)));
            picture.setDevicePixelRatio(dpr);
            picture.fill(game.isEmpty() ? Qt::darkGreen : Qt::green);
            return picture;
        };
        context.finishPreviews = [this] {
            ++finished;
        };
    }

    // Writes a saved game that has a header but an empty last argument, which is enough for the
    // browser to list and start it. The folder must exist already and percentage must fit in 16
    // bits. A failed QVERIFY leaves only this helper, so the calling test runs on with the failure
    // recorded.
    static void WriteGame(const QString& path, const char* game, double number, int percentage) {
        SavedHeader header;
        header.GameName = QLatin1String(game);
        header.GameNo = GameNumber::FromNumber(number);
        header.Percentage = static_cast<int16_t>(percentage);
        QVERIFY(SavedGameFile::Write(path, header, {}));
    }
    // Puts the bytes in the file as they are, replacing what was there, since WriteOnly truncates.
    // The QFile closes when the function returns, so a browser built or played afterwards reads
    // the complete contents.
    static void WriteText(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Adds one result under number 1, with won turned into the count 1 or 0. No player is passed
    // in; the tests expect to find these results in Ann's record.
    void Record(const char* game, int points, bool won) {
        GameResult result;
        result.Game = QLatin1String(game);
        result.Number = GameNumber::FromNumber(1);
        result.Score = points;
        QVERIFY(score.AddScore(result, won ? 1 : 0));
    }
};

QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

// Chooses the entry with the key in the browser's tree, as a click would.
void Choose(frmSelect& window, const QString& key) {
    // The key becomes the failure message when ChooseEntry() returns false. QVERIFY2 then returns
    // from this helper only, so the test goes on to its own checks and may report further
    // failures.
    QVERIFY2(window.ChooseEntry(key), qPrintable(key));
}

} // namespace

// QTest runs the private slots in the order declared here, and calls a slot ending in _data first
// to fill the table for the slot of the same name. No test relies on another, as none shares a
// fixture.
class TestGameBrowser : public QObject {
    Q_OBJECT
private slots:
    void opensOnAllGamesWithNothingChosen();
    void opensOnTheRememberedCategoryAndEntry();
    void cancelTakesPlaysPlaceWhenNoGameIsChosen();
    void anOriginalGameShowsItsDetailsAndThePlayersRecord();
    void hotGamesWithNoneShowsOnlyTheRoot();
    void playStartsWhatWasChosen_data();
    void playStartsWhatWasChosen();
    void aWinnableNumberStillSoughtIsDrawnAtPlay();
    void anUnreadableFileCannotBePlayed();
    void theKeyboardChoosesAndPlays();
    void aNameNotInTheCategoryIsFoundAmongAllGames();
    void escapeCancels();
    void aGameThatCannotStartBringsTheBrowserBack();
    void numberChooserOpens();
    void numberChooserAccepts_data();
    void numberChooserAccepts();
    void numberChooserRefuses_data();
    void numberChooserRefuses();
};

// With no category or entry remembered, the browser opens on the root of the tree. The window is
// never shown, so the buttons are tested with isHidden(): isVisible() would be false for each
// child of an unshown window and prove nothing.
void TestGameBrowser::opensOnAllGamesWithNothingChosen() {
    BrowserFixture f;
    frmSelect window(f.context);
    QCOMPARE(window.windowTitle(), QStringLiteral("Select a Game"));
    QCOMPARE(window.CurrentCategory(), BrowserCategory::All);
    QCOMPARE(window.CategoryList()->count(), 12);
    // The current category is marked by a red text colour and another one stays black.
    QCOMPARE(window.CategoryList()->item(0)->foreground().color(), QColor(200, 0, 0));
    QCOMPARE(window.CategoryList()->item(1)->foreground().color(), QColor(Qt::black));
    QCOMPARE(window.Tree()->currentIndex().row(), 0);
    // Row 0 without a valid parent is the root entry itself, not the first game below it.
    QVERIFY(!window.Tree()->currentIndex().parent().isValid());
    QVERIFY(window.Tree()->isExpanded(window.Tree()->currentIndex()));
    QVERIFY(!window.GameChosen());
    QVERIFY(window.Title()->text().isEmpty());
    QVERIFY(window.PlayButton()->isHidden());
    QVERIFY(window.RulesButton()->isHidden());
    QVERIFY(window.Details()->isHidden());
    QCOMPARE(f.drawn, QStringList{QStringLiteral("none")});
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("SelectDialog")});
    QCOMPARE(window.PlayerChooser()->toolTip(), QStringLiteral("Select Player"));
    QCOMPARE(window.PlayerChooser()->currentText(), QStringLiteral("Ann"));
    // Rejecting must end the previews even though the window was never on screen.
    window.reject();
    QCOMPARE(f.finished, 1);
}

// The main key names the category to open, and each category has its own remembered entry. The two
// entries differ, Beacon for Org and Spider for All, so reading the wrong one would show. They
// must be stored before the window is constructed.
void TestGameBrowser::opensOnTheRememberedCategoryAndEntry() {
    BrowserFixture f;
    f.preferences->SetMainKey(QStringLiteral("Org"));
    f.preferences->SetSelectItem(QStringLiteral("Org"), QStringLiteral("Beacon"));
    f.preferences->SetSelectItem(QStringLiteral("All"), QStringLiteral("Spider"));
    frmSelect window(f.context);
    QCOMPARE(window.CurrentCategory(), BrowserCategory::Org);
    QCOMPARE(window.CategoryList()->currentRow(), 7);
    QCOMPARE(window.CategoryList()->item(7)->foreground().color(), QColor(200, 0, 0));
    QCOMPARE(window.CategoryList()->item(0)->foreground().color(), QColor(Qt::black));
    QCOMPARE(window.ChosenGame(), QStringLiteral("Beacon"));
    QCOMPARE(window.Title()->text(), QStringLiteral("Beacon"));
    QVERIFY(!window.PlayButton()->isHidden());
    // Each category remembers its own entry.
    window.CategoryList()->setCurrentRow(0);
    QCOMPARE(window.ChosenGame(), QStringLiteral("Spider"));
    Choose(window, QStringLiteral("Arena"));
    // Choosing an entry stores it for the current category at once, without Play.
    QCOMPARE(f.preferences->GetSelectItem(QStringLiteral("All")), QStringLiteral("Arena"));
    QCOMPARE(f.preferences->GetMainKey(), QStringLiteral("Org")); // stored only by Play
}

// Compares real button positions, so the window has to be on screen and pending events handled:
// layouts move widgets only when their posted events are processed.
void TestGameBrowser::cancelTakesPlaysPlaceWhenNoGameIsChosen() {
    BrowserFixture f;
    frmSelect window(f.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Choose(window, QStringLiteral("Arena"));
    QApplication::processEvents();
    const QRect play = window.PlayButton()->geometry();
    QVERIFY(window.CancelButton()->geometry().right() < play.left());
    // Making the root current takes the choice away. Cancel must then fill the very rectangle
    // saved in play, not merely move to the right.
    window.Tree()->setCurrentIndex(window.Tree()->model()->index(0, 0));
    QVERIFY(!window.GameChosen());
    QApplication::processEvents();
    QCOMPARE(window.CancelButton()->geometry(), play);
}

// Two results for Arena and one for Spider check that the record counts a single game: 300 and -20
// give 2 played, 1 won and a best score of 300, while Spider's 900 must not appear.
void TestGameBrowser::anOriginalGameShowsItsDetailsAndThePlayersRecord() {
    BrowserFixture f;
    f.Record("Arena", 300, true);
    f.Record("Arena", -20, false);
    f.Record("Spider", 900, true);
    frmSelect window(f.context);
    window.ClickCategory(BrowserCategory::Org);
    Choose(window, QStringLiteral("Arena"));
    // The text is compared exactly, including the uneven blanks around the colons, so a change to
    // the spacing in the window has to be made here too.
    QCOMPARE(Lines(window.Details()),
             (Texts({"Game Name : Arena", "Game Number : Random", "Game Type :Original",
                     "No of Decks :One (52 Cards)", "Hot Game :No",
                     "Record of Ann : 2 played, 1 won, best score 300"})));
    QVERIFY(!window.Details()->item(0)->icon().isNull());
    // The preview shows the deal Play will start.
    QVERIFY(window.ChosenNumber().has_value());
    // Only the last recorded picture counts, because the browser has already drawn others, such as
    // the one for no game.
    QCOMPARE(f.drawn.last(), QStringLiteral("Arena ") + window.ChosenNumber()->Display());
    QVERIFY(!window.Preview()->pixmap().isNull());
    // In the middle of its frame, over the details.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // One pixel of difference is allowed, since the centre of an even width is rounded to a whole
    // pixel.
    QVERIFY(qAbs(window.Preview()->geometry().center().x() - window.Details()->geometry().center().x()) <= 1);
    // Another player's record follows the chooser.
    f.preferences->SetPlayer(2, QStringLiteral("Bob"));
    // A second browser is built after Bob is added, so that its chooser can offer him. Changing
    // the player must rewrite the record line without choosing the game again.
    frmSelect again(f.context);
    again.ClickCategory(BrowserCategory::Org);
    Choose(again, QStringLiteral("Arena"));
    again.PlayerChooser()->setCurrentIndex(again.PlayerChooser()->findText(QStringLiteral("Bob")));
    QCOMPARE(Lines(again.Details()).last(), QStringLiteral("Record of Bob : not played yet"));
}

// Spider is chosen in the first category before the switch, so the test also proves that a choice
// does not carry over. No game is marked hot, which leaves one node, the root.
void TestGameBrowser::hotGamesWithNoneShowsOnlyTheRoot() {
    BrowserFixture f;
    frmSelect window(f.context);
    Choose(window, QStringLiteral("Spider"));
    QVERIFY(window.GameChosen());
    window.CategoryList()->setCurrentRow(3);
    QCOMPARE(window.CurrentCategory(), BrowserCategory::Hot);
    QCOMPARE(window.Model().NodeCount(), 1);
    QVERIFY(!window.Tree()->isExpanded(window.Tree()->model()->index(0, 0)));
    // Nothing chosen in another category stays ready to play.
    QVERIFY(!window.GameChosen());
    QVERIFY(window.PlayButton()->isHidden());
    // Called directly, as the button is hidden. With nothing chosen it must leave Chosen() empty.
    window.Play();
    QVERIFY(!window.Chosen());
}

// One row for each way a game can be started. loadType is compared as a plain int: 0 for a game
// started by name and number, 1 for a saved file, 2 for a finished automatic save and 3 for a
// pending one. Only the finished game is expected to be replaying.
void TestGameBrowser::playStartsWhatWasChosen_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("entry"); // a file name in the category's folder, or the entry itself
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("number"); // empty: the one previewed
    QTest::addColumn<int>("loadType");
    QTest::addColumn<bool>("replaying");
    // The number is left empty because the browser picks the deal itself; the test then expects
    // the number that was previewed.
    QTest::newRow("All") << "All"
                         << "Spider"
                         << "Spider"
                         << "" << 0 << false;
    QTest::newRow("Recently Played") << "rPlay"
                                     << "Spider - 123"
                                     << "Spider"
                                     << "123" << 0 << false;
    QTest::newRow("Saved") << "Save"
                           << "Arena-5.qx0"
                           << "Arena"
                           << "5" << 1 << false;
    QTest::newRow("Finished AutoSave") << "Fin"
                                       << "Arena-6.qx1"
                                       << "Arena"
                                       << "6" << 2 << true;
    QTest::newRow("Pending List") << "Pend"
                                  << "Beacon-7.qx0"
                                  << "Beacon"
                                  << "7" << 3 << false;
    // The entry is a file name that says nothing about the game. Scorpion and 12.5 come from the
    // text written into the file.
    QTest::newRow("Favorites") << "Fav"
                               << "Keep this"
                               << "Scorpion"
                               << "12.5" << 0 << false;
}

// Writes all the files for each row, whichever category is under test, so a browser that looked in
// the wrong folder would find a different game and fail on the name or number.
void TestGameBrowser::playStartsWhatWasChosen() {
    QFETCH(QString, category);
    QFETCH(QString, entry);
    QFETCH(QString, game);
    QFETCH(QString, number);
    QFETCH(int, loadType);
    QFETCH(bool, replaying);
    BrowserFixture f;
    f.preferences->SetPlayer(2, QStringLiteral("Bob"));
    f.WriteGame(QDir(f.dataFolders->SavedFolder()).filePath(QStringLiteral("Arena-5.qx0")), "Arena", 5, 0);
    f.WriteGame(QDir(f.dataFolders->AutoSaveFolder()).filePath(QStringLiteral("Arena-6.qx1")), "Arena", 6,
                100);
    f.WriteGame(QDir(f.dataFolders->PendingFolder()).filePath(QStringLiteral("Beacon-7.qx0")), "Beacon", 7,
                0);
    f.WriteText(QDir(f.dataFolders->FavFolder()).filePath(QStringLiteral("Keep this")),
                "\"Scorpion\",\"12.5\",\"Ann\",#2024-05-01#\r\n");
    f.recent->AddRecent(RecentList::Played, QStringLiteral("Spider - 123"));

    // Dereferenced without a check, so the category column may hold only keys that
    // CategoryFromKey() knows.
    const BrowserCategory which = *CategoryFromKey(category);
    frmSelect window(f.context);
    window.ClickCategory(which);
    // Entries of the four file categories are keyed by their full path. For the others the folder
    // stays empty and the entry text is the key, as with "Spider - 123".
    const QString folder = which == BrowserCategory::Save   ? f.dataFolders->SavedFolder()
                           : which == BrowserCategory::Fin  ? f.dataFolders->AutoSaveFolder()
                           : which == BrowserCategory::Pend ? f.dataFolders->PendingFolder()
                           : which == BrowserCategory::Fav  ? f.dataFolders->FavFolder()
                                                            : QString();
    Choose(window, folder.isEmpty() ? entry : QDir(folder).filePath(entry));
    QCOMPARE(window.ChosenGame(), game);
    // Read before Play(), because the row for All has no number of its own and must start exactly
    // this deal.
    const QString previewed = window.ChosenNumber()->Display();
    // Index 1 is Bob, the second player. Ann is current until then, so finding Bob after the start
    // shows that the choice carried the player along.
    window.PlayerChooser()->setCurrentIndex(1);
    window.Play();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(window.Chosen());
    QCOMPARE(f.preferences->GetMainKey(), category);

    // Play() has only stored the category and filled Chosen(). The game on f.play changes here.
    QVERIFY(StartChosenGame(f.context, *window.Chosen()));
    QCOMPARE(f.preferences->GetCurPlayer(), QStringLiteral("Bob"));
    QCOMPARE(f.play.GameName(), game);
    QCOMPARE(f.play.GameNo().Display(), number.isEmpty() ? previewed : number);
    QCOMPARE(static_cast<int>(f.play.Game_LoadingType()), loadType);
    QCOMPARE(f.play.Game_Status(), replaying ? GameStatus::Replaying : GameStatus::Playing);
}

void TestGameBrowser::aWinnableNumberStillSoughtIsDrawnAtPlay() {
    // A judge that holds its first answer until told, and finds every deal winnable.
    std::atomic<bool> answer{false};
    std::mutex mutex;
    QStringList judged;
    // The order of these locals matters. The judge refers to answer, mutex and judged, which must
    // outlive deals, and f.play is given a pointer to deals, which must outlive the fixture.
    // Locals are destroyed in reverse, so this order gives both.
    WinnableDeals deals(
        [&](const QString& game, const GameNumber& number, bool, const std::atomic<bool>& stop) {
            // Also watches stop, so that a search called off while answer is still false can end
            // instead of spinning for good.
            while (!answer && !stop) {
                std::this_thread::yield();
            }
            // The judge may run on another thread than the test, so judged is touched only under
            // the mutex.
            std::lock_guard lock(mutex);
            judged << game + QLatin1Char(' ') + number.Display();
            return true;
        },
        3, 8, std::chrono::minutes(5));
    BrowserFixture f;
    f.play.SetWinnableDeals(&deals);
    f.preferences->SetWinnableOnly(1);
    frmSelect window(f.context);
    window.ClickCategory(BrowserCategory::Org);
    // Looking at a game does not wait on the search: a plain number is previewed meanwhile.
    Choose(window, QStringLiteral("Arena"));
    QVERIFY(window.ChosenNumber().has_value());
    window.Play();
    QVERIFY(window.Chosen());
    // An empty number tells the start that no winnable deal was known yet, so the previewed plain
    // number is not the one dealt.
    QVERIFY(!window.Chosen()->number);
    // Played, the game waits for the search and is dealt the number found winnable.
    answer = true;
    // Setting answer first is essential: until then the judge returns nothing, and the search this
    // call waits for could find no deal.
    QVERIFY(StartChosenGame(f.context, *window.Chosen()));
    // Comes before the lock below. With the mutex already held, a judge still at work would block
    // on it while Wait() waited for that judge.
    deals.Wait();
    std::lock_guard lock(mutex);
    QVERIFY(!judged.isEmpty());
    // Each deal is found winnable, so the first one judged must be the one on the table.
    QCOMPARE(judged.first(), QStringLiteral("Arena ") + f.play.GameNo().Display());
    f.play.SetWinnableDeals(nullptr);
}

// The broken file can be chosen in the tree, but this does not count as a chosen game. The details
// stay visible because they carry the reason.
void TestGameBrowser::anUnreadableFileCannotBePlayed() {
    BrowserFixture f;
    const QString broken = QDir(f.dataFolders->SavedFolder()).filePath(QStringLiteral("Broken.qx0"));
    f.WriteText(broken, "not a saved game");
    frmSelect window(f.context);
    window.ClickCategory(BrowserCategory::Save);
    Choose(window, broken);
    QVERIFY(!window.GameChosen());
    QVERIFY(window.PlayButton()->isHidden());
    QVERIFY(!window.Details()->isHidden());
    QVERIFY2(Lines(window.Details()).value(0).startsWith(QStringLiteral("This file cannot be played. ")),
             qPrintable(Lines(window.Details()).value(0)));
    window.Play();
    QVERIFY(!window.Chosen());
}

// Follows one player through the filter box, the arrow keys and Return. Each step starts from the
// text and choice the step before has left, so the order of the steps cannot be changed.
void TestGameBrowser::theKeyboardChoosesAndPlays() {
    BrowserFixture f;
    frmSelect window(f.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Typing narrows the list, and the game whose name begins with the text is ready to play.
    QTest::keyClicks(window.Filter(), QStringLiteral("scorp"));
    // The root is counted among the five nodes.
    QCOMPARE(window.Model().NodeCount(), 5);
    QCOMPARE(window.ChosenGame(), QStringLiteral("Scorpion"));
    // The arrows go on from the filter box into the tree.
    QTest::keyClick(window.Filter(), Qt::Key_Up);
    // Up moves to the entry above Scorpion, which shows that the key reached the tree although it
    // was sent to the filter box. The two Downs that follow pass Scorpion again and stop one entry
    // below it.
    QCOMPARE(window.ChosenGame(), QStringLiteral("Double Scorpion"));
    QTest::keyClick(window.Tree(), Qt::Key_Down);
    QTest::keyClick(window.Tree(), Qt::Key_Down);
    QCOMPARE(window.ChosenGame(), QStringLiteral("Scorpion Freecell"));
    // The choice stays while it matches, but a name typed in full is chosen at once.
    QTest::keyClicks(window.Filter(), QStringLiteral("io"));
    // The filter now reads "scorpio", which Scorpion Freecell still matches. One more letter makes
    // it "scorpion", the full name of another game, and that game takes over.
    QCOMPARE(window.ChosenGame(), QStringLiteral("Scorpion Freecell"));
    QTest::keyClicks(window.Filter(), QStringLiteral("n"));
    QCOMPARE(window.ChosenGame(), QStringLiteral("Scorpion"));
    window.Filter()->clear();
    // keyClicks adds to the text in the box, hence the clear() before it. The capitals check that
    // matching ignores case.
    QTest::keyClicks(window.Filter(), QStringLiteral("SPIDERETTE"));
    QCOMPARE(window.ChosenGame(), QStringLiteral("Spiderette"));
    QTest::keyClick(window.Filter(), Qt::Key_Return);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(window.Chosen()->game, QStringLiteral("Spiderette"));
}

// Two hot games make a small category, so that a text can match inside it, match only outside it,
// or match nowhere. The three cases are tried in that order.
void TestGameBrowser::aNameNotInTheCategoryIsFoundAmongAllGames() {
    BrowserFixture f;
    f.preferences->SetHotGame(QStringLiteral("Spider"), 1);
    f.preferences->SetHotGame(QStringLiteral("Beetle"), 1);
    frmSelect window(f.context);
    window.ClickCategory(BrowserCategory::Hot);
    // Text that the category's games match narrows them, and the category stays.
    QTest::keyClicks(window.Filter(), QStringLiteral("spider"));
    QCOMPARE(window.CurrentCategory(), BrowserCategory::Hot);
    // The root and Spider remain; Beetle does not match.
    QCOMPARE(window.Model().NodeCount(), 2);
    // A name none of them holds is looked for among all games.
    window.Filter()->clear();
    QTest::keyClicks(window.Filter(), QStringLiteral("scorpion"));
    QCOMPARE(window.CurrentCategory(), BrowserCategory::All);
    QCOMPARE(window.ChosenGame(), QStringLiteral("Scorpion"));
    // Text that no game holds leaves the category as it was.
    window.Filter()->clear();
    // The search before has moved the browser to All, so Hot has to be selected again before the
    // last case.
    window.ClickCategory(BrowserCategory::Hot);
    QTest::keyClicks(window.Filter(), QStringLiteral("qq"));
    QCOMPARE(window.CurrentCategory(), BrowserCategory::Hot);
    QCOMPARE(window.Model().NodeCount(), 1);
}

// Escape must close the window the way Cancel does: a game was chosen, yet Chosen() stays empty,
// and the previews are ended once.
void TestGameBrowser::escapeCancels() {
    BrowserFixture f;
    frmSelect window(f.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Choose(window, QStringLiteral("Spider"));
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QVERIFY(!window.Chosen());
    QCOMPARE(f.finished, 1);
}

// ShowGameBrowser() does not return until the browser is done with, so a timer acts from inside
// its event loop. The file is remembered as the entry of the Save category, which makes it the
// chosen game as soon as the first browser opens.
void TestGameBrowser::aGameThatCannotStartBringsTheBrowserBack() {
    BrowserFixture f;
    f.preferences->SetMainKey(QStringLiteral("Save"));
    const QString file = QDir(f.dataFolders->SavedFolder()).filePath(QStringLiteral("Arena-5.qx0"));
    f.WriteGame(file, "Arena", 5, 0);
    f.preferences->SetSelectItem(QStringLiteral("Save"), file);
    // Each browser shown: the first plays a file that went bad after it was listed, the second
    // (brought back) is cancelled.
    QList<QPointer<frmSelect>> seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* browser = qobject_cast<frmSelect*>(widget);
            // Skips a browser not yet on screen or already dealt with. A QPointer becomes null
            // when its window is destroyed, so a second browser is seen as new even if it has the
            // address of the first.
            if (!browser || !browser->isVisible() || seen.contains(browser)) {
                continue;
            }
            // Noted before acting on it, so that the timer, should it fire again inside Play() or
            // Cancel(), does not handle the same browser twice.
            seen << browser;
            if (seen.size() == 1) {
                QVERIFY(browser->GameChosen());
                // The browser has read the good file by now. Damaging it here makes the failure
                // happen at the start of the game, not in the listing.
                f.WriteText(file, "damaged");
                browser->Play();
            } else {
                browser->Cancel();
            }
        }
    });
    poll.start();
    // Returns only once the second browser is cancelled by the timer.
    ShowGameBrowser(f.context, nullptr);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().first().startsWith(QStringLiteral("Silkrow cannot open the saved game")));
}

// Opens the dialog twice: with no game on the table it proposes Arena and the widest range used
// here, and with Scorpion in play and range index 1 it proposes Scorpion and a number up to 9.
void TestGameBrowser::numberChooserOpens() {
    BrowserFixture f;
    f.preferences->SetPlayer(2, QStringLiteral("Bob"));
    frmChoose first(f.context);
    QCOMPARE(first.windowTitle(), QStringLiteral("Select a Game Number"));
    QCOMPARE(first.GameChooser()->count(), 62);
    QCOMPARE(first.GameChooser()->currentText(), QStringLiteral("Arena"));
    QCOMPARE(first.PlayerChooser()->currentText(), QStringLiteral("Ann"));
    QCOMPARE(first.RangeLabel()->text(), QStringLiteral("0 and 999,999"));
    const QString preset = first.NumberBox()->text();
    QVERIFY(GameNumber::IsPlainDecimal(preset));
    QVERIFY(preset.toDouble() >= 1 && preset.toDouble() <= 999999);
    // The proposed number is fully selected, so that typing replaces it.
    QCOMPARE(first.NumberBox()->selectedText(), preset);

    QVERIFY(f.play.Play(QStringLiteral("Scorpion"), GameNumber::FromNumber(3)));
    f.preferences->SetRangeIndex(1);
    frmChoose second(f.context);
    QCOMPARE(second.GameChooser()->currentText(), QStringLiteral("Scorpion"));
    QCOMPARE(second.RangeLabel()->text(), QStringLiteral("0 and 9"));
    const double drawn = second.NumberBox()->text().toDouble();
    QVERIFY(drawn >= 1 && drawn <= 9);
}

// Both ends of the range are exclusive, so with 0 and 999,999 the largest whole number taken is
// 999998. Blanks around the number are dropped: " 42 " plays 42.
void TestGameBrowser::numberChooserAccepts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    QTest::newRow("a fraction") << "12.5"
                                << "12.5";
    QTest::newRow("one below the largest") << "999998"
                                           << "999998";
    QTest::newRow("blanks around") << " 42 "
                                   << "42";
}

void TestGameBrowser::numberChooserAccepts() {
    QFETCH(QString, typed);
    QFETCH(QString, number);
    BrowserFixture f;
    f.preferences->SetPlayer(2, QStringLiteral("Bob"));
    frmChoose window(f.context);
    window.GameChooser()->setCurrentIndex(window.GameChooser()->findText(QStringLiteral("Spider")));
    window.PlayerChooser()->setCurrentIndex(1);
    window.NumberBox()->setText(typed);
    // Found by its object name, so renaming cmdSelect in the dialog breaks this test; findChild
    // would return null.
    window.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(f.prompts.asked.isEmpty());
    QCOMPARE(f.play.GameName(), QStringLiteral("Spider"));
    // The number is kept as text, and Display() gives back "12.5" just as it was typed.
    QVERIFY(f.play.GameNo().IsText());
    QCOMPARE(f.play.GameNo().Display(), number);
    QCOMPARE(f.preferences->GetCurPlayer(), QStringLiteral("Bob"));
}

void TestGameBrowser::numberChooserRefuses_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("the largest") << "999999";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-4";
    QTest::newRow("words") << "twelve";
}

// A refused number brings one message, sets the box to 0 and starts no game. The dialog is not
// accepted, so the player can type another.
void TestGameBrowser::numberChooserRefuses() {
    QFETCH(QString, typed);
    BrowserFixture f;
    frmChoose window(f.context);
    window.NumberBox()->setText(typed);
    window.Select();
    QVERIFY(window.result() != QDialog::Accepted);
    QCOMPARE(f.prompts.Messages(),
             QStringList{QStringLiteral("Please enter a number between 0 and 999,999")});
    QCOMPARE(f.prompts.asked.first().icon, PromptIcon::Information);
    QCOMPARE(window.NumberBox()->text(), QStringLiteral("0"));
    QCOMPARE(f.play.Game_Status(), GameStatus::None);
}

// Supplies main() with the QApplication the widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGameBrowser)
#include "tst_gamebrowser.moc"
