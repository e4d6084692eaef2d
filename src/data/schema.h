#pragma once

#include <QStringList>

namespace schema {

// The version recorded in the file's user_version once it is created or upgraded.
inline constexpr int currentVersion = 5;

// The statements that create a new file, in the order they run.
QStringList creationStatements();

// The statements that bring a file of version 1 to 4 up to the current version.
QStringList upgradeStatements();

// The names of every table, in creation order.
QStringList tableNames();

} // namespace schema
