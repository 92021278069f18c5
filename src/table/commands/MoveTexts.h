#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class Preferences;
class cEngine;
class cGamePlay;

// How the Moves Manager and the Game History name the places of a move. The Moves Manager counts
// piles and positions from 0, the Game History from 1.
inline constexpr int kManagerBase = 0;
inline constexpr int kHistoryBase = 1;

// "Tableau (Pile 0, Card 4)".
QString PlaceText(int cell, int pile, int pos, int base);
// The source and the destination of move n of the log.
QString MoveSourceText(const cEngine& engine, int n, int base);
QString MoveDestinationText(const cEngine& engine, int n, int base);
// The cards move n carried (the moved card and the ones on it).
int MoveCardCount(const cEngine& engine, int n);

// The head of a Game History export, as the game on the table gives it.
struct HistoryHeader {
    QString gameName;
    QString gameNumber; // as written: a number in number form, a text unchanged
    QString player;
    int moves = 0;
    QString time;
    int score = 0;
    QString date; // the moment of the export as the system writes date and time
};

HistoryHeader ReadHistoryHeader(const cGamePlay& play, Preferences& preferences, const QDateTime& now);

// The export file: eight lines of header, then every recorded move, undone ones too; lines end
// with CR LF; the text is in the single-byte code page of the program's other files.
QByteArray GameHistoryExport(const HistoryHeader& header, const cEngine& engine);

// The file name the export proposes: game name, "-", game number, ".txt".
QString HistoryFileName(const cGamePlay& play);
