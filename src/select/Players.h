#pragma once

#include <QString>
#include <QStringList>
#include <array>

class Preferences;
class cScore;

// The player list: 20 slots in the settings, each a name or free, and the current player. Every
// player's results are kept in a score file named after the player, which follows the player's
// renames and deletion. Names are compared exactly.
class PlayerList {
public:
    static constexpr int kSlots = 20;
    // The longest name the name entry box takes.
    static constexpr int kMaxNameLength = 25;
    using Slots = std::array<QString, kSlots>;

    // What became of a change: done, or refused with the message the player is shown. `failed`
    // tells a refusal of the input (a taken name, ...) from a file or store that would not do it.
    struct Outcome {
        bool done = false;
        bool failed = false;
        QString message;
        explicit operator bool() const { return done; }
    };

    PlayerList(Preferences& preferences, cScore& score) : m_prefs(preferences), m_score(score) {}

    Slots ReadSlots() const;
    // The filled slots' names in slot order.
    QStringList Names() const;
    int Count() const;
    QString Current() const;
    bool Exists(const QString& name) const;

    // The message that refuses `name` as a new name, or an empty text when it may be used. The
    // name in use before (empty when adding) counts as taken like any other.
    QString CheckName(const QString& name) const;

    // Puts the name, without the blanks around it, in the first free slot; the new player does
    // not become current.
    Outcome Add(const QString& entered);
    // Gives the first slot holding `oldName` the new name (without the blanks around it), makes it
    // current when the old one was, and moves the player's score file to the new name's. Either
    // all of it happens or none: a score file that cannot be moved leaves name and file as they
    // were.
    Outcome Rename(const QString& oldName, const QString& entered);
    // Empties the first slot holding the name, closes the gap and deletes the player's score file.
    // The current player is never deleted.
    Outcome Delete(const QString& name);
    Outcome Select(const QString& name);

    // Moves each name that follows a free slot into it, once from slot 1 to 20: the single gap a
    // deletion leaves is closed and the players keep their order.
    static Slots CloseGap(Slots entries);

    static QString MaximumText() { return QStringLiteral("Maximum 20 Players Only!"); }
    static QString EmptyNameText() { return QStringLiteral("Please Enter a Valid Name"); }
    static QString ExistsText() { return QStringLiteral("Player Exists !"); }

private:
    Outcome StoreFailed() const;

    Preferences& m_prefs;
    cScore& m_score;
};
