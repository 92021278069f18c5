/*
 * Runs the wave generator program and checks the files it writes, then checks how QtSoundPlayer
 * passes such files to its output. initTestCase fills one temporary folder, and the later tests
 * read their waves from it. Most player tests put a recording output in place of the real one, so
 * the test itself ends a sound by emitting Finished. One test uses the player's own platform
 * output instead and waits for it to become free.
 */
#include "platform/QtSoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

const QStringList DefaultWaves{QStringLiteral("Start.wav"), QStringLiteral("Sel.wav"),
                               QStringLiteral("AutoPlay.wav"), QStringLiteral("Undo.wav"),
                               QStringLiteral("Win.wav")};

// Returns the generator's own exit code, or -1 when it did not start, ran longer than a minute or
// crashed. A caller can therefore compare with 0 for success and with 2 for a call without a
// folder.
int RunGenerator(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(SILKROW_WAVEGEN), args);
    if (!process.waitForFinished(60000)) {
        return -1;
    }
    // exitCode() means nothing after a crash, so the exit status is asked first.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Records what the player asks of its output; the test says when a sound has finished.
class RecordingOutput : public SoundOutput {
public:
    bool Available() const override { return available; }
    void Start(const QString& path) override { started.append(path); }
    void Stop() override { ++stops; }
    void Preload(const QString& path) override { preloaded.append(path); }

    // A test may switch this off while the player is in use; the player is expected to notice at
    // its next call.
    bool available = true;
    // Full paths in the order of the calls, so a dropped sound shows up as a missing entry.
    QStringList started;
    QStringList preloaded;
    int stops = 0;
};

// Reads at a byte offset without a bounds check; the caller makes sure that the array is long
// enough.
quint16 U16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 U32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

} // namespace

// Qt Test runs initTestCase before the other slots and skips them when it fails, so they can count
// on the waves in m_dir.
class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void generatorWritesPlayableWaves();
    void generatorRefusesAFolderItCannotWrite();
    void aSoundArrivingWhileAnotherPlaysIsDropped();
    void anOutputThatNeverFinishesDoesNotSilenceTheProgram();
    void thePlatformOutputNeverBlocks();
    void filesArePreparedOnlyWhereThereIsSound();

private:
    QTemporaryDir m_dir;
};

void TestSounds::initTestCase() {
    QVERIFY(m_dir.isValid());
    QCOMPARE(RunGenerator({m_dir.path()}), 0);
}

void TestSounds::generatorWritesPlayableWaves() {
    // A second run into another folder gives the files to compare byte for byte at the end of the
    // loop.
    QTemporaryDir second;
    QCOMPARE(RunGenerator({second.path()}), 0);
    for (const QString& name : DefaultWaves) {
        QFile file(m_dir.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const QByteArray b = file.readAll();
        // The fixed offsets below need the whole 44-byte header, and a wave without samples is no
        // use, hence more than 44.
        QVERIFY(b.size() > 44);
        QCOMPARE(b.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
        QCOMPARE(U32(b, 4), quint32(b.size() - 8));
        QCOMPARE(b.mid(8, 4), QByteArray("WAVE"));
        QCOMPARE(b.mid(12, 4), QByteArray("fmt "));
        QCOMPARE(U32(b, 16), 16u);
        QCOMPARE(U16(b, 20), quint16(1)); // PCM
        const quint16 channels = U16(b, 22);
        const quint32 rate = U32(b, 24);
        const quint16 bits = U16(b, 34);
        QCOMPARE(channels, quint16(1));
        QVERIFY(rate >= 11025 && rate <= 48000);
        QCOMPARE(bits, quint16(16));
        // Bytes per sample frame: 1 channel * 16 bits / 8 = 2.
        QCOMPARE(U16(b, 32), quint16(channels * bits / 8));
        QCOMPARE(U32(b, 28), rate * channels * bits / 8);
        QCOMPARE(b.mid(36, 4), QByteArray("data"));
        const quint32 dataBytes = U32(b, 40);
        QCOMPARE(dataBytes, quint32(b.size() - 44));

        // Two bytes per mono sample: 44100 data bytes at a rate of 22050 last 1.0 second.
        const double seconds = double(dataBytes) / (rate * 2);
        QVERIFY2(seconds > 0.04 && seconds < 3.0, qPrintable(name));
        int peak = 0;
        // Samples start right after the header and take two bytes each. As an int, a sample of
        // -32768 has the magnitude 32768, which the peak check then rejects.
        for (int at = 44; at < b.size(); at += 2) {
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(b.constData() + at))));
        }
        // Audible, and with headroom rather than clipped.
        QVERIFY2(peak > 8000 && peak < 32000,
                 qPrintable(QStringLiteral("%1 peaks at %2").arg(name).arg(peak)));
        // Fades in and out, so it does not click.
        QVERIFY(std::abs(int(qFromLittleEndian<qint16>(b.constData() + 44))) < 200);
        QVERIFY(std::abs(int(qFromLittleEndian<qint16>(b.constData() + b.size() - 2))) < 200);

        // Every build makes the same sounds.
        QFile twin(second.filePath(name));
        QVERIFY(twin.open(QIODevice::ReadOnly));
        QCOMPARE(twin.readAll(), b);
    }
}

void TestSounds::generatorRefusesAFolderItCannotWrite() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    QVERIFY(RunGenerator({missing}) != 0);
    // The generator must not create the missing folders on its way to failing.
    QVERIFY(!QDir(missing).exists());
    QCOMPARE(RunGenerator({}), 2);

    // A wave that cannot be replaced stays as it was, and no partial file is left behind.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Win.wav")));
    // A folder named Win.wav stands where the file should go, so that one wave fails while
    // Start.wav is still written.
    QVERIFY(RunGenerator({dir.path()}) != 0);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Win.wav"))).isDir());
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Start.wav"))));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
}

void TestSounds::aSoundArrivingWhileAnotherPlaysIsDropped() {
    auto output = std::make_unique<RecordingOutput>();
    // The player owns the output from here on; the plain pointer stays good as long as the player
    // lives.
    RecordingOutput* out = output.get();
    QtSoundPlayer player(std::move(output));
    const QString place = m_dir.filePath(QStringLiteral("Sel.wav"));
    const QString win = m_dir.filePath(QStringLiteral("Win.wav"));

    // A missing file, an empty path and a folder are each refused before the output hears of them.
    QVERIFY(!player.PlayWave(m_dir.filePath(QStringLiteral("Missing.wav"))));
    QVERIFY(!player.PlayWave(QString()));
    QVERIFY(!player.PlayWave(m_dir.path()));
    QVERIFY(out->started.isEmpty());

    QVERIFY(player.PlayWave(place));
    QVERIFY(player.IsPlaying());
    // The second sound is refused, not queued, and the first is not cut short.
    QVERIFY(!player.PlayWave(win));
    QCOMPARE(out->started, QStringList{place});
    QCOMPARE(out->stops, 0);

    // Stands for the output reaching the end of the sound, which makes the player free again.
    emit out->Finished();
    QVERIFY(!player.IsPlaying());
    QVERIFY(player.PlayWave(win));
    QCOMPARE(out->started, QStringList({place, win}));
}

void TestSounds::anOutputThatNeverFinishesDoesNotSilenceTheProgram() {
    auto output = std::make_unique<RecordingOutput>();
    RecordingOutput* out = output.get();
    QtSoundPlayer player(std::move(output));
    // The recording output does not emit Finished by itself, so the player can become free here
    // only through this limit.
    player.SetLongestSound(50);
    QVERIFY(player.PlayWave(m_dir.filePath(QStringLiteral("Start.wav"))));
    QVERIFY(!player.PlayWave(m_dir.filePath(QStringLiteral("Undo.wav"))));
    QTRY_VERIFY(!player.IsPlaying());
    QVERIFY(player.PlayWave(m_dir.filePath(QStringLiteral("Undo.wav"))));
    // The one stop belongs to Start.wav, given up at the limit; Undo.wav has just begun.
    QCOMPARE(out->stops, 1);
    QCOMPARE(out->started.size(), 2);

    // Without any sound output a file is taken, makes no sound and holds nothing up.
    out->available = false;
    // Ends Undo.wav first, or the next call would be refused because a sound is playing.
    emit out->Finished();
    QVERIFY(player.PlayWave(m_dir.filePath(QStringLiteral("Win.wav"))));
    QVERIFY(!player.IsPlaying());
    QCOMPARE(out->started.size(), 2);
}

void TestSounds::thePlatformOutputNeverBlocks() {
    // Whether this machine has sound or not, the real player returns at once, survives a broken
    // file and is free again afterwards.
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("Broken.wav"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF\x10\0\0\0WAVEjunk and more junk");
    file.close();

    QtSoundPlayer player;
    // A file that exists is taken whatever it contains; the failure shows later as a player that
    // is free again.
    QVERIFY(player.PlayWave(broken));
    QTRY_VERIFY_WITH_TIMEOUT(!player.IsPlaying(), 20000);
    QVERIFY(player.PlayWave(m_dir.filePath(QStringLiteral("Sel.wav"))));
    QTRY_VERIFY_WITH_TIMEOUT(!player.IsPlaying(), 20000);
}

void TestSounds::filesArePreparedOnlyWhereThereIsSound() {
    auto output = std::make_unique<RecordingOutput>();
    RecordingOutput* out = output.get();
    QtSoundPlayer player(std::move(output));
    const QString win = m_dir.filePath(QStringLiteral("Win.wav"));
    player.Preload(win);
    player.Preload(m_dir.filePath(QStringLiteral("Missing.wav")));
    player.Preload(QString());
    // The output gets the absolute path, and neither the missing file nor the empty path reaches
    // it.
    QCOMPARE(out->preloaded, QStringList{QFileInfo(win).absoluteFilePath()});
    QVERIFY(out->started.isEmpty());
    QVERIFY(!player.IsPlaying());
    out->available = false;
    player.Preload(win);
    // Still the one entry from before: without sound output nothing more is prepared.
    QCOMPARE(out->preloaded.size(), 1);
}

// No window is needed, but the timed waits above need the event loop of a core application.
QTEST_GUILESS_MAIN(TestSounds)
#include "tst_sounds.moc"
