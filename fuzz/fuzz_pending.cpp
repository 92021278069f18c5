// A file of the pending folder under arbitrary bytes, listed as the Pending List menu and manager
// list it. Nothing may crash; the file is always listed, under its own name; it is readable
// exactly when its header reads, and then shows the header's figures.
#include "engine/SavedGame.h"
#include "rules/Catalogue.h"
#include "storage/PendingFiles.h"

#include <QDir>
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
    static const cData catalogue = [] {
        cData c;
        c.RegisterCatalogue();
        return c;
    }();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Spider-77.qx0"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    const QList<PendingEntry> entries = ReadPendingEntries(dir.path(), catalogue);
    Check(entries.size() == 1);
    const PendingEntry& entry = entries.first();
    Check(QDir::cleanPath(entry.path) == QDir::cleanPath(path));
    Check(entry.displayName == QStringLiteral("Spider-77"));
    const std::optional<SavedGame> game = SavedGameFile::Parse(bytes, catalogue);
    // A file that reads whole has a header that reads.
    Check(!game || entry.Readable());
    if (entry.Readable()) {
        Check(!entry.header->GameName.isEmpty());
        Check(catalogue.GetGameID(entry.header->GameName) > 0);
        if (game) {
            Check(game->header.GameName == entry.header->GameName);
            Check(game->header.Percentage == entry.header->Percentage);
        }
        const QString percent = QString::number(entry.header->Percentage);
        Check(entry.MenuCaption() ==
              QStringLiteral("Spider-77 (") + percent + QStringLiteral("% Completed)"));
        Check(entry.ListCaption() == QStringLiteral("Spider-77 (") + percent + QStringLiteral("%)"));
    } else {
        Check(entry.MenuCaption() == QStringLiteral("Spider-77 (unreadable)"));
    }
    return 0;
}
