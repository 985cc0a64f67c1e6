#include "data/GmtDate.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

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

std::optional<double> ToLocalDayCount(const QDate& date, const QTime& time, int offsetSeconds) {
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    const QDateTime utc = QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds);
    const QDateTime local = utc.toLocalTime();
    const qint64 days = local.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    return static_cast<double>(days) + local.time().msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace

std::optional<double> ParseGmtDateTime(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression internet(QStringLiteral(
        "^(?:[A-Za-z]{3},?\\s+)?(\\d{1,2})\\s+([A-Za-z]{3})\\s+(\\d{4})\\s+(\\d{1,2}):(\\d\\d)(?::(\\d\\d))?"
        "(?:\\s+(\\S+))?$"));
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d\\d)-(\\d\\d)[T "
                       "](\\d\\d):(\\d\\d)(?::(\\d\\d)(?:\\.(\\d{1,3})\\d*)?)?\\s*(Z|[+-]\\d\\d:?\\d\\d)?$"));
    if (const auto m = internet.match(t); m.hasMatch()) {
        const int month = MonthFromName(m.captured(2));
        const auto offset = ZoneOffset(m.captured(7));
        if (month == 0 || !offset) return std::nullopt;
        const QDate date(m.captured(3).toInt(), month, m.captured(1).toInt());
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        return ToLocalDayCount(date, time, *offset);
    }
    if (const auto m = iso.match(t); m.hasMatch()) {
        const auto offset = ZoneOffset(m.captured(8));
        if (!offset) return std::nullopt;
        QString ms = m.captured(7);
        while (!ms.isEmpty() && ms.size() < 3) ms += '0';
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms.toInt());
        return ToLocalDayCount(date, time, *offset);
    }
    return std::nullopt;
}

double GMTToLocalDateTime(const QString& text) {
    return ParseGmtDateTime(text).value_or(0.0);
}
