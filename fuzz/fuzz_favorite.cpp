// A favorite file under arbitrary bytes, read as the Favorites menu reads it. Nothing may crash;
// a refusal says why; a favorite that reads is written back as a file that reads again with the
// same game number and date, and from then on it reads and writes unchanged.
#include "FuzzSupport.h"
#include "storage/Favorites.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = FuzzPath(QStringLiteral("Arena - 1.fav"));
    const QByteArray bytes = FuzzBytes(data, size);
    WriteFuzzFile(path, bytes);

    QString reason;
    const std::optional<FavoriteEntry> entry = FavoriteFile::Read(path, &reason);
    QString parsedReason;
    const std::optional<FavoriteEntry> parsed = FavoriteFile::Parse(bytes, &parsedReason);
    // The file and its bytes read alike.
    Check(entry.has_value() == parsed.has_value());
    if (!entry) {
        Check(!reason.isEmpty() && reason == parsedReason);
        return 0;
    }
    Check(!entry->GameName.isEmpty() && entry->Added.isValid());
    const QByteArray written = FavoriteFile::Format(*entry);
    QString again;
    const std::optional<FavoriteEntry> back = FavoriteFile::Parse(written, &again);
    Check(back.has_value());
    Check(back->GameNo.Display() == entry->GameNo.Display() &&
          back->GameNo.IsText() == entry->GameNo.IsText());
    Check(back->Added == entry->Added);
    // Writing drops what a line cannot hold (quotes, control characters); after that one step
    // the favorite reads and writes as itself.
    const QByteArray rewritten = FavoriteFile::Format(*back);
    const std::optional<FavoriteEntry> third = FavoriteFile::Parse(rewritten);
    Check(third && third->GameName == back->GameName && third->Player == back->Player);
    Check(FavoriteFile::Format(*third) == rewritten);
    return 0;
}
