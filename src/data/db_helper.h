#pragma once

#include "data/database.h"
#include "data/row_map.h"

#include <QFuture>
#include <QList>

#include <optional>

// The data store as the screens see it: one statement per operation, ? parameters only, rows as
// RowMap. It holds no state: every instance shares the process's one connection.
class DBHelper
{
public:
    // The shared connection, opened (and created or upgraded) on the first request.
    static QFuture<Database *> database();

    QFuture<QList<RowMap>> getEntreprises() const;
    QFuture<std::optional<RowMap>> getEntrepriseById(qint64 id) const;
    QFuture<qint64> insertEntreprise(const RowMap &row) const;
    QFuture<void> deleteEntreprise(qint64 id) const;

    QFuture<QList<RowMap>> getBranches(qint64 entrepriseId) const;
    QFuture<std::optional<RowMap>> getBranchById(qint64 id) const;
    QFuture<qint64> insertBranch(const RowMap &row) const;

    QFuture<QList<RowMap>> getEmployees() const;
    QFuture<QList<RowMap>> getEmployeesByEntreprise(qint64 entrepriseId) const;
    QFuture<QList<RowMap>> getEmployeesByBranch(qint64 branchId) const;
    QFuture<QList<RowMap>> getAllEmployeesWithEntreprise() const;
    QFuture<qint64> insertEmployee(const RowMap &row) const;
    QFuture<void> updateEmployee(const RowMap &row) const;

    // Archived payslips, newest issue first, each filter applied when given. "elements" holds the
    // decoded QList<ElementSalaire> (empty when the stored text is null, empty or unreadable).
    QFuture<QList<RowMap>> getSalaryArchives(std::optional<qint64> employeeId = std::nullopt,
                                             std::optional<int> month = std::nullopt,
                                             std::optional<int> year = std::nullopt) const;
    QFuture<qint64> insertSalaryArchive(const RowMap &row) const;
};
