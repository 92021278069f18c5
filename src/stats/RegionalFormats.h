#pragma once

#include <QLocale>
#include <QString>

// The regional long time form without the time zone name some locales add to it: the general
// date form shows the clock time only, as the desktop's own clock does.
QString LongTimeFormat(const QLocale& locale);

// The same pattern with every two-digit year ("yy") widened to four digits, for reading dates that
// were written with the century.
QString WithFullYear(const QString& format);
