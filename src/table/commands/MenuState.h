#pragma once

#include "engine/EngineInterfaces.h"
#include "table/commands/CommandTable.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>

class Preferences;
class ReplayController;
class cEngine;
class cGamePlay;
class cGames;

// What the enabled and checked states of menus and toolbar follow.
struct MenuStateInput {
    GameStatus gameStatus = GameStatus::None;
    bool replayRunning = false; // either replay timer is on
    bool undoPossible = false;
    bool redoPossible = false;
    bool moveStarted = false;
    bool disAutoPlay = false; // the game's definition forbids automatic play
    int16_t autoPlay = 1;     // the AutoPlay setting as stored
    int16_t showToolbar = 1;  // the ShowToolbar setting as stored
    bool paused = false;      // the session's pause
    bool stopEnabled = false; // Stop follows the replay ticks and StopReplay, not this table
};

// The state of one menu item or toolbar button; `checked` is a menu item's tick or a two-state
// button's pressed state.
struct ItemState {
    bool enabled = true;
    bool checked = false;
    bool operator==(const ItemState&) const = default;
};

// The states by command key, for menu items and for toolbar buttons. A key that is not listed is
// enabled and not checked.
struct MenuState {
    QHash<QString, ItemState> items;
    QHash<QString, ItemState> buttons;
    ItemState Item(const QString& key) const { return items.value(key); }
    ItemState Button(const QString& key) const { return buttons.value(key); }
};

// The rules recomputed ten times a second.
MenuState UpdateMenuState(const MenuStateInput& in);

// Reads the inputs from the session, the move log, the game definition, the settings (read anew
// every time, never cached) and the replay.
MenuStateInput ReadMenuStateInput(const cGamePlay& play, const cEngine& engine, const cGames& games,
                                  Preferences& preferences, const ReplayController* replay);

// --- Toolbar visibility ---------------------------------------------------------------------------

// The stored visibility of buttons 1..31, element 0 for button 1.
using ToolbarSettings = std::array<int16_t, kToolbarButtons>;

// Which toolbar entries are shown, by key (the 31 buttons and Sep1 .. Sep12): a button when its
// setting is not 0, a separator when any button of its group is shown.
QHash<QString, bool> ApplyToolbar(const ToolbarSettings& settings);

// The stored value of Toolbar/<key> of button 1..31, or its default when none is stored; 0 for a
// number that names no button.
int16_t GetToolbarButtonVisible(Preferences& preferences, int number);
bool SetToolbarButtonVisible(Preferences& preferences, const QString& key, int16_t value);
ToolbarSettings ReadToolbarSettings(Preferences& preferences);
// "Load Defaults" and "Select All" of the Customize Toolbar dialog: every button's setting becomes
// its default, or 1. False when the store refused a write.
bool LoadToolbarDefaults(Preferences& preferences);
bool SelectAllToolbarButtons(Preferences& preferences);
