#pragma once

#include <QString>

#include <optional>

// The date of a stored creation time, written "dd-MM-yyyy" for the work certificate: the date as
// written, with no time-zone conversion ("2024-03-05 09:41:27" gives "05-03-2024").
std::optional<QString> certificateDate(const QString &createdAt);

// A stored day "yyyy-MM-dd" (the birth date), written "dd-MM-yyyy" for the work certificate
// ("1990-01-15" gives "15-01-1990"); nothing when the text is no such day.
std::optional<QString> certificateDay(const QString &storedDay);
