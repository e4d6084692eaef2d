#include "documents/dates.h"

#include "data/stored_time.h"

namespace {

QString written(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QString> certificateDate(const QString &createdAt)
{
    const auto stored = readStoredTime(createdAt);
    if (!stored)
        return std::nullopt;
    return written(stored->date());
}

std::optional<QString> certificateDay(const QString &storedDay)
{
    const QDate day = QDate::fromString(storedDay, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    return written(day);
}
