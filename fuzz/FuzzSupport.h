#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What every fuzz target shares: a broken property ends the run as a finding, and the fuzzer's
// bytes go into a file of a scratch folder kept for the whole run.

inline void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

inline QByteArray FuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The run's scratch folder, and `name` in it.
inline const QTemporaryDir& FuzzFolder() {
    static QTemporaryDir dir;
    return dir;
}

inline QString FuzzPath(const QString& name) {
    return FuzzFolder().filePath(name);
}

inline void WriteFuzzFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}
