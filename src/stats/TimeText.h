#pragma once

#include <QString>
#include <cstdint>

// Elapsed playing time as h:mm:ss; whole hours are shown as they are, however many. A negative
// count of seconds shows as 0:00:00.
QString TimeToString(int32_t seconds);
