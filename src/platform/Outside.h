#pragma once

#include <QString>

// Small interfaces to what lies outside the game logic. The program plugs in Qt-based
// implementations; tests plug in recorders, so no headless test ever opens a window or plays a
// sound.

// Plays the sound that belongs to a named event ("Undo", "Rules", "StartGame", ...). Playing never
// blocks; what is played for an event is the sound settings' business.
class SoundEvents {
public:
    virtual ~SoundEvents() = default;
    virtual void PlayEvent(const QString& event) = 0;
};

// Shows the program's own help. A topic is addressed by its context number (a game's rules page
// uses the game's id); the help file name may carry the window type after a '>' ("file>popup").
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void ShowTopic(const QString& helpFile, int contextId) = 0;
    virtual void ShowDefaultTopic(const QString& helpFile) = 0;
    virtual void CloseAll() = 0;
};
