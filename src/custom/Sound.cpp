/*
 * Finds the wave file that belongs to an event and hands it to the sound player. A name passes
 * through TagOf to become a tag, GetSound turns the tag into a path from the settings, and Play
 * checks the file before passing it on. The event table serves both the lookup and the preloading,
 * so an event missing from it is neither found by name nor loaded ahead.
 */
#include "custom/Sound.h"

#include "platform/SoundPlayer.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <utility>

namespace {

// Operation and tag of every event.
constexpr std::array<std::pair<const char*, const char*>, 30> kEvents{{
    {"SelectDialog", "Select"},
    {"StartGame", "Start"},
    {"MoveCard", "Move"},
    {"Undo", "Undo"},
    {"Redo", "Redo"},
    {"AutoPlay", "AutoPlay"},
    {"PauseGame", "Pause"},
    {"CloseGame", "Close"},
    {"Win", "Win"},
    {"AddFav", "AddFav"},
    {"OrgFav", "OrgFav"},
    {"AddPend", "AddPend"},
    {"OrgPend", "OrgPend"},
    {"GameStat", "GameStat"},
    {"SessionStat", "SessionStat"},
    {"HighScore", "HighScore"},
    {"LogStat", "LogStat"},
    {"Toolbar", "Toolbar"},
    {"Sounds", "Sounds"},
    {"Animation", "Animation"},
    {"Background", "Background"},
    {"Deck", "Deck"},
    {"Players", "Players"},
    {"AutoSave", "AutoSave"},
    {"Hot", "Hot"},
    {"History", "History"},
    {"Options", "Options"},
    {"Rules", "Rules"},
    {"Contents", "Contents"},
    {"About", "About"},
}};

} // namespace

// The three objects are kept by reference and must outlive this one.
cSound::cSound(Preferences& preferences, const DataFolders& folders, SoundPlayer& player)
    : m_prefs(preferences), m_folders(folders), m_player(player) {}

QStringList cSound::Tags() {
    QStringList tags;
    for (const auto& [operation, tag] : kEvents) {
        tags.append(QLatin1String(tag));
    }
    return tags;
}

// Operations are searched before tags, and case counts. "MoveCard" is found in the first pass and
// gives "Move"; "Move" itself is no operation and is found in the second.
QString cSound::TagOf(const QString& event) {
    for (const auto& [operation, tag] : kEvents) {
        if (event == QLatin1String(operation)) {
            return QLatin1String(tag);
        }
    }
    for (const auto& [operation, tag] : kEvents) {
        if (event == QLatin1String(tag)) {
            return QLatin1String(tag);
        }
    }
    return QString();
}

void cSound::PlayEvent(const QString& event) {
    const QString tag = TagOf(event);
    if (!tag.isEmpty()) {
        Play(tag);
    }
}

QString cSound::GetSound(const QString& mTag) {
    return m_prefs.GetSoundFile(mTag);
}

void cSound::SetSound(const QString& mTag, const QString& mVal) {
    m_prefs.SetSoundFile(mTag, mVal);
}

// Builds the path without looking whether the file exists.
QString cSound::GetDefault(const QString& mWav) const {
    return QDir(m_folders.ProgramFolder()).filePath(mWav);
}

void cSound::PreloadAll() {
    QStringList done;
    for (const QString& tag : Tags()) {
        const QString path = GetSound(tag);
        // Tags may share one wave file; `done` keeps it from being loaded twice.
        if (!path.isEmpty() && !done.contains(path) && QFileInfo(path).isFile()) {
            done.append(path);
            m_player.Preload(path);
        }
    }
}

// The path is looked up and the file tested at each event, so a file deleted while the program
// runs simply falls silent.
void cSound::Play(const QString& tag) {
    const QString path = GetSound(tag);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return;
    }
    // The player drops the sound itself while another one plays.
    m_player.PlayWave(path);
}
