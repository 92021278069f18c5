/*
 * Tests the help viewer, which keeps one small popup for a single game's rules and one main window
 * with the contents page and navigation. A file name with the popup window type leads to the
 * popup; without it, or with an id that is no game, the main window opens. Neither window exists
 * until something is shown in it, and CurrentGame() is 0 on the contents page. Links are tried by
 * emitting the browser's own signal, and window placement is tested as a plain calculation on
 * rectangles.
 */
#include "rules/Catalogue.h"
#include "table/help/HelpWindow.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace {

// The part after ">" picks the window: ShowTopic uses the popup for this name and the main window
// for the plain help file.
const QString kPopupFile = QStringLiteral("silkrow.chm>popup");

// The top-level help windows that are on screen.
QList<HelpWindow*> VisibleHelpWindows() {
    QList<HelpWindow*> windows;
    // Looks at the whole application, not at one viewer, so a window left open by an earlier test
    // would be counted too.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<HelpWindow*>(widget); help && help->isVisible()) {
            windows << help;
        }
    }
    return windows;
}

int GameLinks(const HelpWindow* window) {
    // The contents page has two such links for each game, so 62 games give 124.
    return window->Browser()->toHtml().count(QLatin1String("href=\"game:"));
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the other slots. Most tests then share the filled catalogue, but they make
    // their own viewers.
    void initTestCase() { m_data.RegisterCatalogue(); }
    void rulesOpenInASmallPopup();
    void popupIsReused();
    void contentsLinkToEveryGame();
    void mainWindowNavigates();
    void popupSendsContentsToTheMainWindow();
    void unknownTopicShowsContents_data();
    void unknownTopicShowsContents();
    void closeAllClosesEveryWindow();
    void closedWindowsComeBack();
    void catalogueCallsReachTheWindows();
    void windowsOpenOverTheWindowInUse_data();
    void windowsOpenOverTheWindowInUse();

private:
    cData m_data;
};

void TestHelpWindow::rulesOpenInASmallPopup() {
    QtHelpViewer viewer(m_data);
    viewer.ShowTopic(kPopupFile, 51);
    HelpWindow* popup = viewer.PopupWindow();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QVERIFY(!viewer.MainWindow());
    QCOMPARE(popup->WindowKind(), HelpWindow::Kind::Popup);
    QCOMPARE(popup->objectName(), QStringLiteral("frmHelpPopup"));
    QVERIFY(popup->windowTitle().startsWith(QLatin1String("Spider Rules")));
    QCOMPARE(popup->Browser()->CurrentGame(), 51);
    const QString text = popup->Browser()->toPlainText();
    QVERIFY(text.startsWith(QLatin1String("Spider")));
    QVERIFY(text.contains(QLatin1String("complete run")));
    // A popup is the small window: no navigation bar, smaller than the contents window.
    QVERIFY(!popup->findChild<QToolButton*>(QStringLiteral("cmdBack")));
    viewer.ShowDefaultTopic(m_data.HelpFile());
    QVERIFY(popup->width() < viewer.MainWindow()->width());
}

void TestHelpWindow::popupIsReused() {
    QtHelpViewer viewer(m_data);
    viewer.ShowTopic(kPopupFile, 51);
    HelpWindow* first = viewer.PopupWindow();
    viewer.ShowTopic(kPopupFile, 42);
    // The same pointer: the second topic replaces the page and title of the window that is already
    // there.
    QCOMPARE(viewer.PopupWindow(), first);
    QCOMPARE(VisibleHelpWindows().size(), 1);
    QCOMPARE(first->Browser()->CurrentGame(), 42);
    QVERIFY(first->Browser()->toPlainText().startsWith(QLatin1String("Scorpion")));
    QVERIFY(first->windowTitle().startsWith(QLatin1String("Scorpion Rules")));
}

void TestHelpWindow::contentsLinkToEveryGame() {
    QtHelpViewer viewer(m_data);
    viewer.ShowDefaultTopic(m_data.HelpFile());
    HelpWindow* main = viewer.MainWindow();
    QVERIFY(main && main->isVisible());
    QVERIFY(!viewer.PopupWindow());
    QCOMPARE(main->objectName(), QStringLiteral("frmHelp"));
    QCOMPARE(main->windowTitle(), QStringLiteral("Silkrow 5.0 Help"));
    QCOMPARE(main->Browser()->CurrentGame(), 0);
    QCOMPARE(GameLinks(main), 2 * m_data.TotalGames());
    const QString text = main->Browser()->toPlainText();
    for (int id = 1; id <= m_data.TotalGames(); ++id) {
        // Ids run from 1 with no gaps, and the failure message names the game that is missing from
        // the page.
        QVERIFY2(text.contains(m_data.GetGName(id)), qPrintable(m_data.GetGName(id)));
    }
}

void TestHelpWindow::mainWindowNavigates() {
    QtHelpViewer viewer(m_data);
    viewer.ShowDefaultTopic(m_data.HelpFile());
    HelpWindow* main = viewer.MainWindow();
    auto* back = main->findChild<QToolButton*>(QStringLiteral("cmdBack"));
    auto* forward = main->findChild<QToolButton*>(QStringLiteral("cmdForward"));
    auto* contents = main->findChild<QToolButton*>(QStringLiteral("cmdContents"));
    QVERIFY(back && forward && contents);
    QVERIFY(!back->isEnabled());

    // A click on a game's link, as the browser reports it.
    emit main->Browser()->anchorClicked(QUrl(QStringLiteral("game:43")));
    QCOMPARE(main->Browser()->CurrentGame(), 43);
    QVERIFY(main->Browser()->toPlainText().startsWith(QLatin1String("Scorpion Freecell")));
    QVERIFY(main->windowTitle().startsWith(QLatin1String("Scorpion Freecell Rules")));
    QVERIFY(back->isEnabled());

    // The history is now contents, then game 43: back lands on 0, and forward returns to 43.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(main->Browser()->CurrentGame(), 0);
    QVERIFY(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(main->Browser()->CurrentGame(), 43);

    // The page's own "All games" link and the Contents button both lead home.
    emit main->Browser()->anchorClicked(QUrl(QStringLiteral("game:contents")));
    QCOMPARE(main->Browser()->CurrentGame(), 0);
    emit main->Browser()->anchorClicked(QUrl(QStringLiteral("game:7")));
    QTest::mouseClick(contents, Qt::LeftButton);
    QCOMPARE(main->Browser()->CurrentGame(), 0);

    // Links of any other kind are not followed (and never handed to the desktop).
    emit main->Browser()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    emit main->Browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    // The two clicks above must leave both the address and the page as they were.
    QCOMPARE(main->Browser()->source(), QUrl(QStringLiteral("game:contents")));
    QCOMPARE(GameLinks(main), 2 * m_data.TotalGames());
}

void TestHelpWindow::popupSendsContentsToTheMainWindow() {
    QtHelpViewer viewer(m_data);
    viewer.ShowTopic(kPopupFile, 1);
    HelpWindow* popup = viewer.PopupWindow();
    // The link does not turn the popup's own page but opens the main window, which has not been
    // made before this.
    emit popup->Browser()->anchorClicked(QUrl(QStringLiteral("game:contents")));
    QVERIFY(viewer.MainWindow() && viewer.MainWindow()->isVisible());
    QCOMPARE(viewer.MainWindow()->Browser()->CurrentGame(), 0);
    // The popup keeps its game.
    QCOMPARE(popup->Browser()->CurrentGame(), 1);
    QCOMPARE(VisibleHelpWindows().size(), 2);
}

void TestHelpWindow::unknownTopicShowsContents_data() {
    QTest::addColumn<int>("topic");
    // Valid ids are 1 to 62, so the rows try both neighbours of that range and a negative number.
    QTest::newRow("no game (id 0)") << 0;
    QTest::newRow("past the last game") << 63;
    QTest::newRow("negative") << -5;
}

void TestHelpWindow::unknownTopicShowsContents() {
    QFETCH(int, topic);
    QtHelpViewer viewer(m_data);
    viewer.ShowTopic(kPopupFile, topic);
    QVERIFY(!viewer.PopupWindow());
    QVERIFY(viewer.MainWindow() && viewer.MainWindow()->isVisible());
    QCOMPARE(viewer.MainWindow()->Browser()->CurrentGame(), 0);
    QCOMPARE(GameLinks(viewer.MainWindow()), 2 * m_data.TotalGames());
}

void TestHelpWindow::closeAllClosesEveryWindow() {
    QtHelpViewer viewer(m_data);
    viewer.ShowTopic(kPopupFile, 51);
    viewer.ShowDefaultTopic(m_data.HelpFile());
    // Without the window type a topic opens in the main window, not in the popup.
    viewer.ShowTopic(m_data.HelpFile(), 42);
    QCOMPARE(viewer.MainWindow()->Browser()->CurrentGame(), 42);
    QCOMPARE(viewer.PopupWindow()->Browser()->CurrentGame(), 51);
    QCOMPARE(VisibleHelpWindows().size(), 2);

    viewer.CloseAll();
    QVERIFY(VisibleHelpWindows().isEmpty());
    viewer.CloseAll(); // nothing left to close
    QVERIFY(VisibleHelpWindows().isEmpty());
}

void TestHelpWindow::closedWindowsComeBack() {
    QtHelpViewer viewer(m_data);
    viewer.ShowTopic(kPopupFile, 51);
    viewer.PopupWindow()->close(); // the player closes it
    QVERIFY(VisibleHelpWindows().isEmpty());
    // The same call as before brings a popup back after the player closed it, now with the new
    // game.
    viewer.ShowTopic(kPopupFile, 22);
    QVERIFY(viewer.PopupWindow()->isVisible());
    QCOMPARE(viewer.PopupWindow()->Browser()->CurrentGame(), 22);
    // Escape on either window closes that one alone.
    viewer.ShowDefaultTopic(m_data.HelpFile());
    // Qt shortcuts work only in an active window, so the test waits for activation before it sends
    // Escape.
    QVERIFY(QTest::qWaitForWindowActive(viewer.MainWindow()));
    QTest::keyClick(viewer.MainWindow()->Browser(), Qt::Key_Escape);
    QCOMPARE(VisibleHelpWindows(), QList<HelpWindow*>({viewer.PopupWindow()}));
    viewer.PopupWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer.PopupWindow()));
    QTest::keyClick(viewer.PopupWindow()->Browser(), Qt::Key_Escape);
    QVERIFY(VisibleHelpWindows().isEmpty());
}

// The chain the Rules and Contents commands use: the catalogue names the file, window type and id.
void TestHelpWindow::catalogueCallsReachTheWindows() {
    // A catalogue of its own, because it gets connected to the local viewer and m_data is shared
    // with the other tests.
    cData data;
    data.RegisterCatalogue();
    QtHelpViewer viewer(data);
    data.SetOutside(&viewer, nullptr);
    data.ShowRules(QStringLiteral("Will o' the Wisp"));
    QVERIFY(viewer.PopupWindow() && viewer.PopupWindow()->isVisible());
    QCOMPARE(viewer.PopupWindow()->Browser()->CurrentGame(), 62);
    QVERIFY(viewer.PopupWindow()->Browser()->toPlainText().startsWith(QLatin1String("Will o' the Wisp")));
    data.ShowContents();
    QVERIFY(viewer.MainWindow() && viewer.MainWindow()->isVisible());
    QCOMPARE(viewer.MainWindow()->Browser()->CurrentGame(), 0);
    // The viewer is declared later and so destroyed first; this takes its pointer out of the
    // catalogue before that happens.
    data.SetOutside(nullptr, nullptr);
}

void TestHelpWindow::windowsOpenOverTheWindowInUse_data() {
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1280, 900);
    // Centre minus half the size: QRect puts the centre of 100 to 899 at 499 and of 100 to 699 at
    // 399, so x is 499 - 230 = 269 and y is 399 - 270 = 129.
    QTest::newRow("centred over the window") << QRect(100, 100, 800, 600) << screen << QRect(269, 129, 460, 540);
    // Centring would give x = 1139 - 230 = 909, but the last x that fits is 1280 - 460 = 820; y
    // would be -121 and is raised to 0.
    QTest::newRow("kept off the right edge") << QRect(1000, 0, 280, 300) << screen << QRect(820, 0, 460, 540);
    // Here y would be 849 - 270 = 579 and is limited to 900 - 540 = 360, while x would be 99 - 230
    // = -131 and becomes 0.
    QTest::newRow("kept off the bottom edge") << QRect(0, 800, 200, 100) << screen << QRect(0, 360, 460, 540);
    // A null rectangle stands for no window, and the screen takes its place: 639 - 230 = 409 and
    // 449 - 270 = 179.
    QTest::newRow("no window: middle of the screen") << QRect() << screen << QRect(409, 179, 460, 540);
    // The limits start at this screen's left edge, 1920, not at 0. The centre comes from the
    // window's height of 1024, not from the 984 available: 511 - 270 = 241.
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 984)
                                   << QRect(2329, 241, 460, 540);
    // 460 by 540 does not fit into 400 by 300, so the size itself is cut down to the available
    // area.
    QTest::newRow("small screen: shrunk") << QRect(0, 0, 400, 300) << QRect(0, 0, 400, 300) << QRect(0, 0, 400, 300);
}

void TestHelpWindow::windowsOpenOverTheWindowInUse() {
    QFETCH(QRect, over);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    // Works on rectangles alone, so the result does not depend on the screen the test runs on.
    QCOMPARE(HelpWindowPlace(QSize(460, 540), over, available), expected);
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
