// A file of the pending folder under arbitrary bytes, listed as the Pending List menu and manager
// list it. Nothing may crash; the file is always listed, under its own name; it is readable
// exactly when its header reads, and then shows the header's figures.
#include "FuzzSupport.h"
#include "engine/SavedGame.h"
#include "rules/Catalogue.h"
#include "storage/PendingFiles.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cData catalogue = [] {
        cData c;
        c.RegisterCatalogue();
        return c;
    }();
    const QString path = FuzzPath(QStringLiteral("Spider-77.qx0"));
    const QByteArray bytes = FuzzBytes(data, size);
    WriteFuzzFile(path, bytes);

    const QList<PendingEntry> entries = ReadPendingEntries(FuzzFolder().path(), catalogue);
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
