#include "stats/ScoreFile.h"

#include "stats/RegionalFormats.h"

#include <QCryptographicHash>
#include <QHash>
#include <QIODevice>
#include <QStringDecoder>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cstring>

namespace ScoreFileFormat {
namespace {

constexpr int kFields = 7;
constexpr char kStoredFormat[] = "yyyy-MM-dd HH:mm:ss";
constexpr char kStoredDayFormat[] = "yyyy-MM-dd";

struct Field {
    QByteArrayView text;
    bool quoted = false;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Splits a line into exactly seven fields; a quoted field runs to the next double quote.
bool SplitFields(QByteArrayView line, std::array<Field, kFields>& fields) {
    qsizetype pos = 0;
    const qsizetype size = line.size();
    for (int i = 0; i < kFields; ++i) {
        while (pos < size && IsBlank(line[pos])) {
            ++pos;
        }
        if (pos < size && line[pos] == '"') {
            const qsizetype close = line.indexOf('"', pos + 1);
            if (close < 0) {
                return false;
            }
            fields[static_cast<size_t>(i)] = {line.sliced(pos + 1, close - pos - 1), true};
            pos = close + 1;
            while (pos < size && IsBlank(line[pos])) {
                ++pos;
            }
        } else {
            qsizetype end = pos;
            while (end < size && line[end] != ',') {
                ++end;
            }
            qsizetype last = end;
            while (last > pos && IsBlank(line[last - 1])) {
                --last;
            }
            fields[static_cast<size_t>(i)] = {line.sliced(pos, last - pos), false};
            pos = end;
        }
        if (i + 1 < kFields) {
            if (pos >= size || line[pos] != ',') {
                return false;
            }
            ++pos;
        } else if (pos != size) {
            return false;
        }
    }
    return true;
}

// The files were written in the system's single-byte code page by older versions; anything that
// is not valid UTF-8 is read as Latin-1, which maps every byte to a character.
std::optional<QString> DecodeText(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        text = QString::fromLatin1(bytes);
    }
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return std::nullopt;
        }
    }
    return text;
}

bool IsDigits(QByteArrayView text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::optional<int32_t> ParseInt32(QByteArrayView text) {
    const bool negative = text.startsWith('-');
    const QByteArrayView digits = negative ? text.sliced(1) : text;
    if (!IsDigits(digits)) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value > int64_t{INT32_MAX} + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<GameNumber> ParseGameNumber(const Field& field) {
    if (field.quoted) {
        const std::optional<QString> text = DecodeText(field.text);
        return text ? GameNumber::FromText(*text) : std::nullopt;
    }
    // A number is written as whole digits; beyond 15 of them a double no longer holds it exactly.
    if (!IsDigits(field.text) || field.text.size() > 15) {
        return std::nullopt;
    }
    double value = 0;
    for (const char c : field.text) {
        value = value * 10 + (c - '0');
    }
    return GameNumber::FromNumber(value);
}

QDateTime Civil(const QDate& date, const QTime& time) {
    // The stored form has four-digit years only.
    if (!date.isValid() || !time.isValid() || date.year() < 1000 || date.year() > 9999) {
        return QDateTime();
    }
    return QDateTime(date, QTime(time.hour(), time.minute(), time.second()), QTimeZone::utc());
}

// A date in the regional general form of `locale`, as older versions wrote it.
QDateTime ReadRegionalDate(const QString& text, const QLocale& locale) {
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString fullYear = WithFullYear(shortDate);
    const QStringList times = {LongTimeFormat(locale), locale.timeFormat(QLocale::ShortFormat)};
    for (const QString& dateFormat : {fullYear, shortDate}) {
        // A two-digit year was written this century.
        const int centuryShift = dateFormat == fullYear ? 0 : 100;
        for (const QString& timeFormat : times) {
            const QDateTime read = locale.toDateTime(text, dateFormat + QLatin1Char(' ') + timeFormat);
            const QDateTime civil =
                read.isValid() ? Civil(read.date().addYears(centuryShift), read.time()) : QDateTime();
            if (civil.isValid()) {
                return civil;
            }
        }
        const QDate day = locale.toDate(text, dateFormat);
        const QDateTime civilDay =
            day.isValid() ? Civil(day.addYears(centuryShift), QTime(0, 0)) : QDateTime();
        if (civilDay.isValid()) {
            return civilDay;
        }
        if (fullYear == shortDate) {
            break;
        }
    }
    return QDateTime();
}

// One line's values before the texts are decoded.
struct RawLine {
    QByteArrayView date;
    QByteArrayView game;
    std::optional<GameNumber> number;
    int32_t time = 0;
    int32_t moves = 0;
    int32_t score = 0;
    int16_t won = 0;
};

std::optional<RawLine> ParseRaw(QByteArrayView line) {
    std::array<Field, kFields> fields;
    if (!SplitFields(line, fields) || !fields[0].quoted || !fields[1].quoted) {
        return std::nullopt;
    }
    RawLine raw;
    raw.date = fields[0].text;
    raw.game = fields[1].text;
    raw.number = ParseGameNumber(fields[2]);
    const std::optional<int32_t> time = fields[3].quoted ? std::nullopt : ParseInt32(fields[3].text);
    const std::optional<int32_t> moves = fields[4].quoted ? std::nullopt : ParseInt32(fields[4].text);
    const std::optional<int32_t> score = fields[5].quoted ? std::nullopt : ParseInt32(fields[5].text);
    const QByteArrayView won = fields[6].quoted ? QByteArrayView() : fields[6].text;
    if (!raw.number || !time || !moves || !score || (won != "0" && won != "1")) {
        return std::nullopt;
    }
    raw.time = *time;
    raw.moves = *moves;
    raw.score = *score;
    raw.won = won == "1" ? 1 : 0;
    return raw;
}

// Two to four digits at `pos` as a number; nothing when any is not a digit.
std::optional<int> Digits(QByteArrayView text, qsizetype pos, qsizetype count) {
    int value = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// A date of the stored form ("yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd") read straight from its bytes
// as a clock reading in milliseconds; nothing for any other text, which then goes the long way
// through ReadDate (and reads the same there).
std::optional<int64_t> StoredWhen(QByteArrayView text) {
    if (text.size() != 19 && text.size() != 10) {
        return std::nullopt;
    }
    const std::optional<int> year = Digits(text, 0, 4);
    const std::optional<int> month = Digits(text, 5, 2);
    const std::optional<int> day = Digits(text, 8, 2);
    if (!year || !month || !day || text[4] != '-' || text[7] != '-' || *year < 1000 ||
        !QDate::isValid(*year, *month, *day)) {
        return std::nullopt;
    }
    int seconds = 0;
    if (text.size() == 19) {
        const std::optional<int> hour = Digits(text, 11, 2);
        const std::optional<int> minute = Digits(text, 14, 2);
        const std::optional<int> second = Digits(text, 17, 2);
        if (!hour || !minute || !second || text[10] != ' ' || text[13] != ':' || text[16] != ':' ||
            *hour > 23 || *minute > 59 || *second > 59) {
            return std::nullopt;
        }
        seconds = *hour * 3600 + *minute * 60 + *second;
    }
    return ScoreRecords::WhenOf(QDate(*year, *month, *day), QTime::fromMSecsSinceStartOfDay(seconds * 1000));
}

// Calls `take(line)` for every complete line of the device (without its CR LF); `take` answers
// whether the line was a record. Lines too long to be one, and a last line without its line end
// (cut short while it was being written), are skipped unread.
template <typename Take>
ReadStatus ForEachLine(QIODevice& device, const std::atomic<bool>* cancel, Take take) {
    ReadStatus status;
    QByteArray carried; // the part of a line that began in an earlier block
    bool overlong = false;
    bool pending = false; // a line has begun and not yet ended
    std::array<char, 64 * 1024> buffer{};
    const auto finish = [&](QByteArrayView line) {
        if (overlong) {
            ++status.skipped;
        } else {
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            if (!line.isEmpty() && !take(line)) {
                ++status.skipped;
            }
        }
        carried.resize(0);
        overlong = false;
        pending = false;
    };
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            status.cancelled = true;
            return status;
        }
        const qint64 got = device.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (got < 0) {
            status.failed = true;
            break;
        }
        if (got == 0) {
            break;
        }
        const char* p = buffer.data();
        const char* const end = p + got;
        while (p < end) {
            const void* found = std::memchr(p, '\n', static_cast<size_t>(end - p));
            const char* const stop = found ? static_cast<const char*>(found) : end;
            const qsizetype length = stop - p;
            if (!overlong && carried.size() + length > kMaxLineLength + 1) {
                overlong = true;
                carried.resize(0);
            }
            if (!found) {
                if (!overlong) {
                    carried.append(p, length);
                }
                pending = true;
                break;
            }
            if (overlong || carried.isEmpty()) {
                finish(QByteArrayView(p, length));
            } else {
                carried.append(p, length);
                finish(carried);
            }
            p = stop + 1;
        }
    }
    // A last line without its line end was cut short while it was being written.
    if (pending && (overlong || !carried.isEmpty())) {
        ++status.skipped;
    }
    return status;
}

QByteArray Writable(const QString& text) {
    QString clean = text;
    for (QChar& c : clean) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('"')) {
            c = QLatin1Char(' ');
        }
    }
    return clean.toUtf8();
}

QByteArray Quoted(const QString& text) {
    return '"' + Writable(text) + '"';
}

} // namespace

QString StoredDateText(const QDateTime& when) {
    return when.isValid() ? when.toString(QLatin1String(kStoredFormat)) : QString();
}

QDateTime ReadDate(const QString& text, const QLocale& locale) {
    const qsizetype stored = sizeof(kStoredFormat) - 1;
    const qsizetype storedDay = sizeof(kStoredDayFormat) - 1;
    if (text.size() == stored || text.size() == storedDay) {
        const QDate date = QDate::fromString(text.left(storedDay), QLatin1String(kStoredDayFormat));
        const QTime time = text.size() == stored
                               ? QTime::fromString(text.mid(storedDay + 1), QStringLiteral("HH:mm:ss"))
                               : QTime(0, 0);
        if (date.isValid() && time.isValid() &&
            (text.size() == storedDay || text.at(storedDay) == QLatin1Char(' '))) {
            return Civil(date, time);
        }
    }
    const QDateTime regional = ReadRegionalDate(text, locale);
    if (regional.isValid()) {
        return regional;
    }
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    return locale == us ? QDateTime() : ReadRegionalDate(text, us);
}

QByteArray FormatLine(const ScoreRecord& record) {
    QByteArray line;
    line += Quoted(record.When.isValid() ? StoredDateText(record.When) : record.Date);
    line += ',';
    line += Quoted(record.Game);
    line += ',';
    if (!record.Number) {
        line += '0';
    } else if (record.Number->IsText()) {
        line += Quoted(record.Number->Display());
    } else {
        line += Writable(record.Number->Display());
    }
    line += ',' + QByteArray::number(record.Time);
    line += ',' + QByteArray::number(record.Moves);
    line += ',' + QByteArray::number(record.Score);
    line += record.Won == 1 ? ",1\r\n" : ",0\r\n";
    return line;
}

std::optional<ScoreRecord> ParseLine(QByteArrayView line, const QLocale& locale) {
    std::optional<RawLine> raw = ParseRaw(line);
    if (!raw) {
        return std::nullopt;
    }
    const std::optional<QString> date = DecodeText(raw->date);
    const std::optional<QString> game = DecodeText(raw->game);
    if (!date || date->isEmpty() || !game || game->isEmpty()) {
        return std::nullopt;
    }
    ScoreRecord record;
    record.Game = *game;
    record.Number = std::move(raw->number);
    record.Time = raw->time;
    record.Moves = raw->moves;
    record.Score = raw->score;
    record.Won = raw->won;
    // A date that no longer reads as one keeps its text: the game still counts everywhere except
    // in the calendar periods.
    record.When = ReadDate(*date, locale);
    record.Date = record.When.isValid() ? GeneralDateText(record.When, locale) : *date;
    return record;
}

ReadResult Read(QIODevice& device, const QString& player, const QLocale& locale) {
    ReadResult result;
    const ReadStatus status = ForEachLine(device, nullptr, [&](QByteArrayView line) {
        std::optional<ScoreRecord> record = ParseLine(line, locale);
        if (!record) {
            return false;
        }
        record->Player = player;
        result.records.append(std::move(*record));
        return true;
    });
    result.skipped = status.skipped;
    result.failed = status.failed;
    return result;
}

ReadStatus ReadInto(QIODevice& device, const QString& player, ScoreRecords& into, const QLocale& locale,
                    const std::atomic<bool>* cancel) {
    const uint32_t owner = into.Intern(player);
    // Game names by their bytes in the file: most lines name one of a few games.
    QHash<QByteArray, uint32_t> games;
    return ForEachLine(device, cancel, [&](QByteArrayView line) {
        const std::optional<RawLine> raw = ParseRaw(line);
        if (!raw) {
            return false;
        }
        ScoreRecords::Row row;
        std::optional<QString> unreadDate;
        if (const std::optional<int64_t> when = StoredWhen(raw->date)) {
            row.when = *when;
        } else {
            const std::optional<QString> date = DecodeText(raw->date);
            if (!date || date->isEmpty()) {
                return false;
            }
            row.when = ScoreRecords::WhenOf(ReadDate(*date, locale));
            if (!row.HasDate()) {
                unreadDate = date;
            }
        }
        const auto known = games.constFind(QByteArray::fromRawData(raw->game.data(), raw->game.size()));
        if (known != games.constEnd()) {
            row.game = *known;
        } else {
            const std::optional<QString> game = DecodeText(raw->game);
            if (!game || game->isEmpty()) {
                return false;
            }
            row.game = into.Intern(*game);
            games.insert(raw->game.toByteArray(), row.game);
        }
        if (unreadDate) {
            row.dateText = into.AddText(*unreadDate);
        }
        if (raw->number->IsText()) {
            row.numberText = into.AddText(raw->number->Display());
        } else {
            row.numberText = ScoreRecords::kNumberHeld;
            row.number = raw->number->Value();
        }
        row.time = raw->time;
        row.moves = raw->moves;
        row.score = raw->score;
        row.won = raw->won;
        row.player = owner;
        into.AppendRow(row);
        return true;
    });
}

namespace {

bool IsFileNameChar(QChar c) {
    return c.unicode() >= 0x20 && c.unicode() != 0x7f && !QStringLiteral("/\\:*?\"<>|").contains(c);
}

// Names of at most this many bytes keep their score file name as it always was; beyond it a file
// name (with the folder's name before it) would pass what file systems take.
constexpr qsizetype kMaxStemBytes = 200;

} // namespace

bool IsUsablePlayerName(const QString& name) {
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), IsFileNameChar);
}

QString PlayerFileStem(const QString& name) {
    if (name.isEmpty()) {
        return {};
    }
    if (IsUsablePlayerName(name) && name.toUtf8().size() <= kMaxStemBytes) {
        return name;
    }
    // The leading '%' keeps an encoded name apart from the plain ones that can be; '%' is
    // always encoded, so the encoding reads back to one name only.
    QString stem = QStringLiteral("%");
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (IsFileNameChar(c) && c != QLatin1Char('%') && !c.isSurrogate()) {
            stem += c;
            continue;
        }
        // A surrogate pair is one character: both halves go into its bytes.
        const qsizetype length = c.isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        for (const char byte : name.mid(i, length).toUtf8()) {
            stem += QStringLiteral("%%1").arg(static_cast<uchar>(byte), 2, 16, QLatin1Char('0')).toUpper();
        }
        i += length - 1;
    }
    if (stem.toUtf8().size() > kMaxStemBytes) {
        const QByteArray digest =
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
        QString cut = stem.left(kMaxStemBytes / 4);
        // Never end inside an escape or a surrogate pair.
        while (!cut.isEmpty() && (cut.back().isHighSurrogate() || cut.right(2).contains(QLatin1Char('%')))) {
            cut.chop(1);
        }
        stem = cut + QLatin1Char('~') + QString::fromLatin1(digest);
    }
    return stem;
}

} // namespace ScoreFileFormat
