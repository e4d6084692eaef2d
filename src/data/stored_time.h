#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Reading the times the program stores as text. Only these forms are read, with ASCII digits, and
// nothing around them:
//   "2025-03-14T10:22:33.123456"  the issue time a payslip writes: local time, milliseconds, then
//   "2025-03-14T10:22:33.123"     microseconds unless they are zero, no time-zone designator;
//   "2025-03-14 10:22:33"         the database's own times (CURRENT_TIMESTAMP, or
//                                 datetime('now','localtime') for an archive row written without one).
// Anything else, or a date or time that does not exist (2025-02-30, 24:00:00), reads as nothing.

// The time as written, as a local date and time to the millisecond (microseconds are dropped, not
// rounded).
std::optional<QDateTime> readStoredTime(const QString &text);

// A day as the program stores dates that the user picks (birth, hire): "yyyy-MM-dd" with ASCII
// digits and nothing around it; anything else, or a day that does not exist, reads as nothing.
std::optional<QDate> readStoredDay(const QString &text);
