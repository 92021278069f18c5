// A colour-scheme file under arbitrary bytes. Nothing may crash; a refusal says why; a scheme
// that reads has six values 0..255, and written back it reads as the same colours.
#include "custom/ColorScheme.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dusk.scm"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    const SchemeReadResult parsed = ParseSchemeText(bytes);
    const SchemeReadResult read = ReadSchemeFile(path);
    Check(parsed.colors == read.colors);
    if (!parsed.colors) {
        Check(!parsed.reason.isEmpty() && !read.reason.isEmpty());
        return 0;
    }
    for (const int value : parsed.colors->values) {
        Check(value >= 0 && value <= 255);
    }
    Check(ParseSchemeText(SchemeFileText(*parsed.colors)).colors == parsed.colors);
    return 0;
}
