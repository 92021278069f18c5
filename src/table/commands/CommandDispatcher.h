#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>

class MenuIconControl;
class Preferences;
class ReplayController;
class SoundEvents;
class cData;
class cEngine;
class cGamePlay;

// What the commands act on. Any of them may be missing; the part of a command that needs it is
// then skipped.
struct CommandServices {
    cGamePlay* play = nullptr;
    cEngine* engine = nullptr;
    Preferences* preferences = nullptr;
    const cData* data = nullptr;
    SoundEvents* sounds = nullptr;
    ReplayController* replay = nullptr;
};

// Runs every command of the main window by its key. The commands that act on the game, the move
// log, the replay and the settings are done here; the window registers handlers for the rest
// (its dialogs, the game browser, leaving the program, laying out the table).
//
// A command runs in this order: any replay stops (whatever the key, known or not); the command's
// own part, unless a condition of the command is not met; then the window's handler for the key,
// if one is registered. So for "ViewTool" the handler is the table's new layout once the setting
// has flipped, for "MovesMan" it opens the Moves Manager, but only when the log holds a move.
class CommandDispatcher {
public:
    using Handler = std::function<void()>;

    explicit CommandDispatcher(const CommandServices& services);

    // False, and nothing registered, for a key that is not a command.
    bool SetHandler(const QString& key, Handler handler);
    bool HasHandler(const QString& key) const { return m_handlers.contains(key); }

    void DoAction(const QString& key);

    // A click on an item the menus received at run time: a recent game or file, a pending or a
    // favourite game, found by the item's code; any other code does nothing.
    void ItemClick(const MenuIconControl& icons, int id);

private:
    // The command's own part; false when a condition of the command is not met and the window's
    // handler must not run either.
    bool RunOwnPart(const QString& key);
    void CallHandler(const QString& key);
    void Play(const char* event) const;

    CommandServices m_services;
    QHash<QString, Handler> m_handlers;
};
