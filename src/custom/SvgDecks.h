#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A free card deck of the machine's SVG card-deck collections: a folder with an "index.desktop"
// that names the deck and its SVG file (plain or compressed). The file holds one drawing per card,
// named by rank and suit ("1_club" .. "king_spade") and one for the back ("back").
struct SvgDeck {
    QString name;
    QString folder;
    QString svgFile;
};

// The collections' folders: "carddecks" in each of the system's shared data folders.
QStringList SvgDeckRoots();
// The decks below the given collections, by name; folders that are not decks are passed over.
QList<SvgDeck> FindSvgDecks(const QStringList& roots = SvgDeckRoots());
// The deck of one folder, or nothing when the folder does not describe a usable deck (no index,
// no SVG file named, or a file that is missing, far too large or outside the folder).
std::optional<SvgDeck> ReadSvgDeck(const QString& folder);

// Why an SVG file cannot give the cards their faces and back (it does not draw, or lacks the
// back or a card), in words; empty when it can.
QString CheckSvgDeckFile(const QString& svgFile);

// The drawing of a card face in such a file: face n = rank + 13 * suit + 1, suits 0 spades,
// 1 hearts, 2 clubs, 3 diamonds, ranks 0 Ace .. 12 King.
QString SvgFaceId(int n);
