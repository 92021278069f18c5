#include "stats/TimeText.h"

QString TimeToString(int32_t seconds) {
    const int64_t t = seconds < 0 ? 0 : seconds;
    return QStringLiteral("%1:%2:%3")
        .arg(t / 3600)
        .arg((t / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(t % 60, 2, 10, QLatin1Char('0'));
}
