/*
 * Turns a record's date and result into the text shown to the player, using the locale's own
 * formats and giving a fallback when the date is invalid.
 */
#include "stats/ScoreRecord.h"

#include "stats/RegionalFormats.h"

QString ScoreRecord::ShortDate(const QLocale& locale) const {
    if (!When.isValid()) {
        return Date;
    }
    return locale.toString(When.date(), locale.dateFormat(QLocale::ShortFormat));
}

QString WonLostText(int16_t flag) {
    return flag == 1 ? QStringLiteral("Won") : QStringLiteral("Lost");
}

QString GeneralDateText(const QDateTime& when, const QLocale& locale) {
    if (!when.isValid()) {
        return QString();
    }
    const QString date = locale.toString(when.date(), locale.dateFormat(QLocale::ShortFormat));
    const QTime time = when.time();
    // Milliseconds are not looked at: 00:00:00.500 still counts as midnight and shows the date
    // alone.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0) {
        return date;
    }
    return date + QLatin1Char(' ') + locale.toString(time, LongTimeFormat(locale));
}
