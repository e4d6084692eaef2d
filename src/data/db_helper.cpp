/*
 * Each DBHelper method builds a fixed SQL statement with ? parameters and hands it to the
 * process-wide Database::shared() connection, returning that connection's QFuture. Some results
 * are reshaped in a .then continuation: only the first row or its first column is kept, a
 * changed-row count becomes a bool, or the rows are sorted by matricule. Writes that take several
 * statements go through Database::transaction, so all of them are kept or none are. The connection
 * runs requests one after another, so a read made after a write sees that write.
 */
#include "data/db_helper.h"

#include <QCollator>
#include <QDate>

#include <algorithm>

namespace {

// Every helper goes through here, so the first call creates the shared connection, which needs a
// QCoreApplication.
Database &store()
{
    return Database::shared();
}

// A named function rather than a lambda, so that firstRow can pass its address straight to then().
std::optional<RowMap> firstRowOf(const QList<RowMap> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// The whole select runs, but only its first row is kept. When nothing matches, the future holds
// nullopt.
QFuture<std::optional<RowMap>> firstRow(const QString &sql, const QVariantList &parameters)
{
    return store().select(sql, parameters).then(&firstRowOf);
}

// The text of the first row's only column, or nullopt when there is no row.
QFuture<std::optional<QString>> firstText(const QString &sql, const QVariantList &parameters)
{
    return store().select(sql, parameters).then([](const QList<RowMap> &rows) -> std::optional<QString> {
        // A row with no columns also gives nullopt. A stored NULL still gives a value: an empty
        // string, since that is what an empty QVariant converts to.
        if (rows.isEmpty() || rows.first().isEmpty())
            return std::nullopt;
        // begin() is the first column in select-list order, which is the only column in the
        // queries that use this function.
        return (*rows.first().begin()).second.toString();
    });
}

QFuture<void> executeOnly(const QString &sql, const QVariantList &parameters)
{
    // The changed-row count is dropped, so an UPDATE or DELETE that matches no row still succeeds.
    return store().execute(sql, parameters).then([](qint64) {});
}

// Orders workers by matricule, digits compared as numbers, then by name.
QList<RowMap> inMatriculeOrder(QList<RowMap> rows)
{
    // Algeria's Arabic collation, whatever the process's locale: the C locale's compares code points
    // and knows no numeric mode.
    QCollator collator(QLocale(QLocale::Arabic, QLocale::Algeria));
    // Numeric mode compares runs of digits by value: matricule "9" sorts before "10", whereas
    // comparing character by character would put "10" first because '1' < '9'.
    collator.setNumericMode(true);
    // A row without the column gives an empty text, and the row is still sorted.
    const auto text = [](const RowMap &row, const QString &column) { return row.value(column).toString(); };
    const QString matricule = QStringLiteral("matricule");
    const QString name = QStringLiteral("name");
    // A stable sort keeps rows with equal matricule and name in the order the query returned them.
    std::stable_sort(rows.begin(), rows.end(), [&](const RowMap &a, const RowMap &b) {
        const int byMatricule = collator.compare(text(a, matricule), text(b, matricule));
        // The name is compared only when the matricules tie.
        return byMatricule != 0 ? byMatricule < 0 : collator.compare(text(a, name), text(b, name)) < 0;
    });
    return rows;
}

// Replaces the worker's standing elements, inside the caller's transaction.
void writeEmployeeElements(const QSqlDatabase &db, qint64 employeeId, const QList<RowMap> &elements)
{
    // The old elements are deleted before the new ones are inserted, so the given list becomes the
    // whole set. An empty list leaves the worker with none. Because this runs inside the caller's
    // transaction, a failed insert also undoes the delete.
    Database::executeIn(db, QStringLiteral("DELETE FROM employee_elements WHERE employee_id = ?"), {employeeId});
    // Positions run 0, 1, 2… in list order. getEmployeeElements sorts by position, so elements
    // read back in the order they were given.
    qint64 position = 0;
    for (const RowMap &element : elements) {
        RowMap row {{QStringLiteral("employee_id"), employeeId}, {QStringLiteral("position"), position++}};
        // Only these four keys are copied; any other key in the element, such as an id, is
        // ignored.
        for (const char *column : {"name", "base", "taux", "inside_cnas"})
            row.insert(QLatin1String(column), element.value(QLatin1String(column)));
        Database::insertInto(db, QStringLiteral("employee_elements"), row);
    }
}

} // namespace

// The highest id comes first.
QFuture<QList<RowMap>> DBHelper::getEntreprises() const
{
    return store().select(QStringLiteral("SELECT * FROM entreprises ORDER BY id DESC"));
}

QFuture<QList<RowMap>> DBHelper::getEntreprisesInTableOrder() const
{
    // There is no ORDER BY, so rows come in whatever order the engine reads the table.
    return store().select(QStringLiteral("SELECT * FROM entreprises"));
}

QFuture<std::optional<RowMap>> DBHelper::getEntrepriseById(qint64 id) const
{
    return firstRow(QStringLiteral("SELECT * FROM entreprises WHERE id = ?"), {id});
}

QFuture<qint64> DBHelper::insertEntreprise(const RowMap &row) const
{
    // The future holds the id of the new company.
    return store().insert(QStringLiteral("entreprises"), row);
}

QFuture<void> DBHelper::deleteEntreprise(qint64 id) const
{
    return executeOnly(QStringLiteral("DELETE FROM entreprises WHERE id = ?"), {id});
}

QFuture<void> DBHelper::updateEntrepriseIep(qint64 id, std::optional<double> rate, std::optional<double> cap) const
{
    // nullopt is written as NULL, clearing the stored value. For example, rate 0.5 with cap
    // nullopt sets iep_rate = 0.5 and iep_cap = NULL.
    const auto value = [](std::optional<double> number) { return number ? QVariant(*number) : QVariant(); };
    return executeOnly(QStringLiteral("UPDATE entreprises SET iep_rate = ?, iep_cap = ? WHERE id = ?"),
                       {value(rate), value(cap), id});
}

QFuture<void> DBHelper::updateEntreprisePayment(qint64 id, const QVariant &bankAccount,
                                                const QVariant &payingInstitution) const
{
    // Both values are bound as given; an empty QVariant writes NULL.
    return executeOnly(QStringLiteral("UPDATE entreprises SET bank_account = ?, paying_institution = ? WHERE id = ?"),
                       {bankAccount, payingInstitution, id});
}

QFuture<QList<RowMap>> DBHelper::getBranches(qint64 entrepriseId) const
{
    return store().select(QStringLiteral("SELECT * FROM branches WHERE entreprise_id = ? ORDER BY id DESC"),
                          {entrepriseId});
}

QFuture<std::optional<RowMap>> DBHelper::getBranchById(qint64 id) const
{
    return firstRow(QStringLiteral("SELECT * FROM branches WHERE id = ?"), {id});
}

QFuture<qint64> DBHelper::insertBranch(const RowMap &row) const
{
    return store().insert(QStringLiteral("branches"), row);
}

QFuture<QList<RowMap>> DBHelper::getEmployees() const
{
    // Archived workers are left out, and no order is imposed.
    return store().select(QStringLiteral("SELECT * FROM employees WHERE is_archived = 0"));
}

QFuture<QList<RowMap>> DBHelper::getEmployeesByEntreprise(qint64 entrepriseId) const
{
    return store().select(QStringLiteral("SELECT * FROM employees WHERE entreprise_id = ? AND is_archived = 0"),
                          {entrepriseId});
}

QFuture<QList<RowMap>> DBHelper::getEmployeesByBranch(qint64 branchId) const
{
    // Unlike the other worker queries, this one also returns archived workers, with the highest id
    // first.
    return store().select(QStringLiteral("SELECT * FROM employees WHERE branch_id = ? ORDER BY id DESC"), {branchId});
}

QFuture<QList<RowMap>> DBHelper::getAllEmployeesWithEntreprise() const
{
    // The LEFT JOINs keep a worker whose company or branch row is missing, with NULL names in its
    // place. The aliases stop e.name, en.name and b.name from colliding in the RowMap.
    return store().select(QStringLiteral(
        "SELECT e.id AS employee_id, e.name AS employee_name, e.matricule, e.position, e.salary, e.birth_date, "
        "e.ccp_account, e.payment_method, e.status, e.nss, e.hire_date, e.irg_regime, e.prior_years, "
        "e.created_at AS employee_created_at, "
        "en.name AS entreprise_name, en.sigle AS entreprise_sigle, en.address AS entreprise_address, "
        "b.name AS branch_name "
        "FROM employees e "
        "LEFT JOIN entreprises en ON e.entreprise_id = en.id "
        "LEFT JOIN branches b ON e.branch_id = b.id "
        "WHERE e.is_archived = 0 "
        "ORDER BY e.id DESC"));
}

const QStringList &DBHelper::editableEmployeeColumns()
{
    // The order of this list fixes both the SET clause and the parameter order in updateEmployee.
    // It is a function-local static, built once.
    static const QStringList columns = {
        QStringLiteral("name"),        QStringLiteral("position"),       QStringLiteral("salary"),
        QStringLiteral("birth_date"),  QStringLiteral("nss"),            QStringLiteral("hire_date"),
        QStringLiteral("ccp_account"), QStringLiteral("payment_method"), QStringLiteral("status"),
        QStringLiteral("irg_regime"),  QStringLiteral("prior_years"),
    };
    return columns;
}

QFuture<QList<RowMap>> DBHelper::getEmployeesForPayRun(qint64 entrepriseId, std::optional<qint64> branchId) const
{
    // With a branch, the query filters on both company and branch. Without one, it covers the
    // whole company. Both forms skip archived workers.
    QFuture<QList<RowMap>> rows = branchId
        ? store().select(QStringLiteral("SELECT * FROM employees WHERE entreprise_id = ? AND branch_id = ? AND "
                                        "is_archived = 0"),
                         {entrepriseId, *branchId})
        : getEmployeesByEntreprise(entrepriseId);
    // The sort runs in C++ in the continuation, not in SQL, because it needs the numeric Arabic
    // collation.
    return rows.then([](QList<RowMap> workers) { return inMatriculeOrder(std::move(workers)); });
}

QFuture<qint64> DBHelper::insertEmployee(const RowMap &row, const QList<RowMap> &elements) const
{
    // row and elements are captured by copy because the job runs later on the connection's thread.
    // If any element insert fails, the new worker row is undone with it.
    return store().transaction([row, elements](QSqlDatabase &db) {
        const qint64 id = Database::insertInto(db, QStringLiteral("employees"), row);
        writeEmployeeElements(db, id, elements);
        return id;
    });
}

QFuture<void> DBHelper::updateEmployee(const RowMap &row, const std::optional<QList<RowMap>> &elements) const
{
    // Built once. Joining the columns with " = ?, " and appending " = ?" gives "UPDATE employees
    // SET name = ?, position = ?, … prior_years = ? WHERE id = ?".
    static const QString sql = QStringLiteral("UPDATE employees SET %1 = ? WHERE id = ?")
                                   .arg(editableEmployeeColumns().join(QStringLiteral(" = ?, ")));
    QVariantList parameters;
    // Every listed column is written on each call, so callers must pass each one they want to
    // keep.
    for (const QString &column : editableEmployeeColumns())
        parameters.append(row.value(column)); // a missing key is an empty QVariant: NULL
    // The id goes last, to match the final ? in WHERE id = ?.
    const QVariant id = row.value(QStringLiteral("id"));
    parameters.append(id);
    // With nullopt, the elements are left untouched and the update runs as a single statement. An
    // empty list, unlike nullopt, clears the elements.
    if (!elements)
        return executeOnly(sql, parameters);
    // sql is a static, so the job uses it without capturing it.
    return store().transaction([parameters, id, elements = *elements](QSqlDatabase &db) {
        Database::executeIn(db, sql, parameters);
        writeEmployeeElements(db, id.toLongLong(), elements);
    });
}

QFuture<QList<RowMap>> DBHelper::getEmployeeElements(qint64 employeeId) const
{
    // Sorting by id after position keeps equal positions in a fixed order.
    return store().select(QStringLiteral("SELECT * FROM employee_elements WHERE employee_id = ? ORDER BY position, id"),
                          {employeeId});
}

QFuture<QList<RowMap>> DBHelper::getEmployeeElementsOfEntreprise(qint64 entrepriseId) const
{
    // Rows come grouped by worker, each group in position order. Elements of archived workers are
    // included.
    return store().select(QStringLiteral("SELECT ee.* FROM employee_elements ee "
                                         "JOIN employees e ON ee.employee_id = e.id WHERE e.entreprise_id = ? "
                                         "ORDER BY ee.employee_id, ee.position, ee.id"),
                          {entrepriseId});
}

QFuture<void> DBHelper::setEmployeeElements(qint64 employeeId, const QList<RowMap> &elements) const
{
    // The delete and every insert are one transaction: either the new list replaces the old one
    // entirely, or the old one stays.
    return store().transaction(
        [employeeId, elements](QSqlDatabase &db) { writeEmployeeElements(db, employeeId, elements); });
}

QFuture<QList<RowMap>> DBHelper::getSalaryArchives(std::optional<qint64> employeeId, std::optional<int> month,
                                                   std::optional<int> year) const
{
    QString condition;
    QVariantList parameters;
    // Each clause is appended together with its parameter, so the ? placeholders and the parameter
    // list stay in the same order.
    const auto filter = [&](const char *clause, const QVariant &value) {
        if (!condition.isEmpty())
            condition += QLatin1String(" AND ");
        condition += QLatin1String(clause);
        parameters.append(value);
    };
    if (employeeId)
        filter("sa.employee_id = ?", *employeeId);
    // Issue times are written "yyyy-MM-dd…", so a year, or a month of a year, is a range of texts:
    // the range skips most rows without reading their time; strftime below still decides.
    if (year) {
        // For year 2024 and month 3: first is 2024-03-01 and next is 2024-04-01, giving "2024-03"
        // ≤ created_at < "2024-04". With the year alone, the bounds are "2024" and "2025". A month
        // without a year gets no range, only the strftime test.
        const QDate first(*year, month.value_or(1), 1);
        const QDate next = month ? first.addMonths(1) : first.addYears(1);
        const QString format = month ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy");
        filter("sa.created_at >= ?", first.toString(format));
        filter("sa.created_at < ?", next.toString(format));
    }
    if (month)
        filter("strftime('%m', sa.created_at) = ?", QStringLiteral("%1").arg(*month, 2, 10, QLatin1Char('0')));
    if (year)
        filter("strftime('%Y', sa.created_at) = ?", QString::number(*year));

    QString sql = QStringLiteral("SELECT sa.*, e.name AS employee_name, en.name AS entreprise_name "
                                 "FROM salary_archives sa "
                                 "LEFT JOIN employees e ON sa.employee_id = e.id "
                                 "LEFT JOIN entreprises en ON sa.entreprise_id = en.id ");
    // With no filter given, every archive is returned.
    if (!condition.isEmpty())
        sql += QLatin1String("WHERE ") + condition + QLatin1Char(' ');
    // The latest issue time comes first.
    sql += QLatin1String("ORDER BY sa.created_at DESC");
    return store().select(sql, parameters);
}

QFuture<qint64> DBHelper::insertSalaryArchive(const RowMap &row) const
{
    return store().insert(QStringLiteral("salary_archives"), row);
}

QFuture<void> DBHelper::insertSalaryArchives(const QList<RowMap> &rows) const
{
    return store().insertAll(QStringLiteral("salary_archives"), rows);
}

QFuture<QList<RowMap>> DBHelper::getPaidEmployees(qint64 entrepriseId, const QString &month) const
{
    // Each worker paid in the month gives one row, with the time of its latest archive, even when
    // paid more than once.
    return store().select(QStringLiteral("SELECT employee_id, MAX(created_at) AS created_at FROM salary_archives "
                                         "WHERE entreprise_id = ? AND month = ? GROUP BY employee_id"),
                          {entrepriseId, month});
}

QFuture<QList<RowMap>> DBHelper::getArchivedPayslips(qint64 entrepriseId, const QString &firstMonth,
                                                     const QString &lastMonth) const
{
    // BETWEEN includes both months and compares them as text. The ordering groups each worker's
    // payslips by month, then by issue order.
    return store().select(
        QStringLiteral("SELECT sa.id, sa.employee_id, sa.month, sa.salary, sa.irg, sa.cnas, sa.net_salary, sa.elements, "
                       "e.matricule, e.name AS employee_name, e.position, e.nss, e.birth_date, e.hire_date "
                       "FROM salary_archives sa LEFT JOIN employees e ON sa.employee_id = e.id "
                       "WHERE sa.entreprise_id = ? AND sa.month BETWEEN ? AND ? "
                       "ORDER BY sa.employee_id, sa.month, sa.created_at, sa.id"),
        {entrepriseId, firstMonth, lastMonth});
}

QFuture<QList<qint64>> DBHelper::issuePayslips(const QList<RowMap> &archives,
                                               const QList<QList<qint64>> &advanceIds) const
{
    // advanceIds[i] lists the advances deducted by archives[i]. value(i) gives an empty list when
    // advanceIds is shorter, so that archive claims no advance. The ids come back in archive
    // order.
    return store().transaction([archives, advanceIds](QSqlDatabase &db) {
        QList<qint64> ids;
        ids.reserve(archives.size());
        for (qsizetype i = 0; i < archives.size(); ++i) {
            const qint64 id = Database::insertInto(db, QStringLiteral("salary_archives"), archives[i]);
            for (const qint64 advance : advanceIds.value(i)) {
                // A count other than 1 means the advance was already claimed (by another run, or
                // earlier in this same list) or was deleted. The throw rolls back every archive
                // and claim in the call.
                if (Database::executeIn(db,
                                        QStringLiteral("UPDATE salary_advances SET archive_id = ? "
                                                       "WHERE id = ? AND archive_id IS NULL"),
                                        {id, advance})
                    != 1)
                    throw DatabaseError(
                        QStringLiteral("the advance %1 is no longer to deduct: it was deducted or removed meanwhile")
                            .arg(advance));
            }
            ids.append(id);
        }
        return ids;
    });
}

QFuture<QList<RowMap>> DBHelper::getMonthPayments(qint64 entrepriseId, const QString &month) const
{
    // ROW_NUMBER keeps only each worker's latest archive of the month (latest created_at, then the
    // higher id), so a re-issued payslip replaces the earlier one. advances sums what that archive
    // deducted, or 0 when it deducted nothing. The LEFT JOIN keeps rows whose worker is gone, with
    // NULL details.
    return store()
        .select(QStringLiteral(
                    "SELECT sa.id AS archive_id, sa.employee_id, sa.net_salary, "
                    "COALESCE((SELECT SUM(a.amount) FROM salary_advances a WHERE a.archive_id = sa.id), 0) AS advances, "
                    "e.matricule, e.name, e.payment_method, e.ccp_account "
                    "FROM (SELECT id, employee_id, net_salary, ROW_NUMBER() OVER (PARTITION BY employee_id "
                    "ORDER BY created_at DESC, id DESC) AS latest "
                    "FROM salary_archives WHERE entreprise_id = ? AND month = ?) sa "
                    "LEFT JOIN employees e ON e.id = sa.employee_id WHERE sa.latest = 1"),
                {entrepriseId, month})
        .then([](QList<RowMap> rows) { return inMatriculeOrder(std::move(rows)); });
}

QFuture<QList<RowMap>> DBHelper::getAdvances(qint64 employeeId) const
{
    // deducted_month is NULL while the advance has not been deducted yet.
    return store().select(QStringLiteral("SELECT a.id, a.employee_id, a.advance_date, a.amount, a.note, a.archive_id, "
                                         "sa.month AS deducted_month FROM salary_advances a "
                                         "LEFT JOIN salary_archives sa ON sa.id = a.archive_id "
                                         "WHERE a.employee_id = ? ORDER BY a.advance_date, a.id"),
                          {employeeId});
}

QFuture<qint64> DBHelper::insertAdvance(const RowMap &row) const
{
    return store().insert(QStringLiteral("salary_advances"), row);
}

QFuture<bool> DBHelper::deleteAdvance(qint64 id) const
{
    // Only an advance that has not been deducted can be removed. The result is false both for a
    // deducted advance and for an unknown id.
    return store()
        .execute(QStringLiteral("DELETE FROM salary_advances WHERE id = ? AND archive_id IS NULL"), {id})
        .then([](qint64 removed) { return removed == 1; });
}

QFuture<QList<RowMap>> DBHelper::getPendingAdvances(qint64 entrepriseId, const QString &lastDay) const
{
    // lastDay is included and compared as text. The inner JOIN drops advances whose worker row no
    // longer exists.
    return store().select(QStringLiteral("SELECT a.id, a.employee_id, a.advance_date, a.amount FROM salary_advances a "
                                         "JOIN employees e ON e.id = a.employee_id "
                                         "WHERE e.entreprise_id = ? AND a.archive_id IS NULL AND a.advance_date <= ? "
                                         "ORDER BY a.advance_date, a.id"),
                          {entrepriseId, lastDay});
}

QFuture<QList<RowMap>> DBHelper::getPendingAdvancesOfEmployee(qint64 employeeId, const QString &lastDay) const
{
    return store().select(QStringLiteral("SELECT id, employee_id, advance_date, amount FROM salary_advances "
                                         "WHERE employee_id = ? AND archive_id IS NULL AND advance_date <= ? "
                                         "ORDER BY advance_date, id"),
                          {employeeId, lastDay});
}

QFuture<QList<RowMap>> DBHelper::getPayrollEntreprises() const
{
    // The second SELECT adds companies that were deleted but are still named by archives, each
    // once, with NULL details and deleted = 1. ORDER BY sorts the whole union by id.
    return store().select(QStringLiteral(
        "SELECT id, name, nif, nis, adherent_number, 0 AS deleted FROM entreprises "
        "UNION ALL "
        "SELECT DISTINCT sa.entreprise_id, NULL, NULL, NULL, NULL, 1 FROM salary_archives sa "
        "WHERE sa.entreprise_id IS NOT NULL "
        "AND NOT EXISTS (SELECT 1 FROM entreprises en WHERE en.id = sa.entreprise_id) "
        "ORDER BY id"));
}

QFuture<double> DBHelper::getTotalCnas(qint64 entrepriseId) const
{
    // SUM gives null for a company without archive rows: that counts as 0.
    return store()
        .select(QStringLiteral("SELECT SUM(cnas) as total FROM salary_archives WHERE entreprise_id = ?"),
                {entrepriseId})
        .then([](const QList<RowMap> &rows) {
            // The check on an empty list guards against a result with no row at all.
            return rows.isEmpty() ? 0.0 : rows.first().value(QStringLiteral("total")).toDouble();
        });
}

QFuture<void> DBHelper::backUpTo(const QString &target) const
{
    // The backup calls are passed straight to the connection, which orders them with the other
    // requests.
    return store().backUpTo(target);
}

QFuture<void> DBHelper::checkBackup(const QString &path) const
{
    return store().checkBackup(path);
}

QFuture<QString> DBHelper::restoreBackup(const QString &path) const
{
    return store().restoreBackup(path);
}

QFuture<std::optional<QString>> DBHelper::getPayRunDraft(qint64 entrepriseId, const QString &month) const
{
    // nullopt means no draft has been saved for that company and month.
    return firstText(QStringLiteral("SELECT content FROM pay_run_drafts WHERE entreprise_id = ? AND month = ?"),
                     {entrepriseId, month});
}

QFuture<void> DBHelper::savePayRunDraft(qint64 entrepriseId, const QString &month, const QString &content) const
{
    // There is one draft per company and month. Saving again replaces the content and refreshes
    // updated_at; a new row takes the column's default.
    return executeOnly(QStringLiteral("INSERT INTO pay_run_drafts (entreprise_id, month, content) VALUES (?, ?, ?) "
                                      "ON CONFLICT (entreprise_id, month) DO UPDATE SET content = excluded.content, "
                                      "updated_at = CURRENT_TIMESTAMP"),
                       {entrepriseId, month, content});
}

QFuture<QList<RowMap>> DBHelper::getMinimumWages() const
{
    // The earliest start date comes first.
    return store().select(QStringLiteral("SELECT start_date, amount FROM minimum_wages ORDER BY start_date"));
}

QFuture<void> DBHelper::setMinimumWage(const QString &startDate, double amount) const
{
    // There is one amount per start date; setting the same date again overwrites it.
    return executeOnly(QStringLiteral("INSERT INTO minimum_wages (start_date, amount) VALUES (?, ?) "
                                      "ON CONFLICT (start_date) DO UPDATE SET amount = excluded.amount"),
                       {startDate, amount});
}

QFuture<std::optional<QString>> DBHelper::getSetting(const QString &key) const
{
    // nullopt means the key was never set.
    return firstText(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {key});
}

QFuture<void> DBHelper::setSetting(const QString &key, const QString &value) const
{
    // Setting an existing key replaces its value instead of adding a second row.
    return executeOnly(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?) "
                                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
                       {key, value});
}
