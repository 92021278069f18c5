#pragma once

#include "table/commands/CommandTable.h"

class DataFolders;
class Preferences;
class Prompts;
class ReplayController;
class SoundEvents;
class cData;
class cEngine;
class cGamePlay;

// What the main window's dialogs read and act on. A dialog uses only the members it needs; any may
// be missing where a dialog does not need it (a missing sound player plays nothing).
struct DialogContext {
    cEngine* engine = nullptr;
    cGamePlay* play = nullptr;
    Preferences* preferences = nullptr;
    DataFolders* folders = nullptr;
    const cData* data = nullptr;
    Prompts* prompts = nullptr;
    SoundEvents* sounds = nullptr;
    ReplayController* replay = nullptr;
    IconLookup icons;

    void PlaySound(const char* event) const;
    // The picture of a key: the given lookup's, or the program's own command icon.
    QIcon Icon(const QString& key) const;
};
