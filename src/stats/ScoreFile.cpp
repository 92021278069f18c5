#include "stats/ScoreFile.h"

#include "stats/RegionalFormats.h"

#include <QCryptographicHash>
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
    std::array<Field, kFields> fields;
    if (!SplitFields(line, fields) || !fields[0].quoted || !fields[1].quoted) {
        return std::nullopt;
    }
    ScoreRecord record;
    const std::optional<QString> date = DecodeText(fields[0].text);
    const std::optional<QString> game = DecodeText(fields[1].text);
    if (!date || date->isEmpty() || !game || game->isEmpty()) {
        return std::nullopt;
    }
    record.Game = *game;
    record.Number = ParseGameNumber(fields[2]);
    const std::optional<int32_t> time = fields[3].quoted ? std::nullopt : ParseInt32(fields[3].text);
    const std::optional<int32_t> moves = fields[4].quoted ? std::nullopt : ParseInt32(fields[4].text);
    const std::optional<int32_t> score = fields[5].quoted ? std::nullopt : ParseInt32(fields[5].text);
    const QByteArrayView won = fields[6].quoted ? QByteArrayView() : fields[6].text;
    if (!record.Number || !time || !moves || !score || (won != "0" && won != "1")) {
        return std::nullopt;
    }
    record.Time = *time;
    record.Moves = *moves;
    record.Score = *score;
    record.Won = won == "1" ? 1 : 0;
    // A date that no longer reads as one keeps its text: the game still counts everywhere except
    // in the calendar periods.
    record.When = ReadDate(*date, locale);
    record.Date = record.When.isValid() ? GeneralDateText(record.When, locale) : *date;
    return record;
}

ReadResult Read(QIODevice& device, const QString& player, const QLocale& locale) {
    ReadResult result;
    QByteArray line;
    bool overlong = false;
    bool pending = false; // a line has begun and not yet ended
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const qint64 got = device.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (got < 0) {
            result.failed = true;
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
            pending = true;
            if (!overlong) {
                if (line.size() + (stop - p) > kMaxLineLength + 1) {
                    overlong = true;
                    line.clear();
                } else {
                    line.append(p, stop - p);
                }
            }
            if (!found) {
                break;
            }
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            if (overlong) {
                ++result.skipped;
            } else if (!line.isEmpty()) {
                if (std::optional<ScoreRecord> record = ParseLine(line, locale)) {
                    record->Player = player;
                    result.records.append(std::move(*record));
                } else {
                    ++result.skipped;
                }
            }
            line.clear();
            overlong = false;
            pending = false;
            p = stop + 1;
        }
    }
    // A last line without its line end was cut short while it was being written.
    if (pending && (overlong || !line.isEmpty())) {
        ++result.skipped;
    }
    return result;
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
