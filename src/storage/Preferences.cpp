/*
 * Maps named settings to sections and keys of the settings store and replaces stored values that
 * cannot be used. Calls with a fixed section mostly pass through Number, Text and Save, while
 * those with a key chosen at run time go to the store directly. Picture indexes are checked
 * against the library, and file and folder paths against the disk, each time they are read. A
 * replaced value is not written back, so the stored one counts again once it becomes valid.
 */
#include "storage/Preferences.h"

#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/PictureLibraryInfo.h"
#include "storage/Settings.h"

#include <QFileInfo>

namespace {

// Within 1..count, where a count is known.
bool AboveCount(int16_t value, const PictureLibraryInfo* library,
                int16_t (PictureLibraryInfo::*count)() const) {
    // Without a library this is false, so the getters then check only their lower bound. With a
    // count of 12, a stored 15 is above and a stored 12 is not.
    return library && value > (library->*count)();
}

constexpr std::pair<const char*, const char*> kDefaultSounds[] = {
    {"Start", "Start.wav"}, {"Move", "Sel.wav"},  {"AutoPlay", "AutoPlay.wav"},
    {"Undo", "Undo.wav"},   {"Redo", "Undo.wav"}, {"Win", "Win.wav"},
};

} // namespace

// All three are kept as references and must outlive this object.
Preferences::Preferences(Settings& settings, DataFolders& folders, cFunc& lists)
    : m_settings(settings), m_folders(folders), m_lists(lists) {}

int16_t Preferences::Number(const char* section, const char* name, int16_t defaultValue) {
    return m_settings.GetSettingNumber(QLatin1String(section), QLatin1String(name), defaultValue);
}

QString Preferences::Text(const char* section, const char* name, const QString& defaultValue) {
    return m_settings.GetSettingText(QLatin1String(section), QLatin1String(name), defaultValue);
}

bool Preferences::Save(const char* section, const char* name, int16_t value) {
    return m_settings.SaveSettingNumber(QLatin1String(section), QLatin1String(name), value);
}

bool Preferences::Save(const char* section, const char* name, const QString& value) {
    return m_settings.SaveSettingText(QLatin1String(section), QLatin1String(name), value);
}

int16_t Preferences::GetTextureIndex() {
    const int16_t value = Number(kBackGround, "TextureIndex", 1);
    return value < 1 || AboveCount(value, m_library, &PictureLibraryInfo::TextureCount) ? int16_t{1} : value;
}

int16_t Preferences::GetColorIndex() {
    // The default passes through the same check as a stored value: with nothing stored and a
    // library of 5 schemes, 7 is above the count and the result is 1.
    const int16_t value = Number(kBackGround, "ColorIndex", 7);
    return value < 1 || AboveCount(value, m_library, &PictureLibraryInfo::SchemeCount) ? int16_t{1} : value;
}

int16_t Preferences::GetImageIndex() {
    const int16_t value = Number(kBackGround, "ImageIndex", 1);
    return value < 0 || AboveCount(value, m_library, &PictureLibraryInfo::BackgroundImageCount) ? int16_t{1}
                                                                                                : value;
}

int16_t Preferences::GetDeckIndex() {
    const int16_t value = Number(kBackGround, "DeckIndex", 7);
    return value < 1 || AboveCount(value, m_library, &PictureLibraryInfo::DeckCount) ? int16_t{7} : value;
}

QString Preferences::GetSchemeFile() {
    // Done before the stored path is looked at, since the default file is the answer both when
    // nothing is stored and when the stored path is not a file.
    m_folders.CreateDefaultSchemeFile();
    const QString fallback = m_folders.DefaultSchemeFile();
    const QString stored = Text(kBackGround, "SchemeFile", fallback);
    return QFileInfo(stored).isFile() ? stored : fallback;
}

QString Preferences::GetCustImageFile() {
    const QString stored = Text(kBackGround, "CustImageFile", QString());
    // List 0 of the plain lists holds the custom pictures. Taking a picture out of it brings back
    // the default even though the file is still on disk. IsExists ignores case, so a path stored
    // in other letter case still matches.
    if (!stored.isEmpty() && QFileInfo(stored).isFile() && m_lists.IsExists(0, stored)) {
        return stored;
    }
    return m_folders.DefaultCustImageFile();
}

QString Preferences::GetImageFolderFile() {
    const QString stored = Text(kBackGround, "ImageFolderFile", QString());
    return !stored.isEmpty() && QFileInfo(stored).isFile() ? stored : m_folders.DefaultCustImageFile();
}

QString Preferences::GetCustImageInitDir() {
    const QString documents = m_folders.DocumentsFolder();
    const QString stored = Text(kBackGround, "CustImageInitDir", documents);
    // A path that names a file fails this test too, so the result is the documents folder in that
    // case as well.
    return QFileInfo(stored).isDir() ? stored : documents;
}

QString Preferences::GetPlayer(int slot) {
    if (slot < 1 || slot > kPlayerSlots) {
        return QString();
    }
    return m_settings.GetSettingText(QLatin1String(kPlayers), QString::number(slot), QString());
}

bool Preferences::SetPlayer(int slot, const QString& name) {
    // False here means a bad slot number, and the store has not been asked; the number becomes the
    // key, so 0 or 21 would create a value outside the slots.
    if (slot < 1 || slot > kPlayerSlots) {
        return false;
    }
    return m_settings.SaveSettingText(QLatin1String(kPlayers), QString::number(slot), name);
}

bool Preferences::SetPlayers(const QList<std::pair<int, QString>>& entries,
                             const std::optional<QString>& current) {
    QList<std::pair<QString, QString>> values;
    for (const auto& [slot, name] : entries) {
        // Slots are checked while the list is gathered, before anything is written: with slots 3
        // and 21 given, neither is stored.
        if (slot < 1 || slot > kPlayerSlots) {
            return false;
        }
        values.append(std::pair<QString, QString>(QString::number(slot), name));
    }
    // No value leaves the current player as it is, while an empty text is stored as an empty name.
    if (current) {
        values.append(std::pair<QString, QString>(QStringLiteral("CurPlayer"), *current));
    }
    // Nothing to store counts as success and does not touch the store.
    return values.isEmpty() || m_settings.SaveSettingTexts(QLatin1String(kPlayers), values);
}

int16_t Preferences::PlayerCount() {
    int16_t count = 0;
    // Free slots may lie between used ones, so all are visited: names in slots 1 and 5 give 2. The
    // count therefore does not tell which slot is free.
    for (int slot = 1; slot <= kPlayerSlots; ++slot) {
        if (!GetPlayer(slot).isEmpty()) {
            ++count;
        }
    }
    return count;
}

// The category itself is the key, in the same section as "MainKey", so no category may have that
// name.
QString Preferences::GetSelectItem(const QString& category) {
    return m_settings.GetSettingText(QLatin1String(kSelect), category, QString());
}

bool Preferences::SetSelectItem(const QString& category, const QString& item) {
    return m_settings.SaveSettingText(QLatin1String(kSelect), category, item);
}

int16_t Preferences::IsHotGame(const QString& gName) {
    return m_settings.GetSettingNumber(QStringLiteral("HotGames"), gName, 0);
}

bool Preferences::SetHotGame(const QString& gName, int16_t value) {
    return m_settings.SaveSettingNumber(QStringLiteral("HotGames"), gName, value);
}

int16_t Preferences::GetToolbarButton(const QString& key, int16_t defaultValue) {
    return m_settings.GetSettingNumber(QStringLiteral("Toolbar"), key, defaultValue);
}

bool Preferences::SetToolbarButton(const QString& key, int16_t value) {
    return m_settings.SaveSettingNumber(QStringLiteral("Toolbar"), key, value);
}

// Tags are compared exactly, letter case included. "Redo" gives "Undo.wav" in the program folder,
// the same file as "Undo".
QString Preferences::DefaultSoundFile(const QString& tag) const {
    for (const auto& [event, file] : kDefaultSounds) {
        if (tag == QLatin1String(event)) {
            return m_folders.ProgramFolder() + QLatin1Char('/') + QLatin1String(file);
        }
    }
    return QString();
}

QString Preferences::GetSoundFile(const QString& tag) {
    // The default is worked out on each call and not stored, so it follows the program folder.
    // Whether the file exists is not checked here.
    return m_settings.GetSettingText(QStringLiteral("Sounds"), tag, DefaultSoundFile(tag));
}

bool Preferences::SetSoundFile(const QString& tag, const QString& path) {
    return m_settings.SaveSettingText(QStringLiteral("Sounds"), tag, path);
}

Preferences::WindowPlace Preferences::GetWindowPlace() {
    WindowPlace place;
    // These defaults match the initial values of WindowPlace, so with nothing stored the width is
    // 0 and the window counts as maximized.
    place.left = Number(kWindow, "Left", 0);
    place.top = Number(kWindow, "Top", 0);
    place.width = Number(kWindow, "Width", 0);
    place.height = Number(kWindow, "Height", 0);
    place.maximized = Number(kWindow, "Maximized", 1);
    return place;
}

bool Preferences::SetWindowPlace(const WindowPlace& place) {
    // Every value is tried, so one refused write does not keep the others from the store.
    bool stored = Save(kWindow, "Left", place.left);
    // Save stands left of && on purpose: with stored first, one failure would skip the remaining
    // writes.
    stored = Save(kWindow, "Top", place.top) && stored;
    stored = Save(kWindow, "Width", place.width) && stored;
    stored = Save(kWindow, "Height", place.height) && stored;
    return Save(kWindow, "Maximized", place.maximized) && stored;
}
