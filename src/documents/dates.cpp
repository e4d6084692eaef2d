/*
 * Formats a stored day or creation time as the certificate's dd-MM-yyyy date.
 */
#include "documents/dates.h"

#include "data/stored_time.h"

std::optional<QString> certificateDate(const QString &stored)
{
    std::optional<QDate> day = readStoredDay(stored);
    // The two readers accept different lengths, so at most one of them yields a date.
    if (const auto time = readStoredTime(stored); time)
        day = time->date();
    if (!day)
        return std::nullopt;
    const QDate date = *day;
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}
