#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class CustomPictures;
class DataFolders;
class Preferences;
class Prompts;
class RecentLists;
class SoundEvents;
class SoundPlayer;
class cData;
class cFunc;

// What the customization windows read and change: the settings and folders, the custom picture
// and recent lists, the player's prompts, the sound events and output, and the built-in pictures.
// The pointers may be missing where a window does without (no sound, no pictures).
struct CustomizeContext {
    const cData& data;
    Preferences& preferences;
    DataFolders& folders;
    cFunc& lists;
    RecentLists& recent;
    Prompts* prompts = nullptr;
    SoundEvents* sounds = nullptr;
    SoundPlayer* player = nullptr;
    CustomPictures* pictures = nullptr;
    // A command's picture by its key ("Sounds", "AddFav", ...).
    std::function<QIcon(const QString&)> icons;

    // The program's title, which titles its messages.
    QString Title() const;
    void PlaySound(const char* event) const;
    QIcon Icon(const QString& key) const { return icons ? icons(key) : QIcon(); }
};
