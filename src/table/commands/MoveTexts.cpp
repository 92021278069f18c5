/*
 * Turns the engine's move log into readable text for two views that count from different bases.
 * PlaceText does the wording, and the source and destination functions feed it the coordinates of
 * move n. For an export, ReadHistoryHeader collects the game's details first, then
 * GameHistoryExport combines that header with the log into the bytes to be written.
 */
#include "table/commands/MoveTexts.h"

#include "engine/Engine.h"
#include "rules/Cards.h"
#include "rules/GameNumber.h"
#include "session/GamePlay.h"
#include "storage/Preferences.h"

#include <QLocale>

// The base is added to the pile and the position but not to the area. Pile 0 and position 4 read
// "Pile 0, Card 4" with base 0 and "Pile 1, Card 5" with base 1.
QString PlaceText(int cell, int pile, int pos, int base) {
    return AreaName(cell) + QStringLiteral(" (Pile ") + QString::number(pile + base) +
           QStringLiteral(", Card ") + QString::number(pos + base) + QLatin1Char(')');
}

QString MoveSourceText(const cEngine& engine, int n, int base) {
    return PlaceText(engine.SCell(n), engine.SPile(n), engine.SPos(n), base);
}

QString MoveDestinationText(const cEngine& engine, int n, int base) {
    return PlaceText(engine.DCell(n), engine.DPile(n), engine.DPos(n), base);
}

int MoveCardCount(const cEngine& engine, int n) {
    // mCards leaves out the moved card itself, so 0 means one card and 2 means three.
    return engine.mCards(n) + 1;
}

HistoryHeader ReadHistoryHeader(const cGamePlay& play, Preferences& preferences, const QDateTime& now) {
    HistoryHeader header;
    header.gameName = play.GameName();
    header.gameNumber = play.GameNo().FileField();
    header.player = preferences.GetCurPlayer();
    header.moves = play.Moves();
    header.time = play.TimeString();
    header.score = play.Score();
    // The format follows the system's regional settings, so the same moment can read differently
    // on another machine.
    header.date = QLocale::system().toString(now, QLocale::ShortFormat);
    return header;
}

QByteArray GameHistoryExport(const HistoryHeader& header, const cEngine& engine) {
    const QString eol = QStringLiteral("\r\n");
    QString text;
    text += QStringLiteral("Game Name: ") + header.gameName + eol;
    text += QStringLiteral("Game Number: ") + header.gameNumber + eol;
    text += QStringLiteral("Player: ") + header.player + eol;
    text += QStringLiteral("Moves: ") + NumberForm(header.moves) + eol;
    text += QStringLiteral("Time: ") + header.time + eol;
    text += QStringLiteral("Score: ") + NumberForm(header.score) + eol;
    text += QStringLiteral("Date :") + header.date + eol;
    text += QStringLiteral("-------Game History-------") + eol;
    // Move numbers start at 1 and the top one is included. An empty log leaves just the header
    // lines.
    for (int n = 1; n <= engine.GetTransTop(); ++n) {
        const int cards = MoveCardCount(engine, n);
        text += NumberForm(n) + QStringLiteral("  ") + MoveSourceText(engine, n, kHistoryBase) +
                QStringLiteral("  ->") + MoveDestinationText(engine, n, kHistoryBase) + QStringLiteral("  ") +
                QString::number(cards) + (cards == 1 ? QStringLiteral(" Card") : QStringLiteral(" Cards")) +
                QStringLiteral(" Moved") + eol;
    }
    return text.toLatin1();
}

QString HistoryFileName(const cGamePlay& play) {
    return play.GameName() + QLatin1Char('-') + play.GameNo().Display() + QStringLiteral(".txt");
}
