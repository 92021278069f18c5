// The customization windows as the main window opens them: each from its command, and what they
// store shown on the open table at once and again by a window that starts afresh.
#include "SvgDeckMaker.h"
#include "TableFixture.h"
#include "custom/ui/frmAnimation.h"
#include "custom/ui/frmBackGround.h"
#include "custom/ui/frmCardDeck.h"
#include "custom/ui/frmOptions.h"
#include "session/AutoSaves.h"
#include "table/commands/CommandDispatcher.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

// Runs a command whose window is modal, handing the window to `act` once it is up.
QString RunCommand(TableFixture& f, const char* key, const std::function<void(QDialog*)>& act) {
    // Stays empty when the command opens no modal window, so a comparison against the expected
    // class and title then fails instead of hanging.
    QString shown;
    QTimer poll;
    // A modal window runs its own event loop inside DoAction, which does not return until the
    // window closes. A timer still fires in that nested loop, so it is the way in to reach the
    // window.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            // Stopped before `act` runs, so an event loop started from within `act` cannot make
            // this handler run `act` a second time.
            poll.stop();
            shown = QString::fromLatin1(dialog->metaObject()->className()) + QLatin1Char(' ') +
                    dialog->windowTitle();
            act(dialog);
            // `act` may close the window itself or leave it open. One left open is rejected here,
            // as otherwise DoAction would never return.
            if (dialog->isVisible()) {
                dialog->reject();
            }
        }
    });
    poll.start();
    // Blocks until the window is closed, so the references the timer's handler holds to `poll`,
    // `shown` and `act` stay valid for as long as it can fire.
    f.window->Dispatcher().DoAction(QLatin1String(key));
    return shown;
}

template <typename T> T* Child(QDialog* dialog, const char* name) {
    // Gives null when the dialog has no child of type T under that object name. Callers use the
    // result unchecked, so the names in the tests must follow the object names in the windows.
    return dialog->findChild<T*>(QLatin1String(name));
}

// Records the speed of every placement while the table plays them.
struct SpeedLog : EngineView {
    // Not owned. It must be set before the engine gets this view, because each override passes its
    // call on through it.
    EngineView* table = nullptr;
    QList<int> speeds;
    void CardIdentity(int picId, int face) override { table->CardIdentity(picId, face); }
    void FacesDone() override { table->FacesDone(); }
    void CardTurned(int picId, bool down) override { table->CardTurned(picId, down); }
    void CardPlaced(const CardMotion& motion) override {
        // Noted first, then passed on, so the real table still moves the card and its Animating()
        // can be checked after a drop.
        speeds << motion.speed;
        table->CardPlaced(motion);
    }
    void MarkerShown(int cell, int pile, int picture) override { table->MarkerShown(cell, pile, picture); }
    void MarkersDone() override { table->MarkersDone(); }
    void TableCleared() override { table->TableCleared(); }
};

// A tableau pile whose top card goes on another pile's top card in a Spider One Suit deal.
bool DropOneCard(TableFixture& f) {
    for (int from = 0; from < 10; ++from) {
        for (int onto = 0; onto < 10; ++onto) {
            const int top = f.engine.GetTop(Area::Home, from);
            // The card moved must be exactly one lower than the card it lands on: a top card with
            // Num 4 goes onto one with Num 5.
            if (from != onto && f.engine.Card(f.Top(onto)).Num() == f.engine.Card(f.Top(from)).Num() + 1) {
                // The qualified name picks the drag by pile and position. TableFixture's own Drag
                // takes points in the view and works through the mouse. The first fitting pair
                // decides the result; no other pair is tried if this drag fails.
                return f.SessionFixture::Drag(from, top, onto);
            }
        }
    }
    return false;
}

} // namespace

// Each test function builds its own TableFixture, and the data-driven one builds a new one for
// each row. Environment variables outlive a fixture, so the test that changes them has to put them
// back.
class TestCustomizeTable : public QObject {
    Q_OBJECT
private slots:
    void commandsOpenTheirWindows_data();
    void commandsOpenTheirWindows();
    void backgroundShowsAtOnceAndAtTheNextStart();
    void aDamagedPictureLeavesTheTableAsItWas();
    void deckGivesEveryCardItsBackAtOnce();
    void cardSpeedGovernsDropsAtOnce();
    void optionsShowOnTheOpenTable();
    void anInstalledSvgDeckGivesFacesAndBack();
};

void TestCustomizeTable::commandsOpenTheirWindows_data() {
    QTest::addColumn<QString>("key");
    // Holds what RunCommand returns: the class name, a space, then the window title. "frmSounds
    // Sounds" is class frmSounds with the title Sounds.
    QTest::addColumn<QString>("window");
    QTest::newRow("Background") << "Background"
                                << "frmBackGround Customize Background";
    QTest::newRow("Deck") << "Deck"
                          << "frmCardDeck Customize Card Deck";
    QTest::newRow("Sounds") << "Sounds"
                            << "frmSounds Sounds";
    QTest::newRow("Animation") << "Animation"
                               << "frmAnimation Animation";
    QTest::newRow("Options") << "Options"
                             << "frmOptions Options";
}

void TestCustomizeTable::commandsOpenTheirWindows() {
    QFETCH(QString, key);
    QFETCH(QString, window);
    TableFixture f;
    // Whatever was recorded while the fixture was set up is dropped, so the comparison below
    // proves that the command plays one sound event, named after its key.
    f.sounds.events.clear();
    // The empty action leaves closing to RunCommand. The temporary byte array lives until the
    // whole comparison is done, so the pointer into it stays valid during the call.
    QCOMPARE(RunCommand(f, key.toLatin1().constData(), [](QDialog*) {}), window);
    QCOMPARE(f.sounds.events, QStringList{key});
}

void TestCustomizeTable::backgroundShowsAtOnceAndAtTheNextStart() {
    TableFixture f;
    const QColor third = f.pictures.SchemeColor(3);
    RunCommand(f, "Background", [](QDialog* dialog) {
        Child<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(1);
        // List rows count from 0 and SchemeColor from 1, so row 2 is the colour read above as
        // number 3.
        Child<QListWidget>(dialog, "lstColor")->setCurrentRow(2);
        Child<QCheckBox>(dialog, "chkFade")->setChecked(false);
        Child<QPushButton>(dialog, "cmdApply")->click();
        // Cancel after Apply only closes the window: the checks below expect the applied colour to
        // remain.
        Child<QPushButton>(dialog, "cmdCancel")->click();
    });
    QCOMPARE(f.Table().Background().GetKind(), TableBackground::Kind::Plain);
    QCOMPARE(f.Table().Background().TopColor(), third);

    RunCommand(f, "Background", [](QDialog* dialog) {
        Child<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(3);
        // One slider is moved, and it must reach the green part of the bottom colour alone: 77
        // gives QColor(128, 77, 0).
        Child<QSlider>(dialog, "sldColor4")->setValue(77);
        Child<QComboBox>(dialog, "cboTimer")->setCurrentIndex(1);
        Child<QPushButton>(dialog, "cmdOK")->click();
    });
    QCOMPARE(f.Table().Background().GetKind(), TableBackground::Kind::Gradient);
    QCOMPARE(f.Table().Background().BottomColor(), QColor(128, 77, 0));
    QTimer* timer = f.window->findChild<QTimer*>(QStringLiteral("tmrWallPaper"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 5000);

    // A window started afresh over the same settings paints the same.
    f.window.reset();
    // The new window borrows the fixture's services and, declared after the fixture, is destroyed
    // before them. The old window is gone by now, so what the new one shows can come only from
    // what was stored.
    frmMain next(TableServices{f.data, f.games, f.engine, f.play, *f.settings, *f.preferences, *f.dataFolders,
                               *f.func, f.pictures, f.random, nullptr, &f.prompts, nullptr, f.recent.get(),
                               nullptr});
    next.InitApplication();
    QCOMPARE(next.Table()->Background().GetKind(), TableBackground::Kind::Gradient);
    QCOMPARE(next.Table()->Background().TopColor(), QColor(0, 128, 0));
    QCOMPARE(next.Table()->Background().BottomColor(), QColor(128, 77, 0));
}

void TestCustomizeTable::aDamagedPictureLeavesTheTableAsItWas() {
    TableFixture f;
    f.preferences->SetBackIndex(1);
    f.preferences->SetFadeIndex(0);
    f.preferences->SetColorIndex(2);
    // Puts a known plain background on the table, to compare with after the picture fails to load.
    f.window->ApplyBackground();
    const QColor shown = f.Table().Background().TopColor();
    // A picture that was fine when chosen and has been damaged since.
    const QString path = f.Path(QStringLiteral("photo.bmp"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path));
    // The file has to be a readable picture at this point. It is overwritten only after it has
    // been added and chosen, and ApplyBackground is not called in between.
    QVERIFY(f.func->AddtoLIST(0, path));
    f.preferences->SetCustImageFile(path);
    f.preferences->SetBackIndex(4);
    QFile file(path);
    // WriteOnly truncates the file, so nothing of the picture is left. It is closed before the
    // background is applied, so that the new bytes are on disk.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("damaged");
    file.close();

    f.prompts.asked.clear();
    f.window->ApplyBackground();
    QCOMPARE(f.Table().Background().TopColor(), shown);
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().constFirst().contains(QStringLiteral("photo.bmp")));
    // Applying the same damaged picture again must not repeat the message: the count stays at 1.
    f.window->ApplyBackground();
    QCOMPARE(f.prompts.Messages().size(), 1);
}

void TestCustomizeTable::deckGivesEveryCardItsBackAtOnce() {
    TableFixture f;
    f.Start("Spider", 7);
    int chosen = 0;
    RunCommand(f, "Deck", [&chosen](QDialog* dialog) {
        auto* tree = Child<QTreeWidget>(dialog, "tvDeck");
        QTreeWidgetItem* group = tree->topLevelItem(0)->child(0);
        tree->setCurrentItem(group->child(group->childCount() - 1));
        // Read before OK closes the window. The cast relies on the "Deck" command opening a
        // frmCardDeck, which commandsOpenTheirWindows checks.
        chosen = static_cast<frmCardDeck*>(dialog)->CurrentDeck();
        Child<QPushButton>(dialog, "cmdOK")->click();
    });
    QVERIFY(chosen != 7);
    QCOMPARE(f.preferences->GetDeckIndex(), int16_t(chosen));
    // The images are compared pixel by pixel, so the expected back is drawn at the table's card
    // size and at the pixel ratio of a card already shown. Another size or ratio would fail even
    // for the right deck.
    const QImage back =
        f.pictures.DeckBack(chosen, f.Table().CardSize(), f.Item(0)->ShownPicture().devicePixelRatio())
            .toImage();
    int faceDown = 0;
    for (int i = 0; i < f.Table().CardCount(); ++i) {
        KavCard* card = f.Item(i);
        if (card->FaceMode() == 1) {
            ++faceDown;
            QCOMPARE(card->ShownPicture().toImage(), back);
        }
    }
    // Keeps the loop from passing without having compared anything.
    QVERIFY(faceDown > 40);
    // A card turned face down later shows it too.
    KavCard* open = f.Item(f.Top(0));
    open->SetFaceMode(1);
    QCOMPARE(open->ShownPicture().toImage(), back);

    // Cancel changes nothing.
    RunCommand(f, "Deck", [](QDialog* dialog) {
        auto* tree = Child<QTreeWidget>(dialog, "tvDeck");
        // Taken from another group than the deck chosen above, so a Cancel that stored the
        // selection would be noticed.
        tree->setCurrentItem(tree->topLevelItem(0)->child(1)->child(0));
        Child<QPushButton>(dialog, "cmdCancel")->click();
    });
    QCOMPARE(f.preferences->GetDeckIndex(), int16_t(chosen));
    QCOMPARE(open->ShownPicture().toImage(), back);
}

void TestCustomizeTable::cardSpeedGovernsDropsAtOnce() {
    TableFixture f;
    SpeedLog log;
    log.table = &f.Table();
    // The stored speed is 50 minus the slider position. Position 50 stores 0, and the drop must
    // not animate; position 20 stores 30, and it must.
    for (const int position : {50, 20}) {
        RunCommand(f, "Animation", [position](QDialog* dialog) {
            Child<QSlider>(dialog, "sldCardSpeed")->setValue(position);
            Child<QPushButton>(dialog, "cmdOK")->click();
        });
        QCOMPARE(f.preferences->GetCardSpeed(), int16_t(50 - position));
        bool dropped = false;
        // Deals games 1 to 39 until one offers a drop. The window stays out of this loop, as one
        // setting serves all the deals.
        for (double number = 1; number < 40 && !dropped; ++number) {
            f.Start("Spider One Suit", number);
            f.engine.SetView(&log);
            // From the second deal on, the log is already the engine's view while Start deals, so
            // those placements are thrown away and the first entry left is the dropped card's.
            log.speeds.clear();
            dropped = DropOneCard(f);
        }
        QVERIFY(dropped);
        QCOMPARE(log.speeds.constFirst(), 50 - position);
        QCOMPARE(f.Table().Animating(), position != 50);
        f.Table().CompleteAnimations();
        // Gives the engine its usual view back before the next round, and before `log` goes out of
        // scope.
        f.engine.SetView(&f.motions);
    }
}

void TestCustomizeTable::optionsShowOnTheOpenTable() {
    TableFixture f;
    f.Start("Spider", 3);
    QAction* score = f.window->findChild<QAction*>(QStringLiteral("mScore"));
    QVERIFY(score->isVisible());
    // Shares the window's preferences, so the switch clicked in the Options window governs it too.
    AutoSaves autoSaves(f.data, *f.dataFolders, *f.preferences, f.play, &f.prompts);
    f.window->resize(700, 500);
    // Delivers the resize, so the scale read next belongs to the 700 by 500 window. It has to be
    // below 1/15, the fixed table's scale, or the two settings of the fit could not be told apart.
    QCoreApplication::processEvents();
    const double fitted = f.window->View()->transform().m11();
    QVERIFY(fitted < 1.0 / 15);
    RunCommand(f, "Options", [&](QDialog* dialog) {
        Child<QCheckBox>(dialog, "chkShowScore")->click();
        // The status item goes while the dialog is still open.
        QVERIFY(!score->isVisible());
        // So does the table's fit to the window, both ways.
        Child<QCheckBox>(dialog, "chkFitTable")->click();
        QCOMPARE(f.window->View()->transform().m11(), 1.0 / 15);
        Child<QCheckBox>(dialog, "chkFitTable")->click();
        QCOMPARE(f.window->View()->transform().m11(), fitted);
        Child<QCheckBox>(dialog, "chkEnableInc")->click();
        auto* range = Child<QComboBox>(dialog, "cboRange");
        range->setCurrentIndex(0);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand.
        emit range->activated(0);
        Child<QPushButton>(dialog, "cmdClose")->click();
    });
    QVERIFY(score->text().isEmpty());
    // The first range entry keeps random game numbers between 1 and 9.
    for (int draw = 0; draw < 20; ++draw) {
        const double number = f.play.RandomGameNo().Value();
        QVERIFY2(number >= 1 && number <= 9, qPrintable(QString::number(number)));
    }
    // The automatic save of an unfinished game follows its switch.
    autoSaves.AutoSaveGame(false);
    QVERIFY(autoSaves.LastSaved().isEmpty());
    // This second click turns the switch on again. Nothing here closes the window with a button,
    // so RunCommand rejects it, and the change must hold all the same.
    RunCommand(f, "Options", [](QDialog* dialog) { Child<QCheckBox>(dialog, "chkEnableInc")->click(); });
    autoSaves.AutoSaveGame(false);
    QVERIFY(QFileInfo::exists(autoSaves.LastSaved()));
}

void TestCustomizeTable::anInstalledSvgDeckGivesFacesAndBack() {
    TableFixture f;
    // The machine's shared data folders are the test's own.
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // Set before the deck window opens, so decks installed on the machine running the test cannot
    // add to the entries it lists.
    qputenv("XDG_DATA_DIRS", f.Path(QStringLiteral("share")).toUtf8());
    qputenv("XDG_DATA_HOME", f.Path(QStringLiteral("home-share")).toUtf8());
    const QString folder = f.Path(QStringLiteral("share/carddecks/svg-plain"));
    QVERIFY(SvgDeckMaker::Write(folder, QStringLiteral("Plain")));
    // The third argument names the card left out, the same one the message must mention further
    // down.
    QVERIFY(SvgDeckMaker::Write(f.Path(QStringLiteral("share/carddecks/svg-short")), QStringLiteral("Short"),
                                QStringLiteral("1_club")));
    f.Start("Spider", 11);

    // A failed comparison in here leaves the inner function only. The failure is recorded, but the
    // test goes on with the next step.
    const auto choose = [&f](const QString& name, bool expectUsable) {
        RunCommand(f, "Deck", [&](QDialog* dialog) {
            auto* tree = Child<QTreeWidget>(dialog, "tvDeck");
            const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(found.size(), 1);
            QCOMPARE(found.constFirst()->parent()->text(0), QStringLiteral("Installed Decks"));
            tree->setCurrentItem(found.constFirst());
            QCOMPARE(Child<QPushButton>(dialog, "cmdOK")->isEnabled(), expectUsable);
            // Clicking a disabled button does nothing, so for the unusable deck the window stays
            // open until RunCommand rejects it.
            Child<QPushButton>(dialog, "cmdOK")->click();
        });
    };
    // A deck that lacks a card is told and cannot be taken.
    choose(QStringLiteral("Short"), false);
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().constFirst().contains(QStringLiteral("it lacks the card \"1_club\"")));
    QCOMPARE(f.preferences->GetSvgDeck(), QString());

    choose(QStringLiteral("Plain"), true);
    QCOMPARE(f.preferences->GetSvgDeck(), folder);
    const auto middle = [](const KavCard* card) {
        const QImage image = card->ShownPicture().toImage();
        return QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    int faceDown = 0;
    int faceUp = 0;
    for (int i = 0; i < f.Table().CardCount(); ++i) {
        KavCard* card = f.Item(i);
        if (!card->isVisible()) {
            continue;
        }
        if (card->FaceMode() == 1) {
            ++faceDown;
            QCOMPARE(middle(card), SvgDeckMaker::BackColor());
        } else {
            ++faceUp;
            // Cards are numbered suit by suit from 1: Suit 0 with Num 0 gives 1, and Suit 3 with
            // Num 12 gives 3 * 13 + 12 + 1 = 52.
            QCOMPARE(middle(card), SvgDeckMaker::FaceColor(card->Suit() * 13 + card->Num() + 1));
        }
    }
    // Both kinds must have been seen, or one of the two colour checks would have proved nothing.
    QVERIFY(faceDown > 0 && faceUp > 0);

    // A deck of the program's own brings its own faces back.
    RunCommand(f, "Deck", [](QDialog* dialog) {
        auto* tree = Child<QTreeWidget>(dialog, "tvDeck");
        tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
        Child<QPushButton>(dialog, "cmdOK")->click();
    });
    QCOMPARE(f.preferences->GetSvgDeck(), QString());
    QCOMPARE(f.pictures.SvgDeckFile(), QString());
    KavCard* open = f.Item(f.Top(0));
    // The same number formula as in the loop, now expected not to match, which shows that the face
    // is drawn anew and not just the back.
    QVERIFY(middle(open) != SvgDeckMaker::FaceColor(open->Suit() * 13 + open->Num() + 1));
    qputenv("XDG_DATA_DIRS", dataDirs);
    qputenv("XDG_DATA_HOME", dataHome);
}

// Creates the QApplication the widgets need and runs the slots. The moc include after it is needed
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestCustomizeTable)
#include "tst_customizetable.moc"
