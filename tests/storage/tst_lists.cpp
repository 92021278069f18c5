/*
 * Checks the two kinds of numbered lists kept in the settings and the submenus built from them.
 * Recent lists put the newest entry first and drop the oldest when full, while plain lists fill
 * the lowest free slot and refuse when full. Both have ten slots, stored under the keys 1 to 10 of
 * a section per list. The menu tests fill the lists, attach recording menus with SetMenus and
 * build them, then compare captions, keys, codes and tags. Entries that name files need a real
 * file to be shown, so those tests create some in the temporary home.
 */
#include "RecordingMenuIcons.h"
#include "StorageFixture.h"

#include <QFile>
#include <QTest>

namespace {

// Reads the ten slots straight from the settings, past the list functions. "absent" stands for a
// slot that was never written, which an empty text, left by removing or clearing, does not.
QStringList Slots(StorageFixture& f, const QString& section) {
    QStringList texts;
    for (int slot = 1; slot <= 10; ++slot) {
        texts.append(f.settings->GetSettingText(section, QString::number(slot), QStringLiteral("absent")));
    }
    return texts;
}

// Eleven texts as GetMRU gives them: the count, then the ten slots.
QStringList Mru(const QStringList& entries) {
    QStringList expected{QString::number(entries.size())};
    expected += entries;
    // Unused slots are empty texts. One entry "a" gives "1", "a" and nine empty texts, eleven in
    // all.
    while (expected.size() < 11) {
        expected.append(QString());
    }
    return expected;
}

// An empty file is enough, since the menus only need it to exist.
QString MakeFile(StorageFixture& f, const QString& name) {
    const QString path = f.Path(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// In this order the submenus show list 1 (saved), list 2 (opened) and list 0 (played), with the
// codes 200, 201 and 202.
const QStringList kRecentItems{QStringLiteral("mFile(12)"), QStringLiteral("mFile(13)"),
                               QStringLiteral("mFile(14)")};
constexpr int kGameImage = 17;

} // namespace

class TestLists : public QObject {
    Q_OBJECT
private slots:
    void newestFirst();
    void longEntriesAreShortenedInTheMenu_data();
    void longEntriesAreShortenedInTheMenu();
    void anEntryAlreadyThereStays();
    void eleventhDropsTheOldest();
    void emptyEntryIsNotAdded();
    void clearEmptiesAllSlots();
    void listsKeepToTheirSections();
    void plainListFillsTheLowestHole();
    void fullPlainListRefuses();
    void removeAndExistsIgnoreCase();
    void emptySubmenusSayNone();
    void submenusShowTheirLists();
    void missingFilesAreSkippedButKept();
    void addRecentRebuildsTheMenus();
};

// The numbered functions of func and the named lists of recent reach the same stored entries:
// RecentList::Played is list 0.
void TestLists::newestFirst() {
    StorageFixture f;
    QCOMPARE(f.func->GetMRU(0), Mru({}));
    for (const char* game : {"Spider - 1", "Scorpion - 22", "Beetle - 333"}) {
        f.func->AddtoMRU(0, QLatin1String(game));
    }
    QCOMPARE(f.func->GetMRU(0), Mru({QStringLiteral("Beetle - 333"), QStringLiteral("Scorpion - 22"),
                                     QStringLiteral("Spider - 1")}));
    QCOMPARE(f.func->GetMRUCount(0), 3);
    QCOMPARE(f.recent->GetRecent(RecentList::Played), f.func->GetMRU(0));
    QCOMPARE(f.recent->GetRecentCount(RecentList::Played), 3);
}

void TestLists::anEntryAlreadyThereStays() {
    StorageFixture f;
    QStringList entries;
    for (int i = 1; i <= 10; ++i) {
        f.func->AddtoMRU(1, QStringLiteral("game%1").arg(i));
        // Prepending mirrors what the list does, so entries holds the expected order with the
        // newest first.
        entries.prepend(QStringLiteral("game%1").arg(i));
    }
    // Even the oldest, in slot 10, keeps its place.
    f.func->AddtoMRU(1, QStringLiteral("game1"));
    // Adding a known entry changes nothing: it is neither moved to the front nor stored twice.
    f.func->AddtoMRU(1, QStringLiteral("game5"));
    QCOMPARE(f.func->GetMRU(1), Mru(entries));

    // Another case is another entry.
    f.func->AddtoMRU(1, QStringLiteral("GAME5"));
    entries.prepend(QStringLiteral("GAME5"));
    // GAME5 goes to the front of a full list, so the oldest entry, game1, falls off the end.
    entries.removeLast();
    QCOMPARE(f.func->GetMRU(1), Mru(entries));
}

void TestLists::eleventhDropsTheOldest() {
    StorageFixture f;
    for (int i = 1; i <= 11; ++i) {
        f.func->AddtoMRU(2, QStringLiteral("f%1").arg(i));
    }
    const QStringList mru = f.func->GetMRU(2);
    QCOMPARE(mru.first(), QStringLiteral("10"));
    // Index 0 holds the count, so index 1 is slot 1. After eleven entries f11 is in slot 1 and f2
    // in slot 10.
    QCOMPARE(mru[1], QStringLiteral("f11"));
    QCOMPARE(mru[10], QStringLiteral("f2"));
    QVERIFY(!mru.contains(QStringLiteral("f1")));
}

void TestLists::emptyEntryIsNotAdded() {
    StorageFixture f;
    // The list is filled first, so an empty entry wrongly let in would push "10" out of slot 1.
    for (int i = 1; i <= 10; ++i) {
        f.func->AddtoMRU(0, QString::number(i));
    }
    f.func->AddtoMRU(0, QString());
    QCOMPARE(f.func->GetMRUCount(0), 10);
    QCOMPARE(f.func->GetMRU(0)[1], QStringLiteral("10"));
}

void TestLists::clearEmptiesAllSlots() {
    StorageFixture f;
    f.func->AddtoMRU(0, QStringLiteral("Spider - 1"));
    f.func->AddtoMRU(0, QStringLiteral("Spider - 2"));
    f.recent->ClearRecent(RecentList::Played);
    QCOMPARE(f.func->GetMRUCount(0), 0);
    // Clearing writes an empty text to all ten slots, also to those that never held an entry;
    // otherwise they would read "absent".
    QCOMPARE(Slots(f, QStringLiteral("MRU0")), QStringList(10, QString()));
}

void TestLists::listsKeepToTheirSections() {
    StorageFixture f;
    f.func->AddtoMRU(0, QStringLiteral("played"));
    f.func->AddtoMRU(1, QStringLiteral("saved"));
    QVERIFY(f.func->AddtoLIST(0, QStringLiteral("picture")));
    QCOMPARE(f.settings->GetSettingText(QStringLiteral("MRU0"), QStringLiteral("1"), QString()),
             QStringLiteral("played"));
    QCOMPARE(f.settings->GetSettingText(QStringLiteral("MRU1"), QStringLiteral("1"), QString()),
             QStringLiteral("saved"));
    QCOMPARE(f.settings->GetSettingText(QStringLiteral("LIST0"), QStringLiteral("1"), QString()),
             QStringLiteral("picture"));
    QCOMPARE(f.func->GetMRUCount(2), 0);
    // Unlike GetMRU, GetLIST does not pad its result: it gives the count and then just the
    // entries.
    QCOMPARE(f.func->GetLIST(0), QStringList({QStringLiteral("1"), QStringLiteral("picture")}));
    QCOMPARE(f.func->GetMRU_Max(), 10);
    QCOMPARE(f.func->GetLIST_Max(), 10);
}

void TestLists::plainListFillsTheLowestHole() {
    StorageFixture f;
    for (const char* name : {"a", "b", "c", "d"}) {
        QVERIFY(f.func->AddtoLIST(0, QLatin1String(name)));
    }
    // An entry already in the list is refused, and the result says so.
    QVERIFY(!f.func->AddtoLIST(0, QStringLiteral("b")));
    f.func->RemoveListItem(0, QStringLiteral("C"));
    f.func->RemoveListItem(0, QStringLiteral("A"));
    // The result skips the holes, although b and d are still in slots 2 and 4.
    QCOMPARE(f.func->GetLIST(0),
             QStringList({QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("d")}));
    // With slots 1 and 3 free, e goes to 1 and f to 3. Only g takes a new one, slot 5.
    QVERIFY(f.func->AddtoLIST(0, QStringLiteral("e")));
    QVERIFY(f.func->AddtoLIST(0, QStringLiteral("f")));
    QVERIFY(f.func->AddtoLIST(0, QStringLiteral("g")));
    QStringList expected{QStringLiteral("e"), QStringLiteral("b"), QStringLiteral("f"), QStringLiteral("d"),
                         QStringLiteral("g")};
    expected += QStringList(5, QStringLiteral("absent")); // never written: empty slots
    QCOMPARE(Slots(f, QStringLiteral("LIST0")), expected);
}

void TestLists::fullPlainListRefuses() {
    StorageFixture f;
    for (int i = 1; i <= 10; ++i) {
        QVERIFY(f.func->AddtoLIST(0, QStringLiteral("p%1").arg(i)));
    }
    const QStringList before = Slots(f, QStringLiteral("LIST0"));
    // A full plain list drops nothing to make room, unlike a recent list.
    QVERIFY(!f.func->AddtoLIST(0, QStringLiteral("p11")));
    QCOMPARE(Slots(f, QStringLiteral("LIST0")), before);

    f.func->RemoveListItem(0, QStringLiteral("p3"));
    // The entry takes over the freed slot 3 instead of going to the end.
    QVERIFY(f.func->AddtoLIST(0, QStringLiteral("p11")));
    QCOMPARE(f.settings->GetSettingText(QStringLiteral("LIST0"), QStringLiteral("3"), QString()),
             QStringLiteral("p11"));
}

void TestLists::removeAndExistsIgnoreCase() {
    StorageFixture f;
    // "PIC.BMP" is accepted beside "Pic.bmp": adding tells the two apart by case, while looking up
    // and removing do not.
    for (const char* name : {"x", "Pic.bmp", "y", "y2", "PIC.BMP"}) {
        QVERIFY(f.func->AddtoLIST(0, QLatin1String(name)));
    }
    QVERIFY(f.func->IsExists(0, QStringLiteral("pic.BMP")));
    // The whole text has to match, not just its beginning.
    QVERIFY(!f.func->IsExists(0, QStringLiteral("pic")));
    // An empty text is not found, even though five slots hold nothing.
    QVERIFY(!f.func->IsExists(0, QString()));
    // Only the first match goes.
    f.func->RemoveListItem(0, QStringLiteral("pic.bmp"));
    // The removed entry leaves an empty text in slot 2, and the entries after it keep their slots.
    QCOMPARE(Slots(f, QStringLiteral("LIST0")).mid(0, 5),
             QStringList({QStringLiteral("x"), QString(), QStringLiteral("y"), QStringLiteral("y2"),
                          QStringLiteral("PIC.BMP")}));
    // Found through "PIC.BMP", the second of the two spellings.
    QVERIFY(f.func->IsExists(0, QStringLiteral("Pic.bmp")));
    f.func->RemoveListItem(0, QStringLiteral("nothing"));
    QCOMPARE(f.func->GetLIST(0).first(), QStringLiteral("4"));
}

void TestLists::emptySubmenusSayNone() {
    StorageFixture f;
    RecordingMenuIcons menus(kRecentItems);
    f.recent->SetMenus(&menus, kGameImage);
    f.recent->BuildRecentMenus();
    // Keys have to be unique across the menus, so the placeholder's key is the code of its submenu
    // followed by "None".
    const QList<std::pair<QString, QString>> expected{
        {QStringLiteral("mFile(12)"), QStringLiteral("200None")},
        {QStringLiteral("mFile(13)"), QStringLiteral("201None")},
        {QStringLiteral("mFile(14)"), QStringLiteral("202None")}};
    for (const auto& [item, key] : expected) {
        const auto children = menus.Children(item);
        QCOMPARE(children.size(), 1);
        QCOMPARE(children.first().caption, QStringLiteral("None"));
        QCOMPARE(children.first().key, key);
        // The code is 0 rather than that of the submenu, so choosing "None" opens nothing.
        QCOMPARE(children.first().code, 0);
        QCOMPARE(children.first().image, kNoMenuImage);
    }
    QCOMPARE(menus.items.size(), 3);
}

void TestLists::submenusShowTheirLists() {
    StorageFixture f;
    const QString saved = MakeFile(f, QStringLiteral("saved.qx0"));
    const QString opened1 = MakeFile(f, QStringLiteral("opened1.qx1"));
    const QString opened2 = MakeFile(f, QStringLiteral("opened2.qx0"));
    f.func->AddtoMRU(0, QStringLiteral("Spider - 1234"));
    f.func->AddtoMRU(0, QStringLiteral("Beetle - 7"));
    f.func->AddtoMRU(1, saved);
    f.func->AddtoMRU(2, opened1);
    // Added after opened1, so it must come first in the submenu.
    f.func->AddtoMRU(2, opened2);

    RecordingMenuIcons menus(kRecentItems);
    f.recent->SetMenus(&menus, kGameImage);
    f.recent->BuildRecentMenus();

    // Checks one submenu item by item. The key is the code followed by the entry, as in "202Beetle
    // - 7", while the tag holds the entry alone and can also be found through the key.
    const auto check = [&menus](const QString& item, int32_t code, const QStringList& entries) {
        const auto children = menus.Children(item);
        QCOMPARE(children.size(), entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(children[i].caption, entries[i]);
            QCOMPARE(children[i].key, QString::number(code) + entries[i]);
            QCOMPARE(children[i].code, code);
            QCOMPARE(children[i].image, kGameImage);
            QCOMPARE(children[i].tag, entries[i]);
            QCOMPARE(menus.ItemTag(QString::number(code) + entries[i]), entries[i]);
        }
    };
    check(QStringLiteral("mFile(12)"), 200, {saved});
    check(QStringLiteral("mFile(13)"), 201, {opened2, opened1});
    // Played games are shown without a look at the disk: no file has these names.
    check(QStringLiteral("mFile(14)"), 202, {QStringLiteral("Beetle - 7"), QStringLiteral("Spider - 1234")});
}

// Both shortened captions come to 80 characters. With folders it is 66 from the front, one
// ellipsis and the 13 of "/Spider-5.qx0"; with the long name it is 3, then 36, the ellipsis, 36
// and the 4 of the extension.
void TestLists::longEntriesAreShortenedInTheMenu_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    const QString folders =
        QStringLiteral("/home/player/") + QString(60, QLatin1Char('d')) + QLatin1Char('/');
    QTest::newRow("short, whole") << QStringLiteral("/home/p/Spider-5.qx0")
                                  << QStringLiteral("/home/p/Spider-5.qx0");
    QTest::newRow("long folders give way") << folders + QStringLiteral("Spider-5.qx0")
                                           << folders.left(66) + QStringLiteral("\u2026/Spider-5.qx0");
    QTest::newRow("a long name keeps its ends")
        << QStringLiteral("/g/") + QString(100, QLatin1Char('n')) + QStringLiteral(".qx0")
        << QStringLiteral("/g/") + QString(36, QLatin1Char('n')) + QStringLiteral("\u2026") +
               QString(36, QLatin1Char('n')) + QStringLiteral(".qx0");
}

// The item shows the shortened text; its key and tag keep the whole entry, which is what opens.
void TestLists::longEntriesAreShortenedInTheMenu() {
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QCOMPARE(RecentCaption(entry), caption);
    QVERIFY(caption.size() <= kRecentCaptionLength);
    StorageFixture f;
    // List 0 is used because its entries need no file, so these invented paths still get an item.
    f.func->AddtoMRU(0, entry);
    RecordingMenuIcons menus(kRecentItems);
    f.recent->SetMenus(&menus, kGameImage);
    f.recent->BuildRecentMenus();
    const auto item = menus.Children(QStringLiteral("mFile(14)")).first();
    QCOMPARE(item.caption, caption);
    QCOMPARE(item.tag, entry);
    QCOMPARE(item.key, QStringLiteral("202") + entry);
}

void TestLists::missingFilesAreSkippedButKept() {
    StorageFixture f;
    const QString kept = MakeFile(f, QStringLiteral("kept.qx0"));
    // Only the path is made here; the file itself is created near the end of the test.
    const QString gone = f.Path(QStringLiteral("gone.qx0"));
    f.func->AddtoMRU(1, kept);
    f.func->AddtoMRU(1, gone);
    f.func->AddtoMRU(2, gone);

    RecordingMenuIcons menus(kRecentItems);
    f.recent->SetMenus(&menus, kGameImage);
    f.recent->BuildRecentMenus();
    const auto saved = menus.Children(QStringLiteral("mFile(12)"));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().caption, kept);
    // The count and both entries are unchanged, so building the menus does not tidy the stored
    // list.
    QCOMPARE(f.func->GetMRU(1).mid(0, 3), QStringList({QStringLiteral("2"), gone, kept}));

    // A submenu whose files have all gone says "None", and the list still holds them.
    const auto opened = menus.Children(QStringLiteral("mFile(13)"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().key, QStringLiteral("201None"));
    QCOMPARE(f.func->GetMRUCount(2), 1);

    // The file comes back: so does its item.
    MakeFile(f, QStringLiteral("gone.qx0"));
    // Refreshing looks at the disk again, so an entry skipped earlier can return without being
    // added anew.
    f.recent->RefreshRecentMenus();
    // The same file is in lists 1 and 2, so its return shows in both submenus.
    QCOMPARE(menus.Children(QStringLiteral("mFile(12)")).size(), 2);
    QCOMPARE(menus.Children(QStringLiteral("mFile(13)")).first().key, QStringLiteral("201") + gone);
}

void TestLists::addRecentRebuildsTheMenus() {
    StorageFixture f;
    // Without menus only the list changes.
    f.recent->AddRecent(RecentList::Played, QStringLiteral("Spider - 1"));
    QCOMPARE(f.func->GetMRUCount(0), 1);

    RecordingMenuIcons menus(kRecentItems);
    f.recent->SetMenus(&menus, kGameImage);
    f.recent->BuildRecentMenus();
    f.recent->AddRecent(RecentList::Played, QStringLiteral("Scorpion - 2"));
    // The rebuild empties the three submenus before filling them, also the two whose lists did not
    // change. Without that, old items would stay beside the new ones.
    QCOMPARE(menus.removedChildrenOf, kRecentItems);
    const auto played = menus.Children(QStringLiteral("mFile(14)"));
    QCOMPARE(played.size(), 2);
    QCOMPARE(played.first().caption, QStringLiteral("Scorpion - 2"));
    QCOMPARE(menus.items.size(), 4); // two played games and "None" in the two file menus

    // Clearing a list, then refreshing, brings its placeholder back.
    f.recent->ClearRecent(RecentList::Played);
    f.recent->RefreshRecentMenus();
    QCOMPARE(menus.Children(QStringLiteral("mFile(14)")).first().key, QStringLiteral("202None"));
    // One placeholder in each of the three submenus, with nothing left of the two played games.
    QCOMPARE(menus.items.size(), 3);
}

QTEST_GUILESS_MAIN(TestLists)
#include "tst_lists.moc"
