/*
 * Tells whether a sound is a RIFF wave file that can be played, and if not, why. CheckWaveFile and
 * CheckWaveData turn their source into a device and hand it to CheckWave, which walks the chunks
 * from the start. The format chunk goes through CheckFormat, which yields the size of one frame;
 * the first data chunk is then measured against that size and ends the walk. The samples
 * themselves are not read.
 */
#include "custom/WaveFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr quint16 kPcm = 1;
constexpr quint16 kFloat = 3;
constexpr quint16 kExtensible = 0xFFFE;
// Chunks before the samples (names, cue points) are skipped; a file that needs more of them than
// this is not a sound for an event.
constexpr int kMostChunks = 64;

// Wave numbers are stored lowest byte first. The caller has to make sure the bytes exist, as
// nothing is checked here.
quint16 U16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 U32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Sets frameBytes only when the whole format passes. The length check comes first because the
// fields read below reach up to byte 16.
QString CheckFormat(const QByteArray& fmt, int& frameBytes) {
    if (fmt.size() < 16) {
        return QStringLiteral("its sound format is cut short");
    }
    quint16 format = U16(fmt, 0);
    const quint16 channels = U16(fmt, 2);
    const quint32 rate = U32(fmt, 4);
    const quint16 align = U16(fmt, 12);
    const quint16 bits = U16(fmt, 14);
    // The extensible form keeps the real format code in the first two bytes of its sub-format, at
    // offset 24. A shorter chunk keeps the extensible code and is refused below.
    if (format == kExtensible && fmt.size() >= 26) {
        format = U16(fmt, 24);
    }
    if (format != kPcm && format != kFloat) {
        return QStringLiteral("its sound is compressed in a way the program does not play (format %1)")
            .arg(format);
    }
    if (channels < 1 || channels > 8) {
        return QStringLiteral("it has %1 sound channels").arg(channels);
    }
    if (rate < 1000 || rate > 384000) {
        return QStringLiteral("its sample rate of %1 is not one sound cards play").arg(rate);
    }
    if (bits < 8 || bits > 32 || bits % 8 != 0) {
        return QStringLiteral("its samples have %1 bits").arg(bits);
    }
    // One frame holds one sample per channel: 2 channels of 16 bits need an align of 2 * (16 / 8)
    // = 4.
    if (align != channels * (bits / 8)) {
        return QStringLiteral("its sound format does not add up");
    }
    frameBytes = align;
    return QString();
}

} // namespace

QString CheckWave(QIODevice& device) {
    const QByteArray head = device.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        return QStringLiteral("it is not a wave sound file");
    }
    int frameBytes = 0;
    bool haveFormat = false;
    for (int chunk = 0; chunk < kMostChunks; ++chunk) {
        const QByteArray header = device.read(8);
        if (header.size() < 8) {
            break;
        }
        const QByteArray id = header.left(4);
        const quint32 size = U32(header, 4);
        if (id == "fmt ") {
            // The size comes from the file, so it is bounded before that many bytes are read.
            if (size > 1024) {
                return QStringLiteral("its sound format is damaged");
            }
            const QString problem = CheckFormat(device.read(size), frameBytes);
            if (!problem.isEmpty()) {
                return problem;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                return QStringLiteral("its sound comes before its format");
            }
            const qint64 present = device.size() - device.pos();
            // A data chunk that claims more than the file holds still passes if one whole frame is
            // present.
            if (std::min<qint64>(size, present) < frameBytes || size == 0) {
                return QStringLiteral("it holds no sound");
            }
            return QString();
            if (size & 1U) {
                device.read(1);
            }
        } else {
            // Chunks are padded to an even length: after 5 bytes of content the next header starts
            // 6 bytes on.
            const qint64 next = device.pos() + size + (size & 1U);
            if (next > device.size() || !device.seek(next)) {
                break;
            }
        }
    }
    return haveFormat ? QStringLiteral("it holds no sound") : QStringLiteral("it has no sound format");
}

QString CheckWaveData(const QByteArray& bytes) {
    // QBuffer wants a pointer it could write through, so it gets a copy, which shares its bytes
    // with the original.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return CheckWave(buffer);
}

QString CheckWaveFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return QStringLiteral("the file does not exist");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("the file cannot be read (%1)").arg(file.errorString());
    }
    return CheckWave(file);
}
