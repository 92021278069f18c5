#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Whether a file holds a wave sound the sound output can play: a RIFF "WAVE" file with a format
// chunk of plain or floating-point samples (1 to 8 channels, 8 to 32 bits, a sensible rate) and a
// data chunk holding at least one sample. Each returns why not, in words a player understands, or
// an empty text for a good sound.
QString CheckWaveFile(const QString& path);
QString CheckWaveData(const QByteArray& bytes);
QString CheckWave(QIODevice& device);
