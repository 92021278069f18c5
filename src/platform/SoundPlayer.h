#pragma once

#include <QString>

// Plays the wave files of the sound events. Playing starts and returns at once; the program never
// waits for a sound. A sound asked for while another still plays is dropped: the playing one is
// neither cut off nor followed by it.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // True when the file was taken to be played; false when it was dropped because another sound
    // still plays, or when the path names no file. A file that turns out to be unplayable makes no
    // sound and no message.
    virtual bool PlayWave(const QString& path) = 0;
    // True from a taken file until its sound has ended or failed.
    virtual bool IsPlaying() const = 0;
    // Gets a file ready to be played at once when its event comes; nothing for a player that has
    // nothing to prepare.
    virtual void Preload(const QString& /*path*/) {}
};
