#include "platform/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

class EffectOutput final : public SoundOutput {
public:
    explicit EffectOutput(QObject* parent = nullptr) : SoundOutput(parent), m_effect(new QSoundEffect(this)) {
        connect(m_effect, &QSoundEffect::playingChanged, this, &EffectOutput::Settle);
        connect(m_effect, &QSoundEffect::statusChanged, this, &EffectOutput::Settle);
    }

    bool Available() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }

    void Start(const QString& path) override {
        const QUrl url = QUrl::fromLocalFile(path);
        if (m_effect->source() != url || m_effect->status() == QSoundEffect::Error) {
            // A file that failed before may have been replaced since; load it again.
            m_effect->setSource(QUrl());
            m_effect->setSource(url);
        }
        m_active = true;
        m_heard = false;
        m_effect->play();
        Settle();
    }

    void Stop() override {
        m_active = false;
        m_effect->stop();
    }

private:
    void Settle() {
        if (!m_active) {
            return;
        }
        if (m_effect->status() == QSoundEffect::Error) {
            m_active = false;
            emit Finished();
        } else if (m_effect->isPlaying()) {
            m_heard = true;
        } else if (m_heard) {
            m_active = false;
            emit Finished();
        }
    }

    QSoundEffect* m_effect;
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
        return true;
    }
    m_busy = true;
    m_since.start();
    m_output->Start(info.absoluteFilePath());
    return true;
}
