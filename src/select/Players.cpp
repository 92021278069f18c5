/*
 * Keeps the player list in the settings and each player's score file in step with it. Every change
 * reads the slots afresh, checks the request, writes through the settings and reports an Outcome;
 * the class holds no copy of the list. Slots are counted from 0 here and from 1 in the settings,
 * hence the + 1 at each crossing. Rename and Delete touch two stores, so their order of steps
 * decides what is left when one of them fails.
 */
#include "select/Players.h"

#include "stats/Score.h"
#include "stats/ScoreFile.h"
#include "storage/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString Shown(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

QString NoSuchPlayer(const QString& name) {
    return QStringLiteral("There is no player called \"%1\".").arg(name);
}

// The first slot (0-based) holding the name, or -1.
int SlotOf(const PlayerList::Slots& entries, const QString& name) {
    for (int i = 0; i < PlayerList::kSlots; ++i) {
        if (entries[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

// Pairs every slot with its settings number, free slots included, so that storing the result also
// empties slots whose name has moved away.
QList<std::pair<int, QString>> AllSlots(const PlayerList::Slots& entries) {
    QList<std::pair<int, QString>> values;
    for (int i = 0; i < PlayerList::kSlots; ++i) {
        values.append(std::pair<int, QString>(i + 1, entries[static_cast<size_t>(i)]));
    }
    return values;
}

// For a request that is refused as such; Failed() is for a file or store that did not do its part.
PlayerList::Outcome Refused(const QString& message) {
    return PlayerList::Outcome{false, false, message};
}

PlayerList::Outcome Failed(const QString& message) {
    return PlayerList::Outcome{false, true, message};
}

} // namespace

PlayerList::Slots PlayerList::ReadSlots() const {
    Slots entries;
    for (int i = 0; i < kSlots; ++i) {
        entries[static_cast<size_t>(i)] = m_prefs.GetPlayer(i + 1);
    }
    return entries;
}

QStringList PlayerList::Names() const {
    QStringList names;
    for (const QString& name : ReadSlots()) {
        if (!name.isEmpty()) {
            names.append(name);
        }
    }
    return names;
}

int PlayerList::Count() const {
    return static_cast<int>(Names().size());
}

QString PlayerList::Current() const {
    return m_prefs.GetCurPlayer();
}

bool PlayerList::Exists(const QString& name) const {
    // The empty name is ruled out first because SlotOf would find it in any free slot.
    return !name.isEmpty() && SlotOf(ReadSlots(), name) >= 0;
}

QString PlayerList::CheckName(const QString& name) const {
    // A name of blanks alone would show as nothing in every list.
    if (name.trimmed().isEmpty()) {
        return EmptyNameText();
    }
    // A taken name is reported before length and characters are looked at. Rename comes through
    // here as well, so renaming a player to the same name is refused.
    if (Exists(name)) {
        return ExistsText();
    }
    if (name.size() > kMaxNameLength) {
        return QStringLiteral("A player's name can have at most %1 characters.").arg(kMaxNameLength);
    }
    // The name becomes part of the player's score file name.
    if (!ScoreFileFormat::IsUsablePlayerName(name)) {
        return QStringLiteral("Name should not contain these characters : /\\:*?\"<>| nor any control "
                              "character");
    }
    return {};
}

PlayerList::Outcome PlayerList::StoreFailed() const {
    return Failed(QStringLiteral("Silkrow could not store the player list in its settings, so nothing was "
                                 "changed."));
}

PlayerList::Outcome PlayerList::Add(const QString& entered) {
    // Blanks around a name do not show, so they are not part of it: "  Ann " is Ann.
    const QString name = entered.trimmed();
    if (const QString refusal = CheckName(name); !refusal.isEmpty()) {
        return Refused(refusal);
    }
    // A free slot holds an empty text, so looking for an empty name finds the first free one.
    const int free = SlotOf(ReadSlots(), QString());
    if (free < 0) {
        return Refused(MaximumText());
    }
    if (!m_prefs.SetPlayers({{free + 1, name}}, std::nullopt)) {
        return StoreFailed();
    }
    return Outcome{true, false, {}};
}

PlayerList::Outcome PlayerList::Rename(const QString& oldName, const QString& entered) {
    const QString newName = entered.trimmed();
    if (const QString refusal = CheckName(newName); !refusal.isEmpty()) {
        return Refused(refusal);
    }
    const int slot = SlotOf(ReadSlots(), oldName);
    // An empty old name would match a free slot and turn the rename into an addition.
    if (oldName.isEmpty() || slot < 0) {
        return Refused(NoSuchPlayer(oldName));
    }

    // The score file moves first and in one step; the names are stored only once it has moved.
    const QString oldFile = m_score.ScoreFile(oldName);
    const QString newFile = m_score.ScoreFile(newName);
    // A player without a score file is renamed in the settings alone.
    const bool moving = !oldFile.isEmpty() && QFileInfo::exists(oldFile);
    if (moving) {
        const QString keeps = QStringLiteral(" The player keeps the name \"%1\".").arg(oldName);
        // An existing file under the new name is never overwritten; nothing has been changed yet
        // at this point.
        if (QFileInfo::exists(newFile)) {
            return Failed(
                QStringLiteral("The scores of \"%1\" cannot be moved to %2, because a score file of "
                               "that name is already there.")
                    .arg(oldName, Shown(newFile)) +
                keeps);
        }
        QFile file(oldFile);
        if (!file.rename(newFile)) {
            return Failed(QStringLiteral("The score file %1 could not be renamed to %2: %3.")
                              .arg(Shown(oldFile), Shown(newFile), file.errorString()) +
                          keeps);
        }
    }
    // Name and current player go to the settings in one call, so the current player is not left
    // naming someone who is no longer in the list.
    const bool wasCurrent = Current() == oldName;
    if (!m_prefs.SetPlayers({{slot + 1, newName}},
                            wasCurrent ? std::optional<QString>(newName) : std::nullopt)) {
        // Undoes the move, since the settings still hold the old name and its scores are looked up
        // under that name.
        if (moving) {
            QFile::rename(newFile, oldFile);
        }
        return StoreFailed();
    }
    return Outcome{true, false, {}};
}

PlayerList::Outcome PlayerList::Delete(const QString& name) {
    if (!name.isEmpty() && name == Current()) {
        return Refused(QStringLiteral("The current player cannot be deleted."));
    }
    Slots entries = ReadSlots();
    const int slot = SlotOf(entries, name);
    if (name.isEmpty() || slot < 0) {
        return Refused(NoSuchPlayer(name));
    }
    entries[static_cast<size_t>(slot)].clear();
    // Closing the gap can shift every later name, so all slots are written and not just the
    // emptied one. The score file is touched only after this, so a refused store loses no results.
    if (!m_prefs.SetPlayers(AllSlots(CloseGap(entries)), std::nullopt)) {
        return StoreFailed();
    }
    // The file stays while another slot still holds the same name.
    const QString file = m_score.ScoreFile(name);
    if (!file.isEmpty() && !Exists(name) && QFileInfo::exists(file) && !QFile::remove(file)) {
        // Both flags are set: the player is gone from the list, yet there is a failure to tell.
        // Callers cannot take `failed` to mean that nothing was done.
        return Outcome{
            true, true,
            QStringLiteral("The player \"%1\" was deleted, but the score file %2 could not be deleted.")
                .arg(name, Shown(file))};
    }
    return Outcome{true, false, {}};
}

PlayerList::Outcome PlayerList::Select(const QString& name) {
    if (!Exists(name)) {
        return Refused(NoSuchPlayer(name));
    }
    if (!m_prefs.SetCurPlayer(name)) {
        return StoreFailed();
    }
    return Outcome{true, false, {}};
}

// Works on its own copy. Ann, free, Bob, Cid becomes Ann, Bob, Cid, free: Bob moves up, which
// frees the slot that Cid then takes. A name moves up by one slot at most, so two free slots in a
// row are not both closed.
PlayerList::Slots PlayerList::CloseGap(Slots entries) {
    for (size_t a = 0; a + 1 < entries.size(); ++a) {
        if (entries[a].isEmpty() && !entries[a + 1].isEmpty()) {
            entries[a] = entries[a + 1];
            entries[a + 1].clear();
        }
    }
    return entries;
}
