#pragma once
// Day-count date-times: days since 1899-12-30 00:00 local time as a double, the fraction being the
// time of day (0.0 is the empty value). Before that day the whole part is negative while the
// fraction still counts forward, as the original runtime encodes it. No conversion depends on the
// process locale.
#include <QDateTime>

namespace platform {

double ToDayCount(const QDateTime& localTime);
// An invalid QDateTime for a value out of the representable range (NaN, infinities, huge values).
QDateTime FromDayCount(double dayCount);
double NowDayCount();

}  // namespace platform
