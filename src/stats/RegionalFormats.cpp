#include "stats/RegionalFormats.h"

namespace {

// Calls `letterRun(letter, count)` for every run of one pattern letter outside quoted text and
// `literal(text)` for everything else, in order.
template <typename LetterRun, typename Literal>
void ForEachToken(const QString& format, LetterRun letterRun, Literal literal) {
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text runs to the next lone quote; a doubled quote stands for one quote.
            qsizetype end = i + 1;
            while (end < format.size()) {
                if (format.at(end) == QLatin1Char('\'')) {
                    if (end + 1 < format.size() && format.at(end + 1) == QLatin1Char('\'')) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            const qsizetype stop = end < format.size() ? end + 1 : end;
            literal(format.mid(i, stop - i));
            i = stop;
        } else if (c.isLetter() && c.unicode() < 128) {
            qsizetype end = i;
            while (end < format.size() && format.at(end) == c) {
                ++end;
            }
            letterRun(c, end - i);
            i = end;
        } else {
            literal(QString(c));
            ++i;
        }
    }
}

} // namespace

QString LongTimeFormat(const QLocale& locale) {
    QString result;
    ForEachToken(
        locale.timeFormat(QLocale::LongFormat),
        [&result](QChar letter, qsizetype count) {
            if (letter != QLatin1Char('t')) {
                result += QString(count, letter);
            }
        },
        [&result](const QString& text) { result += text; });
    // The zone name may have stood in brackets or between blanks of its own.
    result.replace(QStringLiteral("()"), QString());
    while (result.contains(QStringLiteral("  "))) {
        result.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    return result.trimmed();
}

QString WithFullYear(const QString& format) {
    QString result;
    ForEachToken(
        format,
        [&result](QChar letter, qsizetype count) {
            result += QString(letter == QLatin1Char('y') && count == 2 ? 4 : count, letter);
        },
        [&result](const QString& text) { result += text; });
    return result;
}
