#include "data/GmtDate.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

#include "platform/DayCount.h"

namespace {

int MonthFromName(const QString& name) {
    static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString lower = name.toLower();
    for (int i = 0; i < 12; ++i)
        if (lower == QLatin1String(kMonths[i])) return i + 1;
    return 0;
}

// Offset east of GMT in seconds, or nullopt for a zone text that is not understood.
std::optional<int> ZoneOffset(const QString& zone) {
    if (zone.isEmpty()) return 0;
    const QString upper = zone.toUpper();
    if (upper == "GMT" || upper == "UT" || upper == "UTC" || upper == "Z") return 0;
    static const QRegularExpression numeric(QStringLiteral("^([+-])(\\d\\d):?(\\d\\d)$"));
    const auto m = numeric.match(zone);
    if (!m.hasMatch()) return std::nullopt;
    const int hours = m.captured(2).toInt();
    const int minutes = m.captured(3).toInt();
    if (hours > 14 || minutes > 59) return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return m.captured(1) == "-" ? -seconds : seconds;
}

std::optional<double> ToLocalDayCount(const QDateTime& moment) {
    if (!moment.isValid()) return std::nullopt;
    return platform::ToDayCount(moment.toLocalTime());
}

}  // namespace

std::optional<double> ParseGmtDateTime(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression internet(QStringLiteral(
        "^(?:[A-Za-z]{3},?\\s+)?(\\d{1,2})\\s+([A-Za-z]{3})\\s+(\\d{4})\\s+(\\d{1,2}):(\\d\\d)(?::(\\d\\d))?"
        "(?:\\s+(\\S+))?$"));
    // The ISO shape this service writes; Qt reads the values (and refuses impossible ones).
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4}-\\d\\d-\\d\\d[T ]\\d\\d:\\d\\d(?::\\d\\d(?:\\.\\d+)?)?)\\s*(Z|[+-]\\d\\d:?\\d\\d)?$"));
    if (const auto m = internet.match(t); m.hasMatch()) {
        const int month = MonthFromName(m.captured(2));
        const auto offset = ZoneOffset(m.captured(7));
        if (month == 0 || !offset) return std::nullopt;
        const QDate date(m.captured(3).toInt(), month, m.captured(1).toInt());
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!date.isValid() || !time.isValid()) return std::nullopt;
        return ToLocalDayCount(QDateTime(date, time, QTimeZone::utc()).addSecs(-*offset));
    }
    if (const auto m = iso.match(t); m.hasMatch()) {
        const QString zone = m.captured(2);
        if (!ZoneOffset(zone)) return std::nullopt;
        // No zone means GMT here, where Qt would take local time.
        const QString normalised = m.captured(1) + (zone.isEmpty() ? QStringLiteral("Z") : zone);
        return ToLocalDayCount(QDateTime::fromString(normalised, Qt::ISODateWithMs));
    }
    return std::nullopt;
}

double GMTToLocalDateTime(const QString& text) {
    return ParseGmtDateTime(text).value_or(0.0);
}
