/*
 * Starts one sound at a time and reports at once whether the request was taken. PlayWave marks the
 * player busy and hands an absolute path to the output; the output's Finished signal clears that
 * mark, and a timer bounds the wait if it never comes. The output keeps an effect per path and
 * lets Settle decide, from the current effect's state, when its sound is over.
 */
#include "platform/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QStringList>
#include <QUrl>

namespace {

// One sound effect per file, loaded once and kept, so that an event's sound starts without
// reading its file again.
class EffectOutput final : public SoundOutput {
public:
    explicit EffectOutput(QObject* parent = nullptr) : SoundOutput(parent) {}

    bool Available() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }

    void Preload(const QString& path) override { Effect(path); }

    void Start(const QString& path) override {
        QSoundEffect* effect = Effect(path);
        m_current = effect;
        m_active = true;
        m_heard = false;
        effect->play();
        Settle();
    }

    void Stop() override {
        // Cleared before stop(), so that the playingChanged it raises finds Settle inactive and no
        // Finished is emitted for a sound that was cut off.
        m_active = false;
        if (m_current) {
            m_current->stop();
        }
    }

private:
    // A program uses a few dozen sounds at most; the player trying many files in the Sounds
    // dialog must not keep them all.
    static constexpr qsizetype kMostEffects = 48;

    QSoundEffect* Effect(const QString& path) {
        const QUrl url = QUrl::fromLocalFile(path);
        if (QSoundEffect* known = m_effects.value(path)) {
            if (known->status() == QSoundEffect::Error) {
                // A file that failed before may have been replaced since; load it again.
                known->setSource(QUrl());
                // setSource ignores a URL equal to the present one, so the source is emptied first
                // to force a fresh load.
                known->setSource(url);
            }
            return known;
        }
        if (m_order.size() >= kMostEffects) {
            for (qsizetype i = 0; i < m_order.size(); ++i) {
                QSoundEffect* old = m_effects.value(m_order.at(i));
                // The oldest loaded effect goes first, but the current one is passed over because
                // m_current still points at it.
                if (old != m_current) {
                    m_effects.remove(m_order.at(i));
                    m_order.removeAt(i);
                    delete old;
                    break;
                }
            }
        }
        auto* effect = new QSoundEffect(this);
        connect(effect, &QSoundEffect::playingChanged, this, [this, effect] {
            if (effect == m_current) {
                Settle();
            }
        });
        connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
            if (effect == m_current) {
                Settle();
            }
        });
        effect->setSource(url);
        m_effects.insert(path, effect);
        m_order.append(path);
        return effect;
    }

    // Not playing can mean still loading or already ended; m_heard tells them apart, so Finished
    // waits until the effect has been seen playing. A load error ends the sound at once. Clearing
    // m_active first keeps Finished to one emission per Start.
    void Settle() {
        if (!m_active || !m_current) {
            return;
        }
        if (m_current->status() == QSoundEffect::Error) {
            m_active = false;
            emit Finished();
        } else if (m_current->isPlaying()) {
            m_heard = true;
        } else if (m_heard) {
            m_active = false;
            emit Finished();
        }
    }

    QHash<QString, QSoundEffect*> m_effects;
    QStringList m_order;
    QSoundEffect* m_current = nullptr;
    bool m_active = false;
    bool m_heard = false;
};

} // namespace

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QtSoundPlayer(std::make_unique<EffectOutput>(), parent) {}

QtSoundPlayer::QtSoundPlayer(std::unique_ptr<SoundOutput> output, QObject* parent)
    : QObject(parent), m_output(std::move(output)) {
    connect(m_output.get(), &SoundOutput::Finished, this, [this] { m_busy = false; });
}

QtSoundPlayer::~QtSoundPlayer() = default;

bool QtSoundPlayer::IsPlaying() const {
    return m_busy && !m_since.hasExpired(m_longestMs);
}

void QtSoundPlayer::Preload(const QString& path) {
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isFile() && m_output->Available()) {
        m_output->Preload(info.absoluteFilePath());
    }
}

bool QtSoundPlayer::PlayWave(const QString& path) {
    if (IsPlaying()) {
        return false;
    }
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return false;
    }
    if (m_busy) {
        // The last sound never reported its end; start afresh.
        m_output->Stop();
        m_busy = false;
    }
    if (!m_output->Available()) {
        // m_busy stays false here, since no Finished would follow to clear it.
        return true;
    }
    // Set before Start, because a file already known to be bad can emit Finished inside that call;
    // set afterwards, the mark would outlast the sound.
    m_busy = true;
    m_since.start();
    m_output->Start(info.absoluteFilePath());
    return true;
}
