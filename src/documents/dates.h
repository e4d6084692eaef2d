#pragma once

#include <QString>

#include <optional>

// The date of a stored day or creation time, written "dd-MM-yyyy" for the work certificate: the
// date as written, with no time-zone conversion ("2024-03-05" and "2024-03-05 09:41:27" both give
// "05-03-2024").
std::optional<QString> certificateDate(const QString &stored);
