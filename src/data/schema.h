#pragma once

#include <QStringList>

namespace schema {

// The version recorded in the file's user_version once it is created or upgraded.
inline constexpr int currentVersion = 8;

// The statements that create a new file, in the order they run.
QStringList creationStatements();

// The statements that bring a file of `version` (1 to currentVersion - 1) up to the current
// version: those of each later version in turn (a version-4 file takes those of 5, then of 6, and so on).
QStringList upgradeStatements(int version);

// The names of every table, in creation order.
QStringList tableNames();

} // namespace schema
