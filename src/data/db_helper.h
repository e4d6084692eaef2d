#pragma once

#include "data/database.h"
#include "data/row_map.h"

#include <QFuture>
#include <QList>
#include <QStringList>

#include <optional>

// The data store as the screens see it: one statement per operation, ? parameters only, rows as
// RowMap. It holds no state: every instance shares the process's one connection.
class DBHelper
{
public:
    // Every company, newest first.
    QFuture<QList<RowMap>> getEntreprises() const;
    // Every company, in the order the table gives them (no order asked for).
    QFuture<QList<RowMap>> getEntreprisesInTableOrder() const;
    // The company with that id, or nullopt when there is none.
    QFuture<std::optional<RowMap>> getEntrepriseById(qint64 id) const;
    // Every insert gives the new row's id; a violated constraint fails with the engine's message.
    QFuture<qint64> insertEntreprise(const RowMap &row) const;
    // Removes the company's row only: its branches, workers and archives stay.
    QFuture<void> deleteEntreprise(qint64 id) const;
    // The company's seniority rule: the percentage of the base salary per year of service and the
    // most it reaches (null rate: no seniority pay). The caller has checked both.
    QFuture<void> updateEntrepriseIep(qint64 id, std::optional<double> rate, std::optional<double> cap) const;
    // The company's own account and the institution that pays its workers ("بريد الجزائر" or a
    // bank's name), written as given (a null value writes NULL).
    QFuture<void> updateEntreprisePayment(qint64 id, const QVariant &bankAccount,
                                          const QVariant &payingInstitution) const;

    // The company's branches, newest first.
    QFuture<QList<RowMap>> getBranches(qint64 entrepriseId) const;
    QFuture<std::optional<RowMap>> getBranchById(qint64 id) const;
    QFuture<qint64> insertBranch(const RowMap &row) const;

    // Current (not archived) workers, in the table's order.
    QFuture<QList<RowMap>> getEmployees() const;
    QFuture<QList<RowMap>> getEmployeesByEntreprise(qint64 entrepriseId) const;
    // Every worker of the branch, archived or not, newest first.
    QFuture<QList<RowMap>> getEmployeesByBranch(qint64 branchId) const;
    // Current workers, newest first, with their company's name, sigle and address and their branch's
    // name (null where the worker has none or the row is missing). The worker's id is "employee_id".
    QFuture<QList<RowMap>> getAllEmployeesWithEntreprise() const;
    // The current (not archived) workers a month's run pays: the company's, or only the branch's
    // when one is given, ordered by matricule (the digits within it compared as numbers, so 2 comes
    // before 10), then by name.
    QFuture<QList<RowMap>> getEmployeesForPayRun(qint64 entrepriseId, std::optional<qint64> branchId) const;
    // Inserts the worker and the worker's standing elements (see setEmployeeElements) in one
    // transaction; gives the worker's id.
    QFuture<qint64> insertEmployee(const RowMap &row, const QList<RowMap> &elements = {}) const;
    // The worker's columns an edit may change, in the order the edit form shows them: name,
    // position, salary, birth_date, nss, hire_date, ccp_account, payment_method, status, irg_regime,
    // prior_years.
    static const QStringList &editableEmployeeColumns();
    // Writes the editable columns of the worker whose id is row["id"]; a key the row lacks writes
    // NULL. No other column changes. With `elements`, the worker's standing elements become those,
    // in the same transaction.
    QFuture<void> updateEmployee(const RowMap &row, const std::optional<QList<RowMap>> &elements = std::nullopt) const;

    // A worker's standing elements, in their order: id, employee_id, position, name, base, taux and
    // inside_cnas (1 inside the CNAS base, 0 outside it).
    QFuture<QList<RowMap>> getEmployeeElements(qint64 employeeId) const;
    // The standing elements of every worker of the company, by worker id, then in their order.
    QFuture<QList<RowMap>> getEmployeeElementsOfEntreprise(qint64 entrepriseId) const;
    // Replaces the worker's standing elements by `elements` (rows of name, base, taux and
    // inside_cnas, in the order given), in one transaction. The archive is never touched.
    QFuture<void> setEmployeeElements(qint64 employeeId, const QList<RowMap> &elements) const;

    // Archived payslips with "employee_name" and "entreprise_name", newest issue first, each filter
    // applied when given; month and year are those of the issue time (created_at), not of the "month"
    // column. "elements" holds the stored text as it is (see elements_codec.h to read it).
    QFuture<QList<RowMap>> getSalaryArchives(std::optional<qint64> employeeId = std::nullopt,
                                             std::optional<int> month = std::nullopt,
                                             std::optional<int> year = std::nullopt) const;
    QFuture<qint64> insertSalaryArchive(const RowMap &row) const;
    // Archive rows in one transaction: all of them, or none when one fails.
    QFuture<void> insertSalaryArchives(const QList<RowMap> &rows) const;
    // The workers of the company already paid for the month ("yyyy-MM", the "month" column): one row
    // per worker, "employee_id" and "created_at" (the latest issue time).
    QFuture<QList<RowMap>> getPaidEmployees(qint64 entrepriseId, const QString &month) const;
    // The archived payslips of the company whose "month" lies from firstMonth to lastMonth
    // ("yyyy-MM", both included): id, employee_id, month, salary, irg, cnas, net_salary and elements
    // as stored, and the worker's matricule, "employee_name", position, nss, birth_date and
    // hire_date (null when the worker's row is gone); ordered by worker, then month, then issue.
    QFuture<QList<RowMap>> getArchivedPayslips(qint64 entrepriseId, const QString &firstMonth,
                                               const QString &lastMonth) const;
    // The companies that have archived payslips, and the others, by id: "id", "name", "nif", "nis",
    // "adherent_number" and "deleted" (1 for a company whose row is gone since its payslips were
    // archived, its other columns then null; 0 otherwise).
    QFuture<QList<RowMap>> getPayrollEntreprises() const;
    // Payslips, each archive row with the advances on salary its payslip deducts, in one transaction:
    // every row and every deduction, or nothing (the failure says why) when a write fails or one of
    // the advances is no longer to deduct. Gives the new rows' ids, in order.
    QFuture<QList<qint64>> issuePayslips(const QList<RowMap> &archives, const QList<QList<qint64>> &advanceIds) const;
    // The payslips of the company for the month ("yyyy-MM"), the latest of each worker, as they are
    // paid: "archive_id", employee_id, net_salary, "advances" (the sum of the advances the payslip
    // deducted, 0 for none), and the worker's matricule, name, payment_method and ccp_account (null
    // when the worker's row is gone); in the order of a month's run (matricule, then name).
    QFuture<QList<RowMap>> getMonthPayments(qint64 entrepriseId, const QString &month) const;

    // A worker's advances on salary, oldest first: id, employee_id, advance_date (yyyy-MM-dd), amount,
    // note, archive_id (null while the advance is to deduct) and "deducted_month" (the month of the
    // payslip that deducted it, null while none has).
    QFuture<QList<RowMap>> getAdvances(qint64 employeeId) const;
    QFuture<qint64> insertAdvance(const RowMap &row) const;
    // Removes the advance unless a payslip has deducted it; tells whether it was removed.
    QFuture<bool> deleteAdvance(qint64 id) const;
    // The advances still to deduct dated up to lastDay (yyyy-MM-dd), oldest first: id, employee_id,
    // advance_date, amount; of the company's workers, or of one worker.
    QFuture<QList<RowMap>> getPendingAdvances(qint64 entrepriseId, const QString &lastDay) const;
    QFuture<QList<RowMap>> getPendingAdvancesOfEmployee(qint64 employeeId, const QString &lastDay) const;

    // The sum of the CNAS bases of the company's archived payslips; 0 when it has none.
    QFuture<double> getTotalCnas(qint64 entrepriseId) const;

    // The whole database: a checked copy saved to a file, or replaced by such a copy (see
    // Database::backUpTo, checkBackup and restoreBackup).
    QFuture<void> backUpTo(const QString &target) const;
    QFuture<void> checkBackup(const QString &path) const;
    QFuture<QString> restoreBackup(const QString &path) const;

    // What was typed in the month's run of a company ("yyyy-MM"), as saved, or nullopt when nothing was.
    QFuture<std::optional<QString>> getPayRunDraft(qint64 entrepriseId, const QString &month) const;
    // Keeps the text in place of the run's earlier one.
    QFuture<void> savePayRunDraft(qint64 entrepriseId, const QString &month, const QString &content) const;

    // The national minimum wage: "start_date" (yyyy-MM-dd) and "amount", oldest first.
    QFuture<QList<RowMap>> getMinimumWages() const;
    // Records the amount in force from that date, in place of one already recorded for it.
    QFuture<void> setMinimumWage(const QString &startDate, double amount) const;

    // The text stored under the key in the settings table, or nullopt when the key has none.
    QFuture<std::optional<QString>> getSetting(const QString &key) const;
    // Stores the text under the key, in place of what the key held.
    QFuture<void> setSetting(const QString &key, const QString &value) const;
};
