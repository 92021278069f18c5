#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

class DataFolders;
class PictureLibraryInfo;
class Settings;
class cFunc;

// Every named setting with its default and, where it has one, its validity rule. Getters never
// write; setters write at once and return false when the store refused (the player has then been
// told). Numbers are 16-bit; the switches are 1 for on and 0 for off.
class Preferences {
public:
    Preferences(Settings& settings, DataFolders& folders, cFunc& lists);

    // The library whose counts bound the picture settings. Without one (silkrow-tool) only the
    // lower bounds apply.
    void SetPictureLibrary(const PictureLibraryInfo* library) { m_library = library; }

    // Options
    int16_t GetGameSave() { return Number(kOptions, "GameSave", 1); }
    bool SetGameSave(int16_t value) { return Save(kOptions, "GameSave", value); }
    int16_t GetEnableInc() { return Number(kOptions, "EnableInc", 1); }
    bool SetEnableInc(int16_t value) { return Save(kOptions, "EnableInc", value); }
    int16_t GetEnableFin() { return Number(kOptions, "EnableFin", 1); }
    bool SetEnableFin(int16_t value) { return Save(kOptions, "EnableFin", value); }
    int16_t GetShowTime() { return Number(kOptions, "ShowTime", 1); }
    bool SetShowTime(int16_t value) { return Save(kOptions, "ShowTime", value); }
    int16_t GetShowScore() { return Number(kOptions, "ShowScore", 1); }
    bool SetShowScore(int16_t value) { return Save(kOptions, "ShowScore", value); }
    int16_t GetShowMoves() { return Number(kOptions, "ShowMoves", 1); }
    bool SetShowMoves(int16_t value) { return Save(kOptions, "ShowMoves", value); }
    int16_t GetShowCardsLeft() { return Number(kOptions, "ShowCardsLeft", 1); }
    bool SetShowCardsLeft(int16_t value) { return Save(kOptions, "ShowCardsLeft", value); }
    int16_t GetRangeIndex() { return Number(kOptions, "RangeIndex", 6); }
    bool SetRangeIndex(int16_t value) { return Save(kOptions, "RangeIndex", value); }
    int16_t GetShowToolbar() { return Number(kOptions, "ShowToolbar", 1); }
    bool SetShowToolbar(int16_t value) { return Save(kOptions, "ShowToolbar", value); }
    int16_t GetAutoPlay() { return Number(kOptions, "AutoPlay", 1); }
    bool SetAutoPlay(int16_t value) { return Save(kOptions, "AutoPlay", value); }

    // The table fitted to the window (1) or the fixed table (0), and the splash at start (1).
    int16_t GetFitTable() { return Number(kOptions, "FitTable", 1); }
    bool SetFitTable(int16_t value) { return Save(kOptions, "FitTable", value); }
    int16_t GetShowSplash() { return Number(kOptions, "ShowSplash", 1); }
    bool SetShowSplash(int16_t value) { return Save(kOptions, "ShowSplash", value); }
    // Random games only among deals the solver found winnable (1).
    int16_t GetWinnableOnly() { return Number(kOptions, "WinnableOnly", 0); }
    bool SetWinnableOnly(int16_t value) { return Save(kOptions, "WinnableOnly", value); }

    // Window: where the main window lies when it is not maximized, in pixels (a width of 0: not
    // stored yet), and whether it was maximized (1) when the program last ended.
    struct WindowPlace {
        int16_t left = 0;
        int16_t top = 0;
        int16_t width = 0;
        int16_t height = 0;
        int16_t maximized = 1;
    };
    WindowPlace GetWindowPlace();
    bool SetWindowPlace(const WindowPlace& place);

    // General (SaveInitDir is DataFolders' GetSaveInitDir and SetSaveInitDir)
    int16_t GetUnFin() { return Number(kGeneral, "UnFin", 0); }
    bool SetUnFin(int16_t value) { return Save(kGeneral, "UnFin", value); }
    QString GetLastGName() { return Text(kGeneral, "LastGName", QString()); }
    bool SetLastGName(const QString& value) { return Save(kGeneral, "LastGName", value); }

    // BackGround
    int16_t GetBackIndex() { return Number(kBackGround, "BackIndex", 1); }
    bool SetBackIndex(int16_t value) { return Save(kBackGround, "BackIndex", value); }
    // Above the library's texture count or below 1 reads as 1.
    int16_t GetTextureIndex();
    bool SetTextureIndex(int16_t value) { return Save(kBackGround, "TextureIndex", value); }
    // Above the library's scheme count or below 1 reads as 1 (the default is 7).
    int16_t GetColorIndex();
    bool SetColorIndex(int16_t value) { return Save(kBackGround, "ColorIndex", value); }
    // Above the library's picture count or below 0 reads as 1; 0 stays 0.
    int16_t GetImageIndex();
    bool SetImageIndex(int16_t value) { return Save(kBackGround, "ImageIndex", value); }
    // Creates the default scheme file when it is missing; a stored file that does not exist
    // reads as the default scheme file.
    QString GetSchemeFile();
    bool SetSchemeFile(const QString& value) { return Save(kBackGround, "SchemeFile", value); }
    // The default custom picture unless the stored file exists and is in the custom picture list.
    QString GetCustImageFile();
    bool SetCustImageFile(const QString& value) { return Save(kBackGround, "CustImageFile", value); }
    // The default custom picture unless the stored file exists.
    QString GetImageFolderFile();
    bool SetImageFolderFile(const QString& value) { return Save(kBackGround, "ImageFolderFile", value); }
    int16_t GetFadeIndex() { return Number(kBackGround, "FadeIndex", 1); }
    bool SetFadeIndex(int16_t value) { return Save(kBackGround, "FadeIndex", value); }
    int16_t GetEnableTile() { return Number(kBackGround, "EnableTile", 1); }
    bool SetEnableTile(int16_t value) { return Save(kBackGround, "EnableTile", value); }
    // The documents folder unless the stored folder exists.
    QString GetCustImageInitDir();
    bool SetCustImageInitDir(const QString& value) { return Save(kBackGround, "CustImageInitDir", value); }
    int16_t GetWPTimerValue() { return Number(kBackGround, "WPTimerValue", 4); }
    bool SetWPTimerValue(int16_t value) { return Save(kBackGround, "WPTimerValue", value); }
    // Above the library's deck count or below 1 reads as 7.
    int16_t GetDeckIndex();
    bool SetDeckIndex(int16_t value) { return Save(kBackGround, "DeckIndex", value); }
    // The folder of an SVG card deck of the machine whose faces and back the cards show, or empty
    // for the program's own cards with the back of "DeckIndex".
    QString GetSvgDeck() { return Text(kBackGround, "SvgDeck", QString()); }
    bool SetSvgDeck(const QString& value) { return Save(kBackGround, "SvgDeck", value); }

    // Animation
    int16_t GetCardSpeed() { return Number(kAnimation, "CardSpeed", 5); }
    bool SetCardSpeed(int16_t value) { return Save(kAnimation, "CardSpeed", value); }
    int16_t GetUndoSpeed() { return Number(kAnimation, "UndoSpeed", 5); }
    bool SetUndoSpeed(int16_t value) { return Save(kAnimation, "UndoSpeed", value); }
    int16_t GetUndoallSpeed() { return Number(kAnimation, "UndoallSpeed", 2); }
    bool SetUndoallSpeed(int16_t value) { return Save(kAnimation, "UndoallSpeed", value); }
    int16_t GetReplaySpeed() { return Number(kAnimation, "ReplaySpeed", 7); }
    bool SetReplaySpeed(int16_t value) { return Save(kAnimation, "ReplaySpeed", value); }

    // Players: slots 1 to 20 (an empty slot is free) and the current player.
    static constexpr int kPlayerSlots = 20;
    QString GetPlayer(int slot);
    bool SetPlayer(int slot, const QString& name);
    int16_t PlayerCount();
    QString GetCurPlayer() { return Text(kPlayers, "CurPlayer", QString()); }
    bool SetCurPlayer(const QString& value) { return Save(kPlayers, "CurPlayer", value); }
    // The given slots (slot number and name) and, when given, the current player, in one write:
    // all are stored, or none.
    bool SetPlayers(const QList<std::pair<int, QString>>& entries, const std::optional<QString>& current);

    // Finish and Tools
    int16_t GetAddtoFav() { return Number(kFinish, "AddtoFav", 0); }
    bool SetAddtoFav(int16_t value) { return Save(kFinish, "AddtoFav", value); }
    int16_t GetSaveFile() { return Number(kFinish, "SaveFile", 0); }
    bool SetSaveFile(int16_t value) { return Save(kFinish, "SaveFile", value); }
    int16_t GetAutoSaveTab() { return Number(kTools, "AutoSaveTab", 0); }
    bool SetAutoSaveTab(int16_t value) { return Save(kTools, "AutoSaveTab", value); }

    // Select: the browser's category and the item last chosen in each category key.
    QString GetMainKey() { return Text(kSelect, "MainKey", QStringLiteral("All")); }
    bool SetMainKey(const QString& value) { return Save(kSelect, "MainKey", value); }
    QString GetSelectItem(const QString& category);
    bool SetSelectItem(const QString& category, const QString& item);

    // HotGames: the hot value of a game, by its name (0 when absent).
    int16_t IsHotGame(const QString& gName);
    bool SetHotGame(const QString& gName, int16_t value);

    // Toolbar: a button's visibility by its command key; each button's default is the caller's.
    int16_t GetToolbarButton(const QString& key, int16_t defaultValue);
    bool SetToolbarButton(const QString& key, int16_t value);

    // Sounds: the wave file of an event by its tag; six tags default to a file in the program
    // folder, the others to none. An empty stored text silences a tag that has a default.
    QString GetSoundFile(const QString& tag);
    bool SetSoundFile(const QString& tag, const QString& path);
    QString DefaultSoundFile(const QString& tag) const;

private:
    static constexpr char kOptions[] = "Options";
    static constexpr char kGeneral[] = "General";
    static constexpr char kBackGround[] = "BackGround";
    static constexpr char kAnimation[] = "Animation";
    static constexpr char kPlayers[] = "Players";
    static constexpr char kFinish[] = "Finish";
    static constexpr char kTools[] = "Tools";
    static constexpr char kSelect[] = "Select";
    static constexpr char kWindow[] = "Window";

    int16_t Number(const char* section, const char* name, int16_t defaultValue);
    QString Text(const char* section, const char* name, const QString& defaultValue);
    bool Save(const char* section, const char* name, int16_t value);
    bool Save(const char* section, const char* name, const QString& value);

    Settings& m_settings;
    DataFolders& m_folders;
    cFunc& m_lists;
    const PictureLibraryInfo* m_library = nullptr;
};
