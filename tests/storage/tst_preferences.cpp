/*
 * Checks the typed getters and setters of Preferences against the settings store beneath them. Two
 * tables pair a section, name and default with a getter and setter, so that one loop can check the
 * defaults and another the round trip through the store. The other tests take the settings whose
 * reading depends on more than the stored value: the counts of a picture library, files on disk,
 * the list of the player's pictures, or the program folder. Setters store values that the getters
 * may later replace by a fallback, so many checks write first and then look at the reading.
 */
#include "FakePictureLibrary.h"
#include "StorageFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

namespace {

using NumberGet = std::function<int16_t(Preferences&)>;
using NumberSet = std::function<bool(Preferences&, int16_t)>;

// One row of the number table. Section and name address the store directly, bypassing the
// accessors, and the name also labels a failed check. The char pointers refer to string literals,
// which live as long as the program.
struct NumberSetting {
    const char* section;
    const char* name;
    int16_t defaultValue;
    // A std::function takes a member function pointer as well as a lambda; with the former, the
    // Preferences argument becomes the object it is called on.
    NumberGet get;
    NumberSet set;
};

// One value of the main window's place, read and written with the others.
NumberSetting WindowField(const char* name, int16_t Preferences::WindowPlace::*field, int16_t defaultValue) {
    // The member pointer is captured by value, so the lambdas stay usable after this function has
    // returned.
    return {"Window", name, defaultValue, [field](Preferences& p) { return p.GetWindowPlace().*field; },
            [field](Preferences& p, int16_t v) {
                // The place is written as a whole, so the current one is read first and a single
                // field changed. Starting from an empty place would overwrite the other four
                // fields.
                Preferences::WindowPlace place = p.GetWindowPlace();
                place.*field = v;
                return p.SetWindowPlace(place);
            }};
}

// Every number setting with a fixed name, with its default.
const QList<NumberSetting>& NumberSettings() {
    // Built once, on the first call, and shared by reference afterwards. A new setting needs only
    // a row here to be covered by both loops. Hot games and toolbar buttons take their name as an
    // argument, so one sample name of each appears.
    static const QList<NumberSetting> settings{
        {"Options", "GameSave", 1, &Preferences::GetGameSave, &Preferences::SetGameSave},
        {"Options", "EnableInc", 1, &Preferences::GetEnableInc, &Preferences::SetEnableInc},
        {"Options", "EnableFin", 1, &Preferences::GetEnableFin, &Preferences::SetEnableFin},
        {"Options", "ShowTime", 1, &Preferences::GetShowTime, &Preferences::SetShowTime},
        {"Options", "ShowScore", 1, &Preferences::GetShowScore, &Preferences::SetShowScore},
        {"Options", "ShowMoves", 1, &Preferences::GetShowMoves, &Preferences::SetShowMoves},
        {"Options", "ShowCardsLeft", 1, &Preferences::GetShowCardsLeft, &Preferences::SetShowCardsLeft},
        {"Options", "RangeIndex", 6, &Preferences::GetRangeIndex, &Preferences::SetRangeIndex},
        {"Options", "ShowToolbar", 1, &Preferences::GetShowToolbar, &Preferences::SetShowToolbar},
        {"Options", "AutoPlay", 1, &Preferences::GetAutoPlay, &Preferences::SetAutoPlay},
        {"Options", "FitTable", 1, &Preferences::GetFitTable, &Preferences::SetFitTable},
        {"Options", "ShowSplash", 1, &Preferences::GetShowSplash, &Preferences::SetShowSplash},
        {"Options", "WinnableOnly", 0, &Preferences::GetWinnableOnly, &Preferences::SetWinnableOnly},
        WindowField("Left", &Preferences::WindowPlace::left, 0),
        WindowField("Top", &Preferences::WindowPlace::top, 0),
        WindowField("Width", &Preferences::WindowPlace::width, 0),
        WindowField("Height", &Preferences::WindowPlace::height, 0),
        WindowField("Maximized", &Preferences::WindowPlace::maximized, 1),
        {"General", "UnFin", 0, &Preferences::GetUnFin, &Preferences::SetUnFin},
        {"BackGround", "BackIndex", 1, &Preferences::GetBackIndex, &Preferences::SetBackIndex},
        {"BackGround", "TextureIndex", 1, &Preferences::GetTextureIndex, &Preferences::SetTextureIndex},
        {"BackGround", "ColorIndex", 7, &Preferences::GetColorIndex, &Preferences::SetColorIndex},
        {"BackGround", "ImageIndex", 1, &Preferences::GetImageIndex, &Preferences::SetImageIndex},
        {"BackGround", "FadeIndex", 1, &Preferences::GetFadeIndex, &Preferences::SetFadeIndex},
        {"BackGround", "EnableTile", 1, &Preferences::GetEnableTile, &Preferences::SetEnableTile},
        {"BackGround", "WPTimerValue", 4, &Preferences::GetWPTimerValue, &Preferences::SetWPTimerValue},
        {"BackGround", "DeckIndex", 7, &Preferences::GetDeckIndex, &Preferences::SetDeckIndex},
        {"Animation", "CardSpeed", 5, &Preferences::GetCardSpeed, &Preferences::SetCardSpeed},
        {"Animation", "UndoSpeed", 5, &Preferences::GetUndoSpeed, &Preferences::SetUndoSpeed},
        {"Animation", "UndoallSpeed", 2, &Preferences::GetUndoallSpeed, &Preferences::SetUndoallSpeed},
        {"Animation", "ReplaySpeed", 7, &Preferences::GetReplaySpeed, &Preferences::SetReplaySpeed},
        {"Finish", "AddtoFav", 0, &Preferences::GetAddtoFav, &Preferences::SetAddtoFav},
        {"Finish", "SaveFile", 0, &Preferences::GetSaveFile, &Preferences::SetSaveFile},
        {"Tools", "AutoSaveTab", 0, &Preferences::GetAutoSaveTab, &Preferences::SetAutoSaveTab},
        {"HotGames", "Spider", 0, [](Preferences& p) { return p.IsHotGame(QStringLiteral("Spider")); },
         [](Preferences& p, int16_t v) {
             return p.SetHotGame(QStringLiteral("Spider"), v);
         }},
        {"Toolbar", "Hint", 0, [](Preferences& p) { return p.GetToolbarButton(QStringLiteral("Hint"), 0); },
         [](Preferences& p, int16_t v) {
             // The fallback of a toolbar button comes from the caller, so the default 0 in this
             // row is simply the argument its getter passes.
             return p.SetToolbarButton(QStringLiteral("Hint"), v);
         }},
    };
    return settings;
}

using TextGet = std::function<QString(Preferences&)>;
using TextSet = std::function<bool(Preferences&, const QString&)>;

// The text counterpart of NumberSetting, used by the same two loops.
struct TextSetting {
    const char* section;
    const char* name;
    QString defaultValue;
    TextGet get;
    TextSet set;
};

// The text settings whose reading takes no file into account.
const QList<TextSetting>& TextSettings() {
    // Players 1 and 20 are the ends of the accepted range; 0 and 21 are refused, as the players
    // test shows. MainKey is the one row with a default that isn't empty, so it alone can show
    // that a stored empty text is not replaced by the default.
    static const QList<TextSetting> settings{
        {"General", "LastGName", QString(), &Preferences::GetLastGName, &Preferences::SetLastGName},
        {"Players", "CurPlayer", QString(), &Preferences::GetCurPlayer, &Preferences::SetCurPlayer},
        {"Players", "1", QString(), [](Preferences& p) { return p.GetPlayer(1); },
         [](Preferences& p, const QString& v) {
             return p.SetPlayer(1, v);
         }},
        {"Players", "20", QString(), [](Preferences& p) { return p.GetPlayer(20); },
         [](Preferences& p, const QString& v) {
             return p.SetPlayer(20, v);
         }},
        {"Select", "MainKey", QStringLiteral("All"), &Preferences::GetMainKey, &Preferences::SetMainKey},
        {"Select", "rPlay", QString(),
         [](Preferences& p) { return p.GetSelectItem(QStringLiteral("rPlay")); },
         [](Preferences& p, const QString& v) {
             return p.SetSelectItem(QStringLiteral("rPlay"), v);
         }},
        {"Sounds", "Pause", QString(), [](Preferences& p) { return p.GetSoundFile(QStringLiteral("Pause")); },
         [](Preferences& p, const QString& v) {
             // Pause fits this table because it has no default sound. A tag such as Start defaults
             // to a path in the program folder, which is known only once a fixture exists.
             return p.SetSoundFile(QStringLiteral("Pause"), v);
         }},
    };
    return settings;
}

// One byte is enough, as the tests using these files depend on their existence and not on valid
// picture or scheme content. A failed QVERIFY leaves only this helper; the calling test carries
// on.
void WriteFile(const QString& path) {
    // Opening a QFile for writing doesn't create missing parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void defaultsOnAnEmptyStore();
    void eachSettingHasItsSectionAndName();
    void validityRules_data();
    void validityRules();
    void noLibraryKeepsOnlyLowerBounds();
    void fileSettings();
    void players();
    void sounds();
};

void TestPreferences::defaultsOnAnEmptyStore() {
    StorageFixture f;
    FakePictureLibrary library;
    library.schemes = 20; // the default colour 7 must be within the count
    f.preferences->SetPictureLibrary(&library);
    f.dataFolders->SetPictureLibrary(&library);
    Preferences& p = *f.preferences;
    for (const NumberSetting& s : NumberSettings()) {
        // The message names the setting, since the line alone can't tell which row failed. The
        // first failure ends the test, leaving later rows unchecked.
        QVERIFY2(s.get(p) == s.defaultValue, s.name);
    }
    for (const TextSetting& s : TextSettings()) {
        QVERIFY2(s.get(p) == s.defaultValue, s.name);
    }
    QCOMPARE(p.PlayerCount(), 0);
    // Together with the Hint row, which reads 0 for a fallback of 0, this shows that an unset
    // button returns what the caller passed.
    QCOMPARE(p.GetToolbarButton(QStringLiteral("New"), 1), 1);
    QCOMPARE(p.GetSchemeFile(), f.Path(QStringLiteral("AppData/Kav Technologies/Silkrow 5.0/Color Schemes/"
                                                      "Default Color Scheme")));
    const QString custom = f.Path(QStringLiteral("Documents/My Games/Silkrow 5.0/CustomImage.bmp"));
    // Both picture settings fall back to the same file.
    QCOMPARE(p.GetCustImageFile(), custom);
    QCOMPARE(p.GetImageFolderFile(), custom);
    QCOMPARE(p.GetCustImageInitDir(), f.Path(QStringLiteral("Documents")));

    // Reading wrote no setting.
    QVERIFY(!QFileInfo::exists(f.SettingsFile()));
    QVERIFY(f.prompts.asked.isEmpty());
}

void TestPreferences::eachSettingHasItsSectionAndName() {
    StorageFixture f;
    Preferences& p = *f.preferences;
    for (const NumberSetting& s : NumberSettings()) {
        // No default in the table is 3, so a setter that stored nothing can't pass by accident.
        // The value also lies above the lower bounds of the index settings, so their getters
        // return it unchanged.
        QVERIFY2(s.set(p, 3), s.name);
        // Read past the getter to prove the section and name. If the value had been stored
        // elsewhere, the fallback -99 would come back; a wrong name shared by getter and setter
        // would otherwise go unnoticed.
        QVERIFY2(f.settings->GetSettingNumber(QLatin1String(s.section), QLatin1String(s.name), -99) == 3,
                 s.name);
        QVERIFY2(s.get(p) == 3, s.name);
    }
    for (const TextSetting& s : TextSettings()) {
        // The value contains the setting's name, for example "v-MainKey", so a setter writing to
        // another row's place is noticed.
        const QString value = QStringLiteral("v-") + QLatin1String(s.name);
        QVERIFY2(s.set(p, value), s.name);
        QVERIFY2(f.settings->GetSettingText(QLatin1String(s.section), QLatin1String(s.name), QString()) ==
                     value,
                 s.name);
        QVERIFY2(s.get(p) == value, s.name);
        // An empty stored text reads as empty, whatever the default.
        QVERIFY2(s.set(p, QString()) && s.get(p).isEmpty(), s.name);
    }
}

// Qt Test runs validityRules once for each row. The column names and types must match the QFETCH
// lines there.
void TestPreferences::validityRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stored");
    // The columns are int because the literals below are streamed as int; the test narrows them
    // when storing.
    QTest::addColumn<int>("read");
    // textures 10, schemes 8, pictures 5, decks 12
    QTest::newRow("texture 0") << "TextureIndex" << 0 << 1;
    QTest::newRow("texture -3") << "TextureIndex" << -3 << 1;
    QTest::newRow("texture at count") << "TextureIndex" << 10 << 10;
    QTest::newRow("texture above") << "TextureIndex" << 11 << 1;
    // A colour outside 1 to the count reads as 1, not as its default 7: with 8 schemes, 9 gives 1.
    QTest::newRow("colour 0") << "ColorIndex" << 0 << 1;
    QTest::newRow("colour at count") << "ColorIndex" << 8 << 8;
    QTest::newRow("colour above") << "ColorIndex" << 9 << 1;
    // Pictures differ from textures and colours in that 0 is a valid reading; only negative
    // numbers and those above the count become 1.
    QTest::newRow("picture 0 stays") << "ImageIndex" << 0 << 0;
    QTest::newRow("picture -1") << "ImageIndex" << -1 << 1;
    QTest::newRow("picture at count") << "ImageIndex" << 5 << 5;
    QTest::newRow("picture above") << "ImageIndex" << 6 << 1;
    // Decks fall back to their default 7 rather than to 1: with 12 decks, both 0 and 13 read as 7.
    QTest::newRow("deck 0") << "DeckIndex" << 0 << 7;
    QTest::newRow("deck -1") << "DeckIndex" << -1 << 7;
    QTest::newRow("deck at count") << "DeckIndex" << 12 << 12;
    QTest::newRow("deck above") << "DeckIndex" << 13 << 7;
}

void TestPreferences::validityRules() {
    QFETCH(QString, name);
    QFETCH(int, stored);
    QFETCH(int, read);
    StorageFixture f;
    FakePictureLibrary library;
    f.preferences->SetPictureLibrary(&library);
    // Stored directly and not through the setter, so only the getter's rule is under test.
    QVERIFY(f.settings->SaveSettingNumber(QStringLiteral("BackGround"), name, static_cast<int16_t>(stored)));
    // A new setting name in the data rows needs an entry here too. For an unknown name value()
    // returns an empty std::function, and calling that throws.
    const QHash<QString, NumberGet> getters{{QStringLiteral("TextureIndex"), &Preferences::GetTextureIndex},
                                            {QStringLiteral("ColorIndex"), &Preferences::GetColorIndex},
                                            {QStringLiteral("ImageIndex"), &Preferences::GetImageIndex},
                                            {QStringLiteral("DeckIndex"), &Preferences::GetDeckIndex}};
    QCOMPARE(getters.value(name)(*f.preferences), read);
    // The rule bends the reading only; the stored value stays.
    QCOMPARE(f.settings->GetSettingNumber(QStringLiteral("BackGround"), name, -99), stored);
}

void TestPreferences::noLibraryKeepsOnlyLowerBounds() {
    StorageFixture f;
    Preferences& p = *f.preferences;
    QCOMPARE(p.GetColorIndex(), 7);
    // The setters accept all three values although two of them are out of range; the correction
    // happens on reading.
    QVERIFY(p.SetTextureIndex(500) && p.SetDeckIndex(0) && p.SetImageIndex(-2));
    // Without a library there is no count to compare with, so 500 comes back as stored. The lower
    // bounds still apply: deck 0 reads as 7 and picture -2 as 1.
    QCOMPARE(p.GetTextureIndex(), 500);
    QCOMPARE(p.GetDeckIndex(), 7);
    QCOMPARE(p.GetImageIndex(), 1);

    // With a library whose gradients are fewer than 7, even the default reads as 1.
    FakePictureLibrary library;
    library.schemes = 5;
    // Attached after the first reading of the colour, so the same unset value now gives 1 where it
    // gave 7 before.
    p.SetPictureLibrary(&library);
    QCOMPARE(p.GetColorIndex(), 1);
}

void TestPreferences::fileSettings() {
    StorageFixture f;
    FakePictureLibrary library;
    f.dataFolders->SetPictureLibrary(&library);
    Preferences& p = *f.preferences;
    const QString defaultScheme = f.dataFolders->DefaultSchemeFile();
    const QString defaultPicture = f.Path(QStringLiteral("Documents/My Games/Silkrow 5.0/CustomImage.bmp"));
    const QString picture = f.Path(QStringLiteral("Pictures/Beach.png"));
    const QString scheme = f.Path(QStringLiteral("Schemes/Dusk"));
    // Both files must be on disk before the getters run, because a path to a missing file gives
    // way to the default.
    WriteFile(picture);
    WriteFile(scheme);

    // A scheme file that is gone reads as the default one, which is made when missing.
    QVERIFY(p.SetSchemeFile(f.Path(QStringLiteral("Schemes/Gone"))));
    // This has to come before GetSchemeFile, as that call creates the file.
    QVERIFY(!QFileInfo::exists(defaultScheme));
    QCOMPARE(p.GetSchemeFile(), defaultScheme);
    QVERIFY(QFileInfo::exists(defaultScheme));
    QVERIFY(p.SetSchemeFile(scheme));
    QCOMPARE(p.GetSchemeFile(), scheme);

    // The custom picture must exist and be one of the player's pictures.
    QVERIFY(p.SetCustImageFile(picture));
    // The picture exists but isn't in the player's list yet, so the default is returned, and
    // reading it has also created the default file.
    QCOMPARE(p.GetCustImageFile(), defaultPicture);
    QVERIFY(QFileInfo::exists(defaultPicture));
    // The path is added in capitals, yet the getter then accepts the picture and returns it in the
    // spelling given to SetCustImageFile. The comparison with the list ignores case.
    QVERIFY(f.func->AddtoLIST(0, picture.toUpper()));
    QCOMPARE(p.GetCustImageFile(), picture);
    QVERIFY(p.SetCustImageFile(f.Path(QStringLiteral("Pictures/Gone.png"))));
    // The reverse case: listed but not on disk. With the check above, this shows that neither
    // condition is enough alone.
    QVERIFY(f.func->AddtoLIST(0, f.Path(QStringLiteral("Pictures/Gone.png"))));
    QCOMPARE(p.GetCustImageFile(), defaultPicture);

    QVERIFY(p.SetImageFolderFile(picture));
    QCOMPARE(p.GetImageFolderFile(), picture);
    // This path is in the player's list by now, so the fallback can only be due to the missing
    // file.
    QVERIFY(p.SetImageFolderFile(f.Path(QStringLiteral("Pictures/Gone.png"))));
    QCOMPARE(p.GetImageFolderFile(), defaultPicture);

    // The Pictures folder exists because WriteFile made it for Beach.png. Gone is never created,
    // so the last reading falls back to Documents.
    QVERIFY(p.SetCustImageInitDir(f.Path(QStringLiteral("Pictures"))));
    QCOMPARE(p.GetCustImageInitDir(), f.Path(QStringLiteral("Pictures")));
    QVERIFY(p.SetCustImageInitDir(f.Path(QStringLiteral("Gone"))));
    QCOMPARE(p.GetCustImageInitDir(), f.Path(QStringLiteral("Documents")));
}

void TestPreferences::players() {
    StorageFixture f;
    Preferences& p = *f.preferences;
    QVERIFY(p.SetPlayer(3, QStringLiteral("Ann")));
    QVERIFY(p.SetPlayer(20, QStringLiteral("Bob")));
    // Storing an empty name succeeds but doesn't count as a player. With slots 3 and 20 filled the
    // count is 2, so it goes by names present and not by the highest slot used.
    QVERIFY(p.SetPlayer(7, QString()));
    QCOMPARE(p.PlayerCount(), 2);
    // Slots outside 1 to 20 are refused with false, and reading one gives an empty text rather
    // than an error.
    QVERIFY(!p.SetPlayer(0, QStringLiteral("Nobody")));
    QVERIFY(!p.SetPlayer(21, QStringLiteral("Nobody")));
    QCOMPARE(p.GetPlayer(21), QString());
    // Emptying a slot is how a player is removed: the count drops from 2 to 1 while slot 20 keeps
    // its place.
    QVERIFY(p.SetPlayer(3, QString()));
    QCOMPARE(p.PlayerCount(), 1);
}

void TestPreferences::sounds() {
    StorageFixture f;
    Preferences& p = *f.preferences;
    const QString program = f.dataFolders->ProgramFolder();
    // Tag and file name are not always alike: Move plays Sel.wav, and Redo shares Undo.wav with
    // Undo. The mapping therefore can't be derived from the tag.
    const QList<std::pair<QString, QString>> defaults{
        {QStringLiteral("Start"), QStringLiteral("Start.wav")},
        {QStringLiteral("Move"), QStringLiteral("Sel.wav")},
        {QStringLiteral("AutoPlay"), QStringLiteral("AutoPlay.wav")},
        {QStringLiteral("Undo"), QStringLiteral("Undo.wav")},
        {QStringLiteral("Redo"), QStringLiteral("Undo.wav")},
        {QStringLiteral("Win"), QStringLiteral("Win.wav")}};
    for (const auto& [tag, file] : defaults) {
        QCOMPARE(p.GetSoundFile(tag), program + QLatin1Char('/') + file);
    }
    // A tag without a default sound reads as empty while nothing is stored for it.
    QCOMPARE(p.GetSoundFile(QStringLiteral("Close")), QString());
    // A stored empty text is different from no entry: it keeps the sound off, where a missing
    // entry would bring back Start.wav.
    QVERIFY(p.SetSoundFile(QStringLiteral("Start"), QString()));
    QCOMPARE(p.GetSoundFile(QStringLiteral("Start")), QString());
    // Nothing here creates this file, and the path still comes back unchanged, unlike those of
    // schemes and pictures.
    QVERIFY(p.SetSoundFile(QStringLiteral("Close"), QStringLiteral("/sounds/close.wav")));
    QCOMPARE(p.GetSoundFile(QStringLiteral("Close")), QStringLiteral("/sounds/close.wav"));
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
