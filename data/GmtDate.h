#pragma once
// Date-time texts that the service writes in GMT, turned into the local day-count doubles that the
// store and the records keep (days since 1899-12-30, local time).
#include <QString>
#include <optional>

// Accepts the Internet form "Sat, 12 Dec 2026 07:30:53 GMT" (weekday optional, zone GMT, UT, UTC, Z or
// +hhmm/-hhmm, seconds optional) and the ISO form "2026-12-12T07:30:53[.fff][Z|+hh:mm]" (a space may
// replace the T). Anything else gives nullopt.
std::optional<double> ParseGmtDateTime(const QString& text);

// ParseGmtDateTime, with 0 (the empty date) for a text it cannot read.
double GMTToLocalDateTime(const QString& text);
