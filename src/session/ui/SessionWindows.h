#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class AutoSaves;
class DataFolders;
class GameNumber;
class Preferences;
class Prompts;
class QWidget;
class RecentLists;
class SoundEvents;
class cData;
class cGamePlay;
class cScore;

// What the finish window, the "Auto Save" window and the open and save dialogs work with. The
// windows of other subsystems that the finish window offers are reached through the callbacks;
// a missing one leaves its button without effect.
struct SessionWindows {
    const cData& data;
    cGamePlay& play;
    Preferences& preferences;
    DataFolders& folders;
    RecentLists& recent;
    AutoSaves& autoSaves;
    Prompts* prompts = nullptr;
    SoundEvents* sounds = nullptr;

    // A toolbar picture by its key ("New", "Select", "History", ...).
    std::function<QIcon(const QString&)> icons;
    // Adds the game on the table to the favorites root under its default name, replacing a
    // favorite of that name.
    std::function<void()> addFavorite;
    // The game browser, the "Game Statistics" and the "High Score" windows, modal over `owner`.
    std::function<void(QWidget* owner)> showGameBrowser;
    std::function<void(QWidget* owner)> showGameStatistics;
    std::function<void(QWidget* owner)> showHighScore;

    // --- The game browser and the number chooser ----------------------------------------------
    // The score records, for the chosen player's record of a game; without them none is shown.
    cScore* score = nullptr;
    // The game's table drawn small from the deal of `number`, with the table's card art (for an
    // empty name, the table without a game); the pictures made for previews are let go with
    // `finishPreviews` when the browser closes.
    std::function<QPixmap(const QString& game, const GameNumber& number, QSize size, qreal dpr)> preview = {};
    std::function<void()> finishPreviews = {};

    void PlaySound(const QString& event) const;
    QIcon Icon(const QString& key) const { return icons ? icons(key) : QIcon(); }
};
