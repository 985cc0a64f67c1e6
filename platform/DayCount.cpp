#include "platform/DayCount.h"

#include <cmath>

namespace platform {
namespace {

constexpr double kMsPerDay = 86400000.0;
// Far beyond any date the program meets, and well inside what QDate can hold.
constexpr double kMaxDays = 3.0e6;

QDate Epoch() {
    return QDate(1899, 12, 30);
}

}  // namespace

double ToDayCount(const QDateTime& localTime) {
    if (!localTime.isValid()) return 0.0;
    const QDateTime local = localTime.toLocalTime();
    const double days = static_cast<double>(Epoch().daysTo(local.date()));
    const double frac = local.time().msecsSinceStartOfDay() / kMsPerDay;
    return days >= 0 ? days + frac : days - frac;
}

QDateTime FromDayCount(double dayCount) {
    if (!std::isfinite(dayCount) || std::fabs(dayCount) > kMaxDays) return QDateTime();
    const double whole = std::trunc(dayCount);
    const double frac = std::fabs(dayCount - whole);
    qint64 ms = std::llround(frac * kMsPerDay);
    qint64 days = static_cast<qint64>(whole);
    // Rounding reached the end of the day. The fraction counts forward on both sides of the epoch,
    // so the moment is the start of the following day, before the epoch too.
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        ms = 0;
        days += 1;
    }
    return QDateTime(Epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double NowDayCount() {
    return ToDayCount(QDateTime::currentDateTime());
}

}  // namespace platform
