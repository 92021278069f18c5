#pragma once

#include "rules/GameNumber.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

// One game's result. The same record serves the loaded score files, the top list and the session
// list. An empty record has empty texts, no game number and zeros.
struct ScoreRecord {
    // As shown: the regional general form of `When`; for a stored date that does not read as a
    // date, the stored text itself; empty in the session list.
    QString Date;
    // The local date and time at which the record was written, held as a plain clock reading
    // (in UTC, which has no daylight-saving gaps) so that no written time can turn unreadable.
    // Invalid when unknown; such a record belongs to no calendar period.
    QDateTime When;
    QString Game;
    std::optional<GameNumber> Number;
    int32_t Time = 0; // seconds
    int32_t Moves = 0;
    int32_t Score = 0;
    int16_t Won = 0; // 1 won, 0 not won
    // The owner of the score file the record came from (in the session list, the current player).
    QString Player;

    bool IsEmpty() const { return Date.isEmpty() && Game.isEmpty() && Player.isEmpty() && !Number; }
    // The game number as shown; empty when there is none.
    QString NumberText() const { return Number ? Number->Display() : QString(); }
    // The date as the lists show it: the regional short date without the time.
    QString ShortDate(const QLocale& locale = QLocale()) const;
};

// What the session knows of a game when it ends; the store adds the date, the player and the
// result.
struct GameResult {
    QString Game;
    GameNumber Number;
    int32_t Time = 0; // seconds
    int32_t Moves = 0;
    int32_t Score = 0;
    QString Player{}; // whom it is recorded for; empty: the current player
};

// Sums over a set of records. Sums that would pass the 32-bit range stop at its bound.
struct StatTotals {
    int32_t Played = 0;
    int32_t Won = 0;
    int32_t Lost = 0;
    int32_t Score = 0;
    int32_t Moves = 0;
    int32_t Time = 0;

    friend bool operator==(const StatTotals&, const StatTotals&) = default;
};

// The totals of one calendar day, month or year, with the label the date-wise lists show.
struct PeriodTotals {
    int32_t Played = 0;
    int32_t Won = 0;
    int32_t Lost = 0;
    QString Label;
    int32_t Score = 0;
    int32_t Moves = 0;
    int32_t Time = 0;
};

// "Won" for 1, "Lost" for anything else: every view shows a record's result with this word.
QString WonLostText(int16_t flag);

// The regional general date form: the short date, a blank and the long time (without a time zone
// name); the time is left out at exactly midnight.
QString GeneralDateText(const QDateTime& when, const QLocale& locale = QLocale());
