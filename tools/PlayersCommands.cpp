/*
 * Lists the player slots, or adds, renames, deletes or selects a player, for the "players"
 * command. PlayersCommand settles the action word and the argument count first, so a malformed
 * line ends in Usage before any storage is opened. Building a Players then opens the program's
 * storage through ToolStorage and sets a PlayerList on top of it. A change hands back an Outcome,
 * which Report turns into a message and an exit status.
 */
#include "ToolCommands.h"
#include "ToolStorage.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "select/Players.h"
#include "stats/Score.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/Preferences.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <memory>

namespace {

// The player list over the program's own settings and score files.
struct Players : ToolStorage {
    // As a member of the derived struct it is destroyed before the preferences and score it was
    // built from.
    std::unique_ptr<PlayerList> list;

    // The ToolStorage constructor has already run at this point, so both pointers are set.
    Players() { list = std::make_unique<PlayerList>(*preferences, *score); }
};

int Usage(ToolIo& io) {
    io.err << "silkrow-tool: usage: players\n"
              "                     players add NAME\n"
              "                     players rename OLD NEW\n"
              "                     players delete NAME\n"
              "                     players select NAME\n";
    return ToolExit::Usage;
}

int List(ToolIo& io) {
    Players players;
    const PlayerList::Slots entries = players.list->ReadSlots();
    // Slots are numbered from 1 in the output and empty ones are skipped, so the numbers can have
    // gaps: names in slots 0 and 2 are listed as 1 and 3.
    for (int i = 0; i < PlayerList::kSlots; ++i) {
        const QString& name = entries[static_cast<size_t>(i)];
        if (!name.isEmpty()) {
            io.out << (i + 1) << '\t' << name << '\n';
        }
    }
    io.out << "current\t" << players.list->Current() << '\n';
    return ToolExit::Ok;
}

// The same rules and messages as the "Players" window: a refused name exits with 2, a score file
// or settings store that would not do it with 3.
int Report(const PlayerList::Outcome& outcome, ToolIo& io) {
    // Printed whether or not the change was made, so a message can also come with exit status 0.
    if (!outcome.message.isEmpty()) {
        io.err << "silkrow-tool: " << outcome.message << '\n';
    }
    if (outcome.done) {
        return ToolExit::Ok;
    }
    return outcome.failed ? ToolExit::Failed : ToolExit::Usage;
}

int PlayersCommand(const QStringList& args, ToolIo& io) {
    if (args.isEmpty()) {
        return List(io);
    }
    const QString& action = args.first();
    const auto is = [&action](const char* name) {
        return action == QLatin1String(name);
    };
    if (is("rename")) {
        if (args.size() != 3) {
            return Usage(io);
        }
        Players players;
        return Report(players.list->Rename(args[1], args[2]), io);
    }
    // This also guards the reads of args[1] below.
    if (!(is("add") || is("delete") || is("select")) || args.size() != 2) {
        return Usage(io);
    }
    Players players;
    PlayerList& list = *players.list;
    // Only three actions get past the check above, so the last branch is select. A further action
    // needs its own branch here as well as a place in that check.
    return Report(is("add")      ? list.Add(args[1])
                  : is("delete") ? list.Delete(args[1])
                                 : list.Select(args[1]),
                  io);
}

constexpr ToolCommand kCommands[] = {
    {"players", "[add NAME | rename OLD NEW | delete NAME | select NAME]", PlayersCommand},
};

} // namespace

std::span<const ToolCommand> PlayersCommands() {
    return kCommands;
}
