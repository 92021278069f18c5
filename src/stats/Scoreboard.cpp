/*
 * Lays out the score report as plain text and writes it to a device. WriteScoreboard builds the
 * lines with PrintLine, whose fields give the columns, and passes them to a ReportWriter, which
 * gathers the text and writes it as UTF-8 in large pieces. The three totals sections share Totals
 * for their figures, while the full list reuses one line buffer and keeps date texts and cut names
 * between records. A failed write does not stop the building of the report: it shows in the result
 * of the last Flush. The overload taking a path passes the same routine to the atomic file writer
 * as its callback.
 */
#include "stats/Scoreboard.h"

#include "rules/GameNumber.h"
#include "stats/TimeText.h"

#include <QHash>
#include <QIODevice>
#include <cmath>
#include <vector>

PrintLine& PrintLine::Text(const QString& text) {
    m_line += text;
    return *this;
}

PrintLine& PrintLine::Number(qint64 value) {
    // As NumberForm writes it, without its temporaries; the magnitude is unsigned so that the
    // lowest value has one too.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    // 5 becomes " 5 " and -12 becomes "-12 "; zero takes the blank too, so an item is at least
    // three characters long.
    m_line += QLatin1Char(value < 0 ? '-' : ' ');
    m_line += QString::number(magnitude);
    m_line += QLatin1Char(' ');
    return *this;
}

PrintLine& PrintLine::Next() {
    // Columns count from 1 here. After "Player" (6 characters) the column is 7, the next field
    // starts at 14 * (6 / 14 + 1) + 1 = 15, and the line is filled to 14 characters. A line of
    // exactly 14 is filled to 28. The line grows by at least one blank in either case, so items
    // parted by Next do not run together.
    const qsizetype column = m_line.size() + 1;
    const qsizetype next = kFieldWidth * ((column - 1) / kFieldWidth + 1) + 1;
    m_line.resize(next - 1, QLatin1Char(' '));
    return *this;
}

void PrintLine::Clear() {
    m_line.truncate(0);
}

namespace {

// Collects the report's lines and hands them to the device in large pieces.
class ReportWriter {
public:
    explicit ReportWriter(QIODevice& device) : m_device(device) {}

    // The size is checked after the line is added, so a piece can exceed kPiece by part of a line.
    // Text below the limit stays in m_pending until Flush is called, so the last line of a report
    // must be followed by one.
    void Line(const QString& text) {
        m_pending += text;
        m_pending += QLatin1String("\r\n");
        if (m_pending.size() >= kPiece) {
            Flush();
        }
    }
    void Line(const PrintLine& line) { Line(line.Line()); }
    bool Flush() {
        // Once a write fails or comes up short, m_ok stays false and later pieces are dropped,
        // since text after a gap would be of no use. The buffer is emptied even then, so a long
        // report does not pile up in memory. With nothing pending, the result is that of the
        // earlier writes.
        if (m_ok && !m_pending.isEmpty()) {
            const QByteArray bytes = m_pending.toUtf8();
            m_ok = m_device.write(bytes) == bytes.size();
        }
        m_pending.clear();
        return m_ok;
    }

private:
    // Counted in QString characters; the UTF-8 bytes written can be more.
    static constexpr qsizetype kPiece = 256 * 1024;
    QIODevice& m_device;
    QString m_pending;
    bool m_ok = true;
};

// The line is taken by value, so a caller can pass one that already holds a name. Score is the
// last column and gets no Next, which would only add blanks.
PrintLine Totals(PrintLine line, const StatTotals& t, bool withLost) {
    line.Number(t.Played).Next().Number(t.Won).Next();
    if (withLost) {
        line.Number(t.Lost).Next();
    }
    line.Text(TimeToString(t.Time)).Next().Number(t.Moves).Next().Number(t.Score);
    return line;
}

PrintLine Headings(std::initializer_list<const char*> names) {
    PrintLine line;
    bool first = true;
    for (const char* name : names) {
        if (!first) {
            line.Next();
        }
        first = false;
        line.Text(QLatin1String(name));
    }
    return line;
}

// The game number as the report writes it: a number in the number form, a text unchanged.
QString ReportNumber(const ScoreRecords& records, const ScoreRecords::Row& row) {
    if (row.numberText != ScoreRecords::kNumberHeld) {
        return records.NumberText(row);
    }
    double whole = 0;
    // 1e15 lies below 2^53, where a double still holds whole numbers exactly, and well inside
    // qint64, so the cast loses nothing. 12.5 has a fraction and goes to the last return, which
    // puts the record's own text between the blanks that NumberForm would give.
    if (std::modf(row.number, &whole) == 0.0 && std::abs(whole) < 1e15) {
        return NumberForm(static_cast<qint64>(whole));
    }
    return QLatin1Char(' ') + records.NumberText(row) + QLatin1Char(' ');
}

} // namespace

bool WriteScoreboard(QIODevice& device, const ScoreRecords& records, const ScoreboardInfo& info,
                     const QLocale& locale) {
    ReportWriter out(device);
    const QString blank = QStringLiteral(" ");
    out.Line(info.prodName + QStringLiteral(" Score Board"));
    out.Line(blank);
    out.Line(QString(25, QLatin1Char('*')));
    out.Line(blank);
    out.Line(PrintLine().Text(QStringLiteral("Created By")).Next().Text(info.creator));
    out.Line(
        PrintLine().Text(QStringLiteral("Created Date")).Next().Text(GeneralDateText(info.created, locale)));
    out.Line(blank);
    out.Line(QString(34, QLatin1Char('-')));
    out.Line(blank);

    out.Line(QStringLiteral("General Statistics"));
    out.Line(QString(18, QLatin1Char('-')));
    out.Line(Headings({"Played", "Won", "Lost", "Time", "Moves", "Score"}));
    out.Line(Totals(PrintLine(), records.TotalsAll(), true));
    out.Line(blank);
    out.Line(blank);

    out.Line(QStringLiteral("Player Statistics"));
    out.Line(QString(17, QLatin1Char('-')));
    out.Line(Headings({"Player", "Played", "Won", "Lost", "Time", "Moves", "Score"}));
    // Names and totals are paired by position, so the list must hold one entry per listed player,
    // in the same order.
    const QList<StatTotals> players = records.TotalsByPlayers(info.players);
    for (qsizetype i = 0; i < info.players.size(); ++i) {
        out.Line(Totals(PrintLine().Text(info.players.at(i)).Next(), players.at(i), true));
    }
    out.Line(blank);
    out.Line(blank);

    out.Line(QStringLiteral("Games Statistics"));
    out.Line(QString(16, QLatin1Char('-')));
    // "Game" and 21 blanks make 25 characters, and "Played" follows directly, ending at 31, so
    // Next puts "Won" at column 43. In a row, a 25-character name and " 5 " make 28, which fills
    // the second field exactly, and Next goes to column 43 as well.
    out.Line(PrintLine()
                 .Text(QStringLiteral("Game") + QString(21, QLatin1Char(' ')))
                 .Text(QStringLiteral("Played"))
                 .Next()
                 .Text(QStringLiteral("Won"))
                 .Next()
                 .Text(QStringLiteral("Time"))
                 .Next()
                 .Text(QStringLiteral("Moves"))
                 .Next()
                 .Text(QStringLiteral("Score")));
    const QList<StatTotals> games = records.TotalsByGames(info.games);
    for (qsizetype i = 0; i < info.games.size(); ++i) {
        const QString& name = info.games.at(i);
        // A longer name is not cut. With a one-digit count, up to 38 characters still leave the
        // next figure at column 43; from 39 on, the rest of the row moves one field to the right.
        const qsizetype fill = std::max<qsizetype>(25 - name.size(), 0);
        out.Line(Totals(PrintLine().Text(name + QString(fill, QLatin1Char(' '))), games.at(i), false));
    }
    out.Line(blank);
    out.Line(blank);

    out.Line(QStringLiteral("Full Statistics"));
    out.Line(QString(14, QLatin1Char('-')));
    out.Line(Headings({"Date", "Game", "Player", "Status", "Score", "Moves", "Time", "Game No"}));
    // Many records share a day, and the regional date form is costly to make.
    QHash<int64_t, QString> days;
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    const QString won = WonLostText(1);
    const QString lost = WonLostText(0);
    const QString gap(5, QLatin1Char(' '));
    // Each name cut to its 12 characters once, not once per record.
    std::vector<QString> cut(static_cast<size_t>(records.NameCount()));
    const auto cutName = [&records, &cut](uint32_t id) -> const QString& {
        // The id is used as an index, so it must be below NameCount. A null string marks a name
        // not cut yet. The vector keeps its size, so the returned reference stays valid.
        QString& name = cut[id];
        if (name.isNull()) {
            name = records.Name(id).left(12);
        }
        return name;
    };
    PrintLine line;
    for (const ScoreRecords::Row& row : records.Rows()) {
        QString date;
        if (row.HasDate()) {
            const int64_t day = row.Day();
            auto found = days.constFind(day);
            if (found == days.constEnd()) {
                found = days.insert(day, locale.toString(QDate::fromJulianDay(day), shortForm));
            }
            date = *found;
        } else {
            date = records.Text(row.dateText);
        }
        line.Clear();
        line.Text(date).Next().Text(cutName(row.game)).Next();
        line.Text(cutName(row.player)).Next().Text(row.won == 1 ? won : lost).Next();
        line.Number(row.score).Next().Number(row.moves).Next();
        // The game number follows the time after five blanks, not in a field of its own: after
        // "0:05:30" it starts 12 characters past the start of the time, and a longer time moves it
        // right.
        line.Text(TimeToString(row.time)).Text(gap).Text(ReportNumber(records, row));
        out.Line(line);
    }
    // Writes what is left below the piece size and also reports a failure of any earlier piece.
    return out.Flush();
}

FileWriteResult WriteScoreboard(const QString& path, const ScoreRecords& records, const ScoreboardInfo& info,
                                const QLocale& locale) {
    return WriteFileAtomicallyStreaming(
        path, [&](QIODevice& device) { return WriteScoreboard(device, records, info, locale); });
}
