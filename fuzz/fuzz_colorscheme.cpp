// A colour-scheme file under arbitrary bytes. Nothing may crash; a refusal says why; a scheme
// that reads has six values 0..255, and written back it reads as the same colours.
#include "FuzzSupport.h"
#include "custom/ColorScheme.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = FuzzPath(QStringLiteral("Dusk.scm"));
    const QByteArray bytes = FuzzBytes(data, size);
    WriteFuzzFile(path, bytes);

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
