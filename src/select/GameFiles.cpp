/*
 * Lists what a folder holds as paths and turns a favorite's file into a checked Favorite. Reading
 * a favorite runs one way: the bytes are decoded, the first line is cut out and split into fields,
 * and the fields are checked in turn, the first failure ending the read with nothing and a reason.
 * Listing opens no file, and no state is kept between calls.
 */
#include "select/GameFiles.h"

#include "rules/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace GameFiles {

namespace {

// A favorite is one short line; anything much longer is not one.
constexpr qint64 kMaxFavoriteSize = 4096;

// Stores the reason only when the caller gave a place for it, so ReadFavorite need not test the
// pointer at each failure.
bool Refuse(QString* reason, const QString& why) {
    if (reason) {
        *reason = why;
    }
    return false;
}

// Older files were written in a single-byte code page: what is not valid UTF-8 is read as Latin-1.
QString Decode(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes an error instead of holding it
    // back for a next call, so such a text is read as Latin-1 too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() puts the work off until its result becomes a QString; that has to happen before
    // hasError() is asked.
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}

// The comma-separated fields of a line; a field in double quotes may hold commas. Each field is
// returned trimmed, with a flag for the quoted ones.
struct Field {
    QString text;
    bool quoted = false;
};

// Walks the line once, `pos` standing at the start of a field on each turn. An empty line gives
// one empty field and a comma at the end adds an empty one. An unclosed quote gives nothing.
std::optional<QList<Field>> SplitFields(const QString& line) {
    QList<Field> fields;
    qsizetype pos = 0;
    while (true) {
        while (pos < line.size() && line[pos].isSpace()) {
            ++pos;
        }
        Field field;
        if (pos < line.size() && line[pos] == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), pos + 1);
            if (close < 0) {
                return std::nullopt;
            }
            // Blanks inside the quotes are kept. In "Arena",7 the quotes stand at 0 and 6, so five
            // characters are taken from 1 and `pos` moves to 7, the comma.
            field = {line.mid(pos + 1, close - pos - 1), true};
            pos = close + 1;
            while (pos < line.size() && line[pos].isSpace()) {
                ++pos;
            }
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), pos);
            const qsizetype end = comma < 0 ? line.size() : comma;
            field = {line.mid(pos, end - pos).trimmed(), false};
            pos = end;
        }
        fields.append(field);
        if (pos >= line.size()) {
            return fields;
        }
        // An unquoted field ends at a comma or the line's end, so only text after a closing quote,
        // as in "Ann"x, is refused here.
        if (line[pos] != QLatin1Char(',')) {
            return std::nullopt;
        }
        ++pos;
    }
}

} // namespace

QString DisplayName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.left(name.size() - 4);
}

QStringList List(const QString& folder, const QStringList& extensions) {
    QStringList paths;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // Only the last four characters are compared, so an extension is given with its dot, as
        // ".abc"; a longer one matches nothing.
        const QString tail = info.fileName().right(4);
        const bool wanted = extensions.isEmpty() ||
                            std::any_of(extensions.begin(), extensions.end(), [&tail](const QString& ext) {
                                return tail.compare(ext, Qt::CaseInsensitive) == 0;
                            });
        if (wanted) {
            paths.append(info.filePath());
        }
    }
    return paths;
}

QStringList Subfolders(const QString& folder) {
    QStringList paths;
    const QDir dir(folder);
    // Without NoDotAndDotDot the folder itself and its parent would be listed as subfolders.
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        paths.append(info.filePath());
    }
    return paths;
}

std::optional<Favorite> ReadFavorite(const QString& path, const cData& catalogue, QString* reason) {
    const QString notFavorite = QStringLiteral("The file is not a favorite.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Refuse(reason, QStringLiteral("The file cannot be opened: %1.").arg(file.errorString()));
        return std::nullopt;
    }
    // Tested before reading, so an oversized file is never loaded.
    if (file.size() > kMaxFavoriteSize) {
        Refuse(reason, notFavorite);
        return std::nullopt;
    }
    QString text = Decode(file.readAll());
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    if (end >= 0) {
        text.truncate(end);
    }
    const auto fields = SplitFields(text.trimmed());
    if (!fields || fields->size() != 4 || !(*fields)[0].quoted) {
        Refuse(reason, notFavorite);
        return std::nullopt;
    }
    Favorite favorite;
    favorite.game = (*fields)[0].text;
    if (catalogue.GetGameID(favorite.game) == 0) {
        Refuse(reason, QStringLiteral("The favorite names a game that Silkrow does not know (\"%1\").")
                           .arg(favorite.game.left(60)));
        return std::nullopt;
    }
    const auto number = GameNumber::FromText((*fields)[1].text);
    if (!number) {
        Refuse(reason, QStringLiteral("The favorite's game number is not a plain number."));
        return std::nullopt;
    }
    // The quotes decide the form: a quoted number stays as FromText read it, a bare one is built
    // anew from its value.
    favorite.number = (*fields)[1].quoted ? *number : GameNumber::FromNumber(number->Value());
    favorite.player = (*fields)[2].text;
    QString added = (*fields)[3].text;
    // A lone "#" both begins and ends with the sign; the length test leaves it as it is.
    if (added.startsWith(QLatin1Char('#')) && added.endsWith(QLatin1Char('#')) && added.size() >= 2) {
        added = added.mid(1, added.size() - 2);
    }
    favorite.added = added;
    return favorite;
}

} // namespace GameFiles
