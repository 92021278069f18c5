#include "stats/TimeText.h"

namespace {

void AppendTwoDigits(QString& text, int64_t value) {
    text += QLatin1Char(static_cast<char>('0' + value / 10));
    text += QLatin1Char(static_cast<char>('0' + value % 10));
}

} // namespace

QString TimeToString(int32_t seconds) {
    // Made digit by digit: the report writes one for every record.
    const int64_t t = seconds < 0 ? 0 : seconds;
    QString text = QString::number(t / 3600);
    text.reserve(text.size() + 6);
    text += QLatin1Char(':');
    AppendTwoDigits(text, (t / 60) % 60);
    text += QLatin1Char(':');
    AppendTwoDigits(text, t % 60);
    return text;
}
