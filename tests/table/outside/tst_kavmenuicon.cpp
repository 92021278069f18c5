/*
 * Builds a small main window with real menus and checks how KavMenuIcon ties string keys, numeric
 * ids and QAction objects together. Each test creates its Window first and the KavMenuIcon second,
 * so the icons object is destroyed while the menus still exist. After Attach, a test looks up a
 * parent id by object name, adds items under it, and then addresses them by key. Results are read
 * from both sides, through the class and from the menus themselves. Removed actions are deleted
 * later, so tests that check for deletion deliver the pending delete events by hand.
 */
#include "table/outside/KavMenuIcon.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// One solid colour per image means a single pixel is enough to tell which entry of the image list
// an action received.
QIcon Swatch(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A window with the menus the program names: File with its Open item and the recent-files
// submenu "mFile(12)" (holding a built-in Clear item), and the Favorites menu "mFavMain".
struct Window {
    // The window owns the menu bar, and through it the menus and actions. The raw pointers below
    // only refer to them and must not be used after the window has deleted the object behind them.
    QMainWindow main;
    QMenu* file = nullptr;
    QMenu* recent = nullptr;
    QMenu* favorites = nullptr;
    QAction* open = nullptr;
    QAction* clear = nullptr;
    QAction* addFavorite = nullptr;

    Window() {
        file = main.menuBar()->addMenu(QStringLiteral("&File"));
        open = file->addAction(QStringLiteral("&Open Game"));
        open->setObjectName(QStringLiteral("mFile(1)"));
        recent = file->addMenu(QStringLiteral("Recently Saved"));
        // Here the name sits on the submenu's action, while the Favorites menu below carries it on
        // the QMenu itself. Lookups have to find both forms, and both resolve to the menu's
        // action.
        recent->menuAction()->setObjectName(QStringLiteral("mFile(12)"));
        // This action gets no object name. It stands for an item the window put there itself: it
        // must survive RemoveChildren and never cause an ItemClick.
        clear = recent->addAction(QStringLiteral("Clear"));
        favorites = main.menuBar()->addMenu(QStringLiteral("F&avorites"));
        favorites->setObjectName(QStringLiteral("mFavMain"));
        addFavorite = favorites->addAction(QStringLiteral("&Add to Favorites"));
        addFavorite->setObjectName(QStringLiteral("mFav(1)"));
    }
};

// Returns the raw action texts in menu order, so a doubled ampersand shows up as it is stored and
// a wrong position fails the comparison.
QStringList Texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts.append(action->text());
    }
    return texts;
}

} // namespace

class TestKavMenuIcon : public QObject {
    Q_OBJECT
private slots:
    void builtInItemsByName();
    void addedItemsKeepTheirValues();
    void addsThatWouldBeAmbiguousAreRefused();
    void foldersAndRemoval();
    void clicksAreReportedById();
    void enabledCaptionAndIconOfBuiltInItems();
    void itemsTheWindowDeletesAreForgotten();
    void rebuildingFromInsideAClick();
};

void TestKavMenuIcon::builtInItemsByName() {
    Window w;
    KavMenuIcon icons;
    // Id 0 means "no such item". Before Attach there is no window to search, so even a name that
    // exists in the menus gives 0.
    QCOMPARE(icons.ItemId(QStringLiteral("mFile(1)")), 0);
    icons.Attach(&w.main);

    const int open = icons.ItemId(QStringLiteral("mFile(1)"));
    const int recent = icons.ItemId(QStringLiteral("mFile(12)"));
    const int favorites = icons.ItemId(QStringLiteral("mFavMain"));
    QVERIFY(open > 0 && recent > 0 && favorites > 0);
    QCOMPARE(QSet<int>({open, recent, favorites}).size(), 3);
    // Asking again must return the same id, because callers hold on to ids such as a parent and
    // use them in later calls.
    QCOMPARE(icons.ItemId(QStringLiteral("mFile(12)")), recent);
    QCOMPARE(icons.ItemKey(recent), QStringLiteral("mFile(12)"));
    QCOMPARE(icons.ItemKey(favorites), QStringLiteral("mFavMain"));
    QCOMPARE(icons.Action(open), w.open);
    QCOMPARE(icons.Action(favorites), w.favorites->menuAction());

    QCOMPARE(icons.ItemId(QStringLiteral("mNothing(3)")), 0);
    QCOMPARE(icons.ItemId(QString()), 0);
    // Neither 0 nor an id that was not handed out has a key. The answer is an empty string, which
    // ItemId in turn maps back to 0.
    QVERIFY(icons.ItemKey(0).isEmpty());
    QVERIFY(icons.ItemKey(4711).isEmpty());
    QCOMPARE(icons.ItemCode(QStringLiteral("mFile(1)")), 0);
    QCOMPARE(icons.ItemCaption(QStringLiteral("mFile(1)")), QStringLiteral("&Open Game"));
}

void TestKavMenuIcon::addedItemsKeepTheirValues() {
    Window w;
    KavMenuIcon icons;
    icons.SetImageList({Swatch(Qt::red), Swatch(Qt::blue)});
    icons.Attach(&w.main);
    const int parent = icons.ItemId(QStringLiteral("mFile(12)"));

    // The second path contains an ampersand, which a menu would otherwise swallow as a shortcut
    // marker. It proves that captions of added items are escaped.
    const QStringList paths{QStringLiteral("C:/Games/Spider - 1.qx0"),
                            QStringLiteral("D:/Saved/Black & White.qx0"), QStringLiteral("E:/x.qx0")};
    QList<int> ids;
    for (const QString& path : paths) {
        // The arguments are caption, key, code, parent id and image index. The key puts the code
        // in front of the path, so it differs from the bare path that is stored as caption and
        // tag.
        const int id = icons.AddItem(path, QStringLiteral("200") + path, 200, parent, 1);
        QVERIFY(id > 0);
        icons.SetItemTag(QStringLiteral("200") + path, path);
        ids.append(id);
    }
    QCOMPARE(QSet<int>(ids.begin(), ids.end()).size(), 3);

    // In the submenu in the order added, after what the window put there itself.
    QCOMPARE(Texts(w.recent), QStringList({QStringLiteral("Clear"), paths[0],
                                           QStringLiteral("D:/Saved/Black && White.qx0"), paths[2]}));
    // Goes from id to key and back to the id, then reads every value through the key, so two items
    // that shared an entry would be noticed.
    for (int i = 0; i < 3; ++i) {
        const QString key = icons.ItemKey(ids[i]);
        QCOMPARE(key, QStringLiteral("200") + paths[i]);
        QCOMPARE(icons.ItemId(key), ids[i]);
        QCOMPARE(icons.ItemCode(key), 200);
        QCOMPARE(icons.ItemTag(key), paths[i]);
        QCOMPARE(icons.ItemCaption(key), paths[i]);
        QVERIFY(!icons.Action(ids[i])->icon().isNull());
    }

    icons.SetItemCaption(icons.ItemKey(ids[1]), QStringLiteral("Rock & Roll"));
    QCOMPARE(icons.ItemCaption(icons.ItemKey(ids[1])), QStringLiteral("Rock & Roll"));
    // Only the text on the action is doubled to "Rock && Roll". ItemCaption gives back the single
    // ampersand that was set, so a caption can be read and set again without growing.
    QCOMPARE(icons.Action(ids[1])->text(), QStringLiteral("Rock && Roll"));

    // A placeholder: no icon, code 0.
    const int none = icons.AddItem(QStringLiteral("None"), QStringLiteral("201None"), 0,
                                   icons.ItemId(QStringLiteral("mFavMain")), -1);
    QVERIFY(none > 0);
    QCOMPARE(icons.ItemCode(QStringLiteral("201None")), 0);
    QVERIFY(icons.Action(none)->icon().isNull());
    QVERIFY(icons.ItemTag(QStringLiteral("201None")).isEmpty());
}

void TestKavMenuIcon::addsThatWouldBeAmbiguousAreRefused() {
    Window w;
    KavMenuIcon icons;
    // Without an attached window no parent id can be valid, so the add is refused with 0 whatever
    // the other arguments are.
    const int beforeAttach = icons.AddItem(QStringLiteral("x"), QStringLiteral("k"), 1, 1, 0);
    QCOMPARE(beforeAttach, 0);
    icons.Attach(&w.main);
    const int parent = icons.ItemId(QStringLiteral("mFavMain"));
    QVERIFY(icons.AddItem(QStringLiteral("One"), QStringLiteral("k1"), 400, parent, 0) > 0);
    // Counted after "k1" went in. The four refused adds below must leave no stray action behind,
    // so the count has to stay the same.
    const int countBefore = int(w.favorites->actions().size());

    QCOMPARE(icons.AddItem(QStringLiteral("Again"), QStringLiteral("k1"), 400, parent, 0), 0);
    QCOMPARE(icons.AddItem(QStringLiteral("Built-in name"), QStringLiteral("mFile(1)"), 400, parent, 0), 0);
    QCOMPARE(icons.AddItem(QStringLiteral("No key"), QString(), 400, parent, 0), 0);
    QCOMPARE(icons.AddItem(QStringLiteral("No parent"), QStringLiteral("k2"), 400, 9999, 0), 0);
    QCOMPARE(int(w.favorites->actions().size()), countBefore);
    // The refused second "k1" must not overwrite the first one's caption either.
    QCOMPARE(icons.ItemCaption(QStringLiteral("k1")), QStringLiteral("One"));
}

void TestKavMenuIcon::foldersAndRemoval() {
    Window w;
    KavMenuIcon icons;
    icons.Attach(&w.main);
    const int root = icons.ItemId(QStringLiteral("mFavMain"));

    // The folder is added like any other item, with code 0. Using its id as the parent of further
    // items is what gives its action a submenu.
    const int folder = icons.AddItem(QStringLiteral("Weekend"), QStringLiteral("F:/Fav/Weekend"), 0, root, 0);
    const int a =
        icons.AddItem(QStringLiteral("Spider 1"), QStringLiteral("F:/Fav/Weekend/Spider 1"), 400, folder, 0);
    const int b =
        icons.AddItem(QStringLiteral("Spider 2"), QStringLiteral("F:/Fav/Weekend/Spider 2"), 400, folder, 0);
    const int loose =
        icons.AddItem(QStringLiteral("Arena 5"), QStringLiteral("F:/Fav/Arena 5"), 400, root, 0);
    QVERIFY(folder > 0 && a > 0 && b > 0 && loose > 0);
    // QPointer turns null when its object is deleted, so the end of the test can observe the
    // deletion without touching freed memory.
    const QPointer<QAction> folderAction = icons.Action(folder);
    const QPointer<QMenu> sub = folderAction->menu();
    QVERIFY(sub != nullptr);
    QCOMPARE(Texts(sub), QStringList({QStringLiteral("Spider 1"), QStringLiteral("Spider 2")}));

    // Removing a folder takes what is in it.
    icons.RemoveItem(QStringLiteral("F:/Fav/Weekend"));
    QCOMPARE(icons.ItemId(QStringLiteral("F:/Fav/Weekend")), 0);
    QCOMPARE(icons.ItemId(QStringLiteral("F:/Fav/Weekend/Spider 1")), 0);
    // The ids of the contents die with the folder, not just their keys.
    QVERIFY(icons.ItemKey(b).isEmpty());
    QCOMPARE(Texts(w.favorites),
             QStringList({QStringLiteral("&Add to Favorites"), QStringLiteral("Arena 5")}));

    // Built-in items are never removed, neither one by one nor with the children of their menu.
    icons.RemoveItem(QStringLiteral("mFav(1)"));
    icons.RemoveChildren(QStringLiteral("mFavMain"));
    QCOMPARE(Texts(w.favorites), QStringList({QStringLiteral("&Add to Favorites")}));
    QCOMPARE(icons.ItemId(QStringLiteral("F:/Fav/Arena 5")), 0);

    // The recent lists are cleared through the name of their submenu.
    const int recent = icons.ItemId(QStringLiteral("mFile(12)"));
    icons.AddItem(QStringLiteral("g"), QStringLiteral("200g"), 200, recent, 0);
    icons.RemoveChildren(icons.ItemKey(icons.ItemId(QStringLiteral("mFile(12)"))));
    QCOMPARE(Texts(w.recent), QStringList({QStringLiteral("Clear")}));
    // A key freed by removal can be used again.
    QVERIFY(icons.AddItem(QStringLiteral("g"), QStringLiteral("200g"), 200, recent, 0) > 0);

    // What was removed is deleted once the event loop runs again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(folderAction.isNull());
    QVERIFY(sub.isNull());
}

void TestKavMenuIcon::clicksAreReportedById() {
    Window w;
    KavMenuIcon icons;
    icons.Attach(&w.main);
    // The spy records only what is emitted after its creation, so it has to exist before the first
    // trigger.
    QSignalSpy clicks(&icons, &KavMenuIcon::ItemClick);
    const int parent = icons.ItemId(QStringLiteral("mFile(12)"));
    const int first =
        icons.AddItem(QStringLiteral("Spider - 17"), QStringLiteral("202Spider - 17"), 202, parent, 0);
    const int second =
        icons.AddItem(QStringLiteral("Arena - 4"), QStringLiteral("202Arena - 4"), 202, parent, 0);
    icons.SetItemTag(QStringLiteral("202Arena - 4"), QStringLiteral("Arena - 4"));

    // The second item is triggered first, so a report in the order of adding would be caught. Of
    // the four triggers only two are reported, because the window's own Open and Clear items stay
    // silent.
    icons.Action(second)->trigger();
    icons.Action(first)->trigger();
    w.open->trigger();
    w.clear->trigger();
    QCOMPARE(clicks.size(), 2);
    const int reported = clicks.at(0).at(0).toInt();
    QCOMPARE(reported, second);
    const QString key = icons.ItemKey(reported);
    QCOMPARE(icons.ItemCode(key), 202);
    QCOMPARE(icons.ItemTag(key), QStringLiteral("Arena - 4"));
    QCOMPARE(clicks.at(1).at(0).toInt(), first);

    // A disabled item reports nothing.
    icons.SetItemEnabled(QStringLiteral("202Spider - 17"), false);
    QVERIFY(!icons.Action(first)->isEnabled());
    icons.Action(first)->trigger();
    QCOMPARE(clicks.size(), 2);
    // Enabling the item again and getting a third report shows that it was only silenced, not
    // disconnected.
    icons.SetItemEnabled(QStringLiteral("202Spider - 17"), true);
    icons.Action(first)->trigger();
    QCOMPARE(clicks.size(), 3);
}

void TestKavMenuIcon::enabledCaptionAndIconOfBuiltInItems() {
    Window w;
    KavMenuIcon icons;
    icons.SetImageList({Swatch(Qt::red), Swatch(Qt::green)});
    icons.Attach(&w.main);

    // Image indexes start at 0, so 1 picks green from the two swatches. Index 7 lies past the end
    // of the list and removes the icon instead of keeping the old one.
    icons.SetItemIcon(QStringLiteral("mFile(1)"), 1);
    QVERIFY(!w.open->icon().isNull());
    QCOMPARE(w.open->icon().pixmap(16, 16).toImage().pixel(8, 8), QColor(Qt::green).rgb());
    icons.SetItemIcon(QStringLiteral("mFile(1)"), 7);
    QVERIFY(w.open->icon().isNull());

    icons.SetItemEnabled(QStringLiteral("mFile(1)"), false);
    QVERIFY(!w.open->isEnabled());
    // On a built-in item the caption is stored as given, so "&Open" keeps its shortcut marker.
    // Added items have their ampersands doubled instead.
    icons.SetItemCaption(QStringLiteral("mFile(1)"), QStringLiteral("&Open"));
    QCOMPARE(w.open->text(), QStringLiteral("&Open"));
    icons.SetItemTag(QStringLiteral("mFile(1)"), QStringLiteral("Open"));
    QCOMPARE(icons.ItemTag(QStringLiteral("mFile(1)")), QStringLiteral("Open"));

    // Unknown names are ignored.
    icons.SetItemIcon(QStringLiteral("mFile(99)"), 0);
    icons.SetItemEnabled(QStringLiteral("mFile(99)"), false);
    icons.SetItemCaption(QStringLiteral("mFile(99)"), QStringLiteral("x"));
    QVERIFY(icons.ItemCaption(QStringLiteral("mFile(99)")).isEmpty());
}

void TestKavMenuIcon::itemsTheWindowDeletesAreForgotten() {
    Window w;
    KavMenuIcon icons;
    icons.Attach(&w.main);
    const int parent = icons.ItemId(QStringLiteral("mFile(12)"));
    const int id = icons.AddItem(QStringLiteral("a"), QStringLiteral("200a"), 200, parent, 0);
    QVERIFY(id > 0);
    // Clearing a QMenu deletes the actions it owns, without KavMenuIcon being asked. Key and id
    // must both stop resolving, and the key must be free for a new item.
    w.recent->clear();
    QCOMPARE(icons.ItemId(QStringLiteral("200a")), 0);
    QCOMPARE(icons.Action(id), nullptr);
    icons.RemoveChildren(QStringLiteral("mFile(12)"));
    QVERIFY(icons.AddItem(QStringLiteral("a"), QStringLiteral("200a"), 200, parent, 0) > 0);

    // A built-in item that goes away is looked for afresh.
    delete w.open;
    w.open = nullptr;
    QCOMPARE(icons.ItemId(QStringLiteral("mFile(1)")), 0);
    auto* replacement = w.file->addAction(QStringLiteral("Open again"));
    replacement->setObjectName(QStringLiteral("mFile(1)"));
    // The replacement was created after Attach, so a name that is not known has to be searched for
    // in the live menus and not in a list taken at attach time.
    const int again = icons.ItemId(QStringLiteral("mFile(1)"));
    QVERIFY(again > 0);
    QCOMPARE(icons.Action(again), replacement);
}

void TestKavMenuIcon::rebuildingFromInsideAClick() {
    Window w;
    KavMenuIcon icons;
    icons.Attach(&w.main);
    const int parent = icons.ItemId(QStringLiteral("mFile(12)"));
    const int id = icons.AddItem(QStringLiteral("a"), QStringLiteral("200a"), 200, parent, 0);
    // Playing a recent game rebuilds the recent menus while the click is still being delivered.
    int handled = 0;
    // A failed QCOMPARE in here leaves only the lambda, before the counter is raised, so the check
    // of handled below also catches a handler that stopped early.
    connect(&icons, &KavMenuIcon::ItemClick, this, [&](int clicked) {
        QCOMPARE(icons.ItemCode(icons.ItemKey(clicked)), 200);
        // This removes the very action whose trigger is still on the call stack. Deleting it at
        // once would destroy the sender in the middle of its signal, so the deletion has to wait.
        // Code and key are read before this point because the id no longer resolves afterwards.
        icons.RemoveChildren(QStringLiteral("mFile(12)"));
        icons.AddItem(QStringLiteral("b"), QStringLiteral("200b"), 200, parent, 0);
        ++handled;
    });
    QPointer<QAction> clicked = icons.Action(id);
    clicked->trigger();
    QCOMPARE(handled, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(clicked.isNull());
    QCOMPARE(Texts(w.recent), QStringList({QStringLiteral("Clear"), QStringLiteral("b")}));
}

// Supplies a main function with a QApplication, which the menus and pixmaps need before any of
// them is created.
QTEST_MAIN(TestKavMenuIcon)
#include "tst_kavmenuicon.moc"
