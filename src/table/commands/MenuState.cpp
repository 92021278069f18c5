/*
 * Works out which commands are enabled or ticked and which toolbar entries are shown.
 * ReadMenuStateInput copies what it needs from the live objects into a plain snapshot, and
 * UpdateMenuState derives its answer from that snapshot alone. The toolbar part pairs button
 * numbers 1 to 31 with array elements 0 to 30 and reaches the settings through each button's key.
 */
#include "table/commands/MenuState.h"

#include "engine/Engine.h"
#include "rules/Games.h"
#include "session/GamePlay.h"
#include "session/ReplayController.h"
#include "storage/Preferences.h"
#include "table/commands/CommandTable.h"

// Starts from an empty state each time, so nothing carries over from the previous tick. With a
// game being played, a replay running and undo possible, Restart and Pause are enabled, while Undo
// and Hint are not, because logFree is false.
MenuState UpdateMenuState(const MenuStateInput& in) {
    MenuState state;
    const bool playing = in.gameStatus == GameStatus::Playing;
    const bool onTable = in.gameStatus != GameStatus::None;
    const bool logFree = onTable && !in.replayRunning; // the log may be walked by hand
    // Item and button share the state, except where a button does not exist.
    const auto set = [&state](const char* key, bool enabled, bool withButton) {
        const QString k = QString::fromLatin1(key);
        state.items[k].enabled = enabled;
        if (withButton) {
            state.buttons[k].enabled = enabled;
        }
    };
    set("Restart", playing, true);
    set("Save", playing, true);
    set("Pause", playing, true);
    set("Close", onTable, false);
    set("Undo", logFree && in.undoPossible, true);
    set("Redo", logFree && in.redoPossible, true);
    set("UndoAll", logFree && in.undoPossible, true);
    set("RedoAll", logFree && in.redoPossible, true);
    set("Forward", logFree && in.redoPossible, true);
    set("Back", logFree && in.undoPossible, true);
    set("ReplayAll", logFree && in.moveStarted, false);
    set("MovesMan", logFree && in.moveStarted, true);
    set("Stop", in.stopEnabled, true);
    set("AddFav", onTable, true);
    set("AddPend", playing, true);
    set("History", logFree && in.moveStarted, true);
    set("Hint", playing && !in.replayRunning, true);
    set("AutoPlay", !in.disAutoPlay, true);

    state.items[QStringLiteral("AutoPlay")].checked = in.autoPlay != 0;
    state.buttons[QStringLiteral("AutoPlay")].checked = in.autoPlay != 0;
    // ViewTool has no set call above, so this creates its entry with the default enabled = true
    // and changes only the tick.
    state.items[QStringLiteral("ViewTool")].checked = in.showToolbar != 0;
    // The pause's tick and pressed button are the session's pause, shown the same on every tick.
    state.items[QStringLiteral("Pause")].checked = in.paused;
    state.buttons[QStringLiteral("Pause")].checked = in.paused;
    return state;
}

MenuStateInput ReadMenuStateInput(const cGamePlay& play, const cEngine& engine, const cGames& games,
                                  Preferences& preferences, const ReplayController* replay) {
    MenuStateInput in;
    in.gameStatus = play.Game_Status();
    // With no replay controller, no replay counts as running, and Stop is disabled below.
    in.replayRunning = replay != nullptr && replay->IsRunning();
    in.undoPossible = engine.UndoPossible();
    in.redoPossible = engine.RedoPossible();
    in.moveStarted = engine.MoveStarted();
    in.disAutoPlay = games.DisAutoPlay() != 0;
    in.autoPlay = preferences.GetAutoPlay();
    in.showToolbar = preferences.GetShowToolbar();
    in.paused = play.PauseStatus();
    in.stopEnabled = replay != nullptr && replay->StopEnabled();
    return in;
}

QHash<QString, bool> ApplyToolbar(const ToolbarSettings& settings) {
    QHash<QString, bool> shown;
    for (int n = 1; n <= kToolbarButtons; ++n) {
        // Button 1 reads element 0. Any value other than 0 shows the button, not just 1.
        shown.insert(ToolbarButtonInfo(n).key, settings[static_cast<size_t>(n - 1)] != 0);
    }
    // Separators come second because they look up the buttons inserted above; a key not yet in the
    // hash would read as false. A group with the settings 0, 0 and 1 shows its separator, one with
    // only zeros hides it.
    for (const SeparatorGroup& group : SeparatorGroups()) {
        bool any = false;
        for (const QString& key : group.buttons) {
            any = any || shown.value(key);
        }
        shown.insert(group.separator, any);
    }
    return shown;
}

// A number outside 1 to 31, such as 0 or 32, gives an empty key and returns 0 before the settings
// are asked.
int16_t GetToolbarButtonVisible(Preferences& preferences, int number) {
    const ToolbarButton button = ToolbarButtonInfo(number);
    if (button.key.isEmpty()) {
        return 0;
    }
    return preferences.GetToolbarButton(button.key, button.defaultVisible);
}

bool SetToolbarButtonVisible(Preferences& preferences, const QString& key, int16_t value) {
    return preferences.SetToolbarButton(key, value);
}

ToolbarSettings ReadToolbarSettings(Preferences& preferences) {
    ToolbarSettings settings{};
    for (int n = 1; n <= kToolbarButtons; ++n) {
        settings[static_cast<size_t>(n - 1)] = GetToolbarButtonVisible(preferences, n);
    }
    return settings;
}

bool LoadToolbarDefaults(Preferences& preferences) {
    bool stored = true;
    for (int n = 1; n <= kToolbarButtons; ++n) {
        const ToolbarButton button = ToolbarButtonInfo(n);
        // The write stands left of && so that it still runs after an earlier one was refused. With
        // the operands swapped, the first failure would skip all remaining buttons.
        stored = preferences.SetToolbarButton(button.key, button.defaultVisible) && stored;
    }
    return stored;
}

// Works like LoadToolbarDefaults: one refused write makes the result false, but the other buttons
// are still written.
bool SelectAllToolbarButtons(Preferences& preferences) {
    bool stored = true;
    for (int n = 1; n <= kToolbarButtons; ++n) {
        stored = preferences.SetToolbarButton(ToolbarButtonInfo(n).key, 1) && stored;
    }
    return stored;
}
