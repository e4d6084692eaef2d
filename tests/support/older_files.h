#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Prepares a database file the way an older version of the program left it, with a plain
// connection of its own (not the class under test): runs the statements on the file at path,
// making its folder first. Fails the running test when one of them fails.
void prepareFile(const QString &path, const QStringList &statements);

// A version-4 file: every table of today but branches, and employees without branch_id (or with
// it, which the upgrade then cannot add), holding one worker.
QStringList version4Statements(bool withBranchId);

// A version-5 file: every table of today but settings (some with fewer columns), employees with
// branch_id but none of nss, hire_date and irg_regime, holding one worker and one company.
QStringList version5Statements();

// A version-6 file: a version-5 file with the settings table, holding the income-tax choice when
// one is given, and the worker's nss, hire_date and irg_regime.
QStringList version6Statements(const std::optional<QString> &irgScheme);
