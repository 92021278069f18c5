#pragma once

#include "platform/SoundPlayer.h"

#include <QElapsedTimer>
#include <QObject>
#include <memory>

// What makes the sound: the platform's low-latency sound output in the program, a recorder in
// tests. Start begins loading and playing in the background and returns at once; Finished is
// emitted once that sound has ended or failed.
class SoundOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // False when the machine has no sound output at all.
    virtual bool Available() const = 0;
    virtual void Start(const QString& path) = 0;
    virtual void Stop() = 0;
    // Gets a file ready, so that starting it later need not wait for it to load.
    virtual void Preload(const QString& /*path*/) {}

signals:
    void Finished();
};

// The sound player of the program: one sound at a time, never waiting for it.
class QtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit QtSoundPlayer(QObject* parent = nullptr);
    explicit QtSoundPlayer(std::unique_ptr<SoundOutput> output, QObject* parent = nullptr);
    ~QtSoundPlayer() override;

    // On a machine without sound output a file is taken and nothing is heard.
    bool PlayWave(const QString& path) override;
    bool IsPlaying() const override;
    void Preload(const QString& path) override;

    // Event sounds last a second or two; an output that never reports the end of a sound must
    // not silence the program for the rest of the run. After this long a sound counts as ended.
    void SetLongestSound(int milliseconds) { m_longestMs = milliseconds; }

private:
    std::unique_ptr<SoundOutput> m_output;
    bool m_busy = false;
    QElapsedTimer m_since;
    qint64 m_longestMs = 15000;
};
