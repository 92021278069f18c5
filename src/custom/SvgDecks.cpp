/*
 * Finds card decks drawn as SVG files and tells whether a drawing can serve as a deck.
 * FindSvgDecks walks the subfolders of the given roots and lets ReadSvgDeck judge each by its
 * index file and by the size and place of its drawing. The drawing itself is not parsed there;
 * CheckSvgDeckFile does that, looking up the faces by the names SvgFaceId builds.
 */
#include "custom/SvgDecks.h"

#include "custom/ColorScheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <algorithm>

namespace {

// Deck drawings run to a few megabytes; anything far larger is no deck.
constexpr qint64 kLargestDeck = 64LL * 1024 * 1024;
constexpr qint64 kLargestIndex = 64 * 1024;

} // namespace

// Qt lists the user's own data folder before the system's, and FindSvgDecks relies on root order
// when two decks share a name.
QStringList SvgDeckRoots() {
    return QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("carddecks"),
                                     QStandardPaths::LocateDirectory);
}

std::optional<SvgDeck> ReadSvgDeck(const QString& folder) {
    QFile index(QDir(folder).filePath(QStringLiteral("index.desktop")));
    // An empty folder name would make QDir mean the current directory, so it is refused.
    if (folder.isEmpty() || index.size() > kLargestIndex ||
        !index.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    SvgDeck deck;
    deck.folder = QFileInfo(folder).absoluteFilePath();
    QString group;
    QString svg;
    while (!index.atEnd()) {
        const QString line = QString::fromUtf8(index.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        if (group != QLatin1String("KDE Backdeck")) {
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips empty lines and lines without a key. A translated entry such as "Name[de]=..."
        // goes on but matches neither key below, so the plain name stands.
        if (equals <= 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Name")) {
            deck.name = value;
        } else if (key == QLatin1String("SVG")) {
            svg = value;
        }
    }
    if (svg.isEmpty() || deck.name.isEmpty()) {
        return std::nullopt;
    }
    deck.svgFile = QDir(deck.folder).filePath(svg);
    const QFileInfo file(deck.svgFile);
    // The index may name any path; LiesInFolder refuses "../x.svg" and even "sub/x.svg", as the
    // drawing must lie directly in the deck's folder.
    if (!file.isFile() || file.size() > kLargestDeck || !LiesInFolder(deck.svgFile, deck.folder)) {
        return std::nullopt;
    }
    return deck;
}

QList<SvgDeck> FindSvgDecks(const QStringList& roots) {
    QList<SvgDeck> decks;
    QStringList seen;
    for (const QString& root : roots) {
        const QDir dir(root);
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const std::optional<SvgDeck> deck = ReadSvgDeck(dir.filePath(name));
            // The first deck of a name wins, so an earlier root hides a later one; sorting comes
            // afterwards and cannot change which is kept.
            if (deck && !seen.contains(deck->name)) {
                seen.append(deck->name);
                decks.append(*deck);
            }
        }
    }
    std::sort(decks.begin(), decks.end(), [](const SvgDeck& a, const SvgDeck& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return decks;
}

// Returns the first problem found, with the cheap file tests ahead of parsing the whole drawing.
QString CheckSvgDeckFile(const QString& svgFile) {
    const QFileInfo file(svgFile);
    if (!file.isFile()) {
        return QStringLiteral("its drawing is missing");
    }
    if (file.size() > kLargestDeck) {
        return QStringLiteral("its drawing is far too large");
    }
    QSvgRenderer renderer(svgFile);
    if (!renderer.isValid()) {
        return QStringLiteral("its drawing cannot be read");
    }
    if (!renderer.elementExists(QStringLiteral("back"))) {
        return QStringLiteral("it has no back");
    }
    for (int n = 1; n <= 52; ++n) {
        if (!renderer.elementExists(SvgFaceId(n))) {
            return QStringLiteral("it lacks the card \"%1\"").arg(SvgFaceId(n));
        }
    }
    return QString();
}

QString SvgFaceId(int n) {
    if (n < 1 || n > 52) {
        return QString();
    }
    static const char* const suits[] = {"spade", "heart", "club", "diamond"};
    static const char* const ranks[] = {"1", "2", "3",  "4",    "5",     "6",   "7",
                                        "8", "9", "10", "jack", "queen", "king"};
    // Cards run suit by suit, 13 to each: n = 24 gives 23 / 13 = 1 and 23 % 13 = 10, so
    // "jack_heart".
    return QLatin1String(ranks[(n - 1) % 13]) + QLatin1Char('_') + QLatin1String(suits[(n - 1) / 13]);
}
