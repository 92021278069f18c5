#pragma once

#include <cstdint>

// The three recent lists.
enum class RecentList : int32_t {
    Played = 0, // "Game - Number" texts
    Saved = 1,  // files saved
    Opened = 2, // files opened
};

// Codes the menus give the items they receive at run time; a click reports the item with its
// code, and the code says what the item holds.
enum class MenuItemCode : int32_t {
    None = 0, // folders and placeholders such as "None"
    RecentlySaved = 200,
    RecentlyOpened = 201,
    RecentlyPlayed = 202,
    PendingGame = 300,
    FavoriteGame = 400,
};

constexpr int32_t CodeValue(MenuItemCode code) {
    return static_cast<int32_t>(code);
}
