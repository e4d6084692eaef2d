/*
 * Exercises the database helper against a real test database, which is cleared before every test
 * slot so inserted ids restart and no rows leak between tests. Small private helpers insert
 * companies, branches, workers and archive rows with fixed values, and each slot then reads back
 * through the helper's getters or through raw queries on the test database to pin column lists,
 * row order, NULL handling and transaction behaviour. Asynchronous helper calls are resolved with
 * await, and failing calls are turned into their error text with failureOf. The settings test also
 * goes through the payroll settings layer and then reopens the same database file.
 */
#include "data/db_helper.h"
#include "data/payroll_settings.h"
#include "support/test_database.h"

#include <QtTest>

namespace {

// Fixture text for an archive's elements column, kept as a single string so tests can compare the
// stored value verbatim; it is never parsed here.
const QString elementsJson = QString::fromUtf8(
    R"json([{"name":"Salaire de base","base":"30000","taux":"","isCnas":false,"isSalaireBase":true},)json"
    R"json({"name":"Sec. sociale (CNAS)","base":"30000.00","taux":"9%","isCnas":true,"isSalaireBase":false}])json");

// Collects one integer column from every row, in row order, so a query result can be compared with
// expected ids as a plain list; a row without the column contributes 0 because an absent value
// converts to zero.
QList<qint64> idsOf(const QList<RowMap> &rows, const QString &column = QStringLiteral("id"))
{
    QList<qint64> ids;
    for (const RowMap &row : rows)
        ids.append(row.value(column).toLongLong());
    return ids;
}

} // namespace

class DBHelperTest : public QObject
{
    Q_OBJECT

private:
    // Test database that each slot starts from empty through init(); its query() runs raw SQL
    // synchronously, which lets tests read or change rows behind the helper's back.
    TestDatabase m_database;
    // Object under test; its insert and select methods return asynchronous results that each call
    // site resolves with await.
    DBHelper m_helper;

    // Inserts a company in Alger whose sigle is the first three letters of the name, so "Sarl
    // Atlas" gets "Sar", and returns the new id.
    qint64 company(const QString &name)
    {
        return await(m_helper.insertEntreprise({{"name", name}, {"sigle", name.left(3)}, {"address", "Alger"}}));
    }

    // Inserts a branch under the given company with only a name; the other branch columns are left
    // to their defaults.
    qint64 branch(qint64 entrepriseId, const QString &name)
    {
        return await(m_helper.insertBranch({{"entreprise_id", entrepriseId}, {"name", name}}));
    }

    // Inserts a worker whose matricule is "M-" followed by the name, for example "M-Amine". A
    // default-constructed branch or company QVariant is stored as NULL, and archived is written to
    // is_archived as given (0 or 1).
    qint64 worker(const QString &name, const QVariant &entrepriseId, const QVariant &branchId = {}, int archived = 0)
    {
        return await(m_helper.insertEmployee({{"matricule", "M-" + name},
                                              {"branch_id", branchId},
                                              {"entreprise_id", entrepriseId},
                                              {"name", name},
                                              {"position", "Comptable"},
                                              {"is_archived", archived}}));
    }

    // Inserts one archive row with fixed pay figures, where the net equals salary minus irg (27300
    // − 1007.4 = 26292.6). Only the worker, company, month, elements text and created_at differ
    // between calls; an empty elements QVariant is stored as NULL.
    qint64 archive(qint64 employeeId, const QVariant &entrepriseId, const QString &createdAt,
                   const QString &month, const QVariant &elements = {})
    {
        return await(m_helper.insertSalaryArchive({{"employee_id", employeeId},
                                                   {"entreprise_id", entrepriseId},
                                                   {"salary", 27300.0},
                                                   {"irg", 1007.4},
                                                   {"cnas", 30000.0},
                                                   {"net_salary", 26292.6},
                                                   {"month", month},
                                                   {"elements", elements},
                                                   {"created_at", createdAt}}));
    }

private slots:
    // Qt Test runs init() before every test slot, so each slot sees only the rows it writes
    // itself.
    void init() { m_database.clear(); }

    // Company and branch getters: list order, the exact column set, lookups by id, and unknown
    // ids.
    void companiesAndBranches()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const qint64 numidia = company(QStringLiteral("Numidia"));
        const qint64 oran = branch(atlas, QStringLiteral("Oran"));
        const qint64 setif = branch(atlas, QStringLiteral("Sétif"));
        branch(numidia, QStringLiteral("Blida"));

        const QList<RowMap> companies = await(m_helper.getEntreprises());
        // Numidia was inserted after Atlas and comes first, so the company list puts later rows
        // first.
        QCOMPARE(idsOf(companies), QList<qint64>({numidia, atlas}));
        // Pins both the names and the order of the company columns; the last five columns are
        // included even though nothing here writes them.
        QCOMPARE(companies.last().keys(),
                 QStringList({"id", "name", "address", "activity", "sigle", "capital", "register_number",
                              "register_date", "nif", "nis", "bank_account", "fax", "phone", "email",
                              "adherent_number", "logo", "created_at", "iep_rate", "iep_cap",
                              "paying_institution"}));

        const std::optional<RowMap> found = await(m_helper.getEntrepriseById(atlas));
        QVERIFY(found);
        QCOMPARE(*found, companies.last());
        // An id that was never issued yields an empty optional rather than an error.
        QVERIFY(!await(m_helper.getEntrepriseById(numidia + 100)));

        // Only Atlas's branches come back, Sétif before Oran, which is again later insertion
        // first; Numidia's Blida is excluded.
        QCOMPARE(idsOf(await(m_helper.getBranches(atlas))), QList<qint64>({setif, oran}));
        QVERIFY(await(m_helper.getBranches(numidia + 100)).isEmpty());
        const std::optional<RowMap> setifRow = await(m_helper.getBranchById(setif));
        QVERIFY(setifRow);
        QCOMPARE(setifRow->keys(), QStringList({"id", "entreprise_id", "name", "address", "created_at"}));
        QCOMPARE(setifRow->value("name").toString(), QStringLiteral("Sétif"));
        QCOMPARE(setifRow->value("entreprise_id").toLongLong(), atlas);
        QVERIFY(!await(m_helper.getBranchById(setif + 100)));
    }

    // Deleting a company removes only its own row; its branch and worker stay in place and can
    // still be fetched by the deleted company's id.
    void deleteRemovesOnlyTheCompanyRow()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const qint64 numidia = company(QStringLiteral("Numidia"));
        branch(atlas, QStringLiteral("Oran"));
        worker(QStringLiteral("Amine"), atlas);

        await(m_helper.deleteEntreprise(atlas));
        await(m_helper.deleteEntreprise(atlas)); // no longer there: no error
        QCOMPARE(idsOf(await(m_helper.getEntreprises())), QList<qint64>({numidia}));
        // One branch and one worker are still found under the deleted id, so the delete does not
        // cascade.
        QCOMPARE(await(m_helper.getBranches(atlas)).size(), 1);
        QCOMPARE(await(m_helper.getEmployeesByEntreprise(atlas)).size(), 1);
    }

    // A missing required column makes the insert fail, and the failure text is the database
    // engine's own NOT NULL message naming the table and column.
    void failedInsertCarriesTheEngineMessage()
    {
        QCOMPARE(failureOf(m_helper.insertEntreprise({{"address", "Alger"}})),
                 QStringLiteral("NOT NULL constraint failed: entreprises.name"));
        QCOMPARE(failureOf(m_helper.insertBranch({{"name", "Oran"}})),
                 QStringLiteral("NOT NULL constraint failed: branches.entreprise_id"));
        // Neither failed insert left a company row behind.
        QVERIFY(await(m_helper.getEntreprises()).isEmpty());
    }

    // Worker listings: the whole list and the per-company list skip archived workers, while the
    // per-branch list keeps them.
    void workerListsAndArchivedWorkers()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const qint64 numidia = company(QStringLiteral("Numidia"));
        const qint64 oran = branch(atlas, QStringLiteral("Oran"));
        const qint64 amine = worker(QStringLiteral("Amine"), atlas, oran);
        const qint64 old = worker(QStringLiteral("Ancien"), atlas, oran, 1);
        const qint64 yasmine = worker(QStringLiteral("Yasmine"), atlas);
        const qint64 karim = worker(QStringLiteral("Karim"), numidia);

        const QList<RowMap> all = await(m_helper.getEmployees());
        // Ancien is archived and missing here; the others appear in insertion order across both
        // companies.
        QCOMPARE(idsOf(all), QList<qint64>({amine, yasmine, karim}));
        QCOMPARE(all.first().keys(),
                 QStringList({"id", "matricule", "branch_id", "entreprise_id", "name", "position", "salary",
                              "birth_date", "ccp_account", "payment_method", "status", "is_archived",
                              "created_at", "nss", "hire_date", "irg_regime", "prior_years"}));
        // The worker helper never sets status, so "Actif" comes from the column's default.
        QCOMPARE(all.first().value("status").toString(), QStringLiteral("Actif"));
        // Karim was inserted without a branch, so branch_id reads back as NULL, not 0.
        QVERIFY(all.last().value("branch_id").isNull());

        QCOMPARE(idsOf(await(m_helper.getEmployeesByEntreprise(atlas))), QList<qint64>({amine, yasmine}));
        // The branch listing includes the archived Ancien and lists it before Amine, the
        // later-inserted worker first.
        QCOMPARE(idsOf(await(m_helper.getEmployeesByBranch(oran))), QList<qint64>({old, amine}));
        QVERIFY(await(m_helper.getEmployeesByBranch(oran + 100)).isEmpty());
    }

    // Directory join: every non-archived worker appears even when the company or branch it points
    // to is gone or was never set, with the joined columns left NULL.
    void directoryJoinsCompanyAndBranch()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const qint64 gone = company(QStringLiteral("Disparue"));
        const qint64 oran = branch(atlas, QStringLiteral("Oran"));
        const qint64 closed = branch(atlas, QStringLiteral("Fermée"));
        const qint64 amine = worker(QStringLiteral("Amine"), atlas, oran);
        worker(QStringLiteral("Ancien"), atlas, oran, 1);
        const qint64 headOffice = worker(QStringLiteral("Yasmine"), atlas);
        const qint64 orphanCompany = worker(QStringLiteral("Karim"), gone);
        const qint64 orphanBranch = worker(QStringLiteral("Nadia"), atlas, closed);
        // Said has no company at all, which is allowed because the worker helper passes an empty
        // QVariant.
        const qint64 noCompany = worker(QStringLiteral("Said"), QVariant());
        // Removing the company and the branch only after the workers exist produces workers that
        // point at rows which no longer exist.
        await(m_helper.deleteEntreprise(gone));
        // The branch is deleted with raw SQL; the test never goes through a helper method to
        // delete branches.
        m_database.query(QStringLiteral("DELETE FROM branches WHERE id = ?"), {closed});

        const QList<RowMap> rows = await(m_helper.getAllEmployeesWithEntreprise());
        // Five rows, newest worker first; the archived Ancien is left out. Index 0 is Said, 1
        // Nadia, 2 Karim, 3 Yasmine, 4 Amine.
        QCOMPARE(idsOf(rows, QStringLiteral("employee_id")),
                 QList<qint64>({noCompany, orphanBranch, orphanCompany, headOffice, amine}));
        // Each row carries the same 18 columns in this order, with the employee id and name
        // renamed and company fields prefixed, whether or not the joins matched.
        for (const RowMap &row : rows)
            QCOMPARE(row.keys(), QStringList({"employee_id", "employee_name", "matricule", "position", "salary",
                                              "birth_date", "ccp_account", "payment_method", "status", "nss",
                                              "hire_date", "irg_regime", "prior_years", "employee_created_at", "entreprise_name", "entreprise_sigle",
                                              "entreprise_address", "branch_name"}));

        const RowMap &full = rows.last();
        QCOMPARE(full.value("employee_name").toString(), QStringLiteral("Amine"));
        QCOMPARE(full.value("matricule").toString(), QStringLiteral("M-Amine"));
        QCOMPARE(full.value("entreprise_name").toString(), QStringLiteral("Sarl Atlas"));
        // The sigle comes from the company helper's three-letter prefix of "Sarl Atlas".
        QCOMPARE(full.value("entreprise_sigle").toString(), QStringLiteral("Sar"));
        QCOMPARE(full.value("entreprise_address").toString(), QStringLiteral("Alger"));
        QCOMPARE(full.value("branch_name").toString(), QStringLiteral("Oran"));
        QVERIFY(!full.value("employee_created_at").toString().isEmpty());

        QVERIFY(rows[3].value("branch_name").isNull()); // head office
        QCOMPARE(rows[3].value("entreprise_name").toString(), QStringLiteral("Sarl Atlas"));
        QCOMPARE(rows[2].value("employee_name").toString(), QStringLiteral("Karim")); // company deleted
        // Karim's company was deleted and Said never had one, and both end up with all three
        // company columns NULL.
        for (const char *column : {"entreprise_name", "entreprise_sigle", "entreprise_address"}) {
            QVERIFY(rows[2].value(column).isNull());
            QVERIFY(rows[0].value(column).isNull());
        }
        QVERIFY(rows[1].value("branch_name").isNull()); // branch deleted
        QCOMPARE(rows[1].value("entreprise_name").toString(), QStringLiteral("Sarl Atlas"));
    }

    // updateEmployee writes exactly ten columns: name, position, salary, birth_date, ccp_account,
    // payment_method, nss, hire_date, status and irg_regime. An absent key among these becomes
    // NULL, and any other key is ignored.
    void updateWritesTheTenEditableColumns()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const qint64 oran = branch(atlas, QStringLiteral("Oran"));
        const qint64 amine = worker(QStringLiteral("Amine"), atlas, oran);
        const qint64 other = worker(QStringLiteral("Yasmine"), atlas, oran);
        const QString selectWorker = QStringLiteral("SELECT * FROM employees WHERE id = ?");
        // Full snapshots taken before the update, used to prove that non-editable columns and the
        // other worker's row keep their values.
        const RowMap before = m_database.query(selectWorker, {amine}).first();
        const RowMap untouched = m_database.query(selectWorker, {other}).first();

        // No "status" nor "irg_regime" key: written as NULL. Keys outside the ten are not written.
        m_database.query(QStringLiteral("UPDATE employees SET irg_regime = 'special' WHERE id = ?"), {amine});
        // The map has no status or irg_regime key but does carry matricule, branch_id and
        // is_archived, which must not be written.
        await(m_helper.updateEmployee({{"id", amine},
                                       {"name", "Amine B."},
                                       {"position", "Chef"},
                                       {"salary", "45000,50"},
                                       {"birth_date", "1990-04-02"},
                                       {"ccp_account", "0012345 67"},
                                       {"payment_method", "CCP"},
                                       {"nss", "123456789012"},
                                       {"hire_date", "2019-09-01"},
                                       {"matricule", "X-9"},
                                       {"branch_id", 77},
                                       {"is_archived", 1}}));

        const RowMap after = m_database.query(selectWorker, {amine}).first();
        QCOMPARE(after.value("name").toString(), QStringLiteral("Amine B."));
        QCOMPARE(after.value("position").toString(), QStringLiteral("Chef"));
        // The salary text with a decimal comma reads back unchanged, so the value is stored as
        // given and not converted to a number.
        QCOMPARE(after.value("salary").toString(), QStringLiteral("45000,50"));
        QCOMPARE(after.value("birth_date").toString(), QStringLiteral("1990-04-02"));
        QCOMPARE(after.value("ccp_account").toString(), QStringLiteral("0012345 67"));
        QCOMPARE(after.value("payment_method").toString(), QStringLiteral("CCP"));
        QCOMPARE(after.value("nss").toString(), QStringLiteral("123456789012"));
        QCOMPARE(after.value("hire_date").toString(), QStringLiteral("2019-09-01"));
        QVERIFY(after.value("status").isNull());
        // irg_regime was set to 'special' just before the update so that the NULL written for the
        // absent key can be observed.
        QVERIFY(after.value("irg_regime").isNull());
        // Columns outside the ten, including branch_id despite the value 77 passed in, keep their
        // pre-update values.
        for (const char *column : {"matricule", "branch_id", "entreprise_id", "is_archived", "created_at"})
            QCOMPARE(after.value(column), before.value(column));
        QCOMPARE(m_database.query(selectWorker, {other}).first(), untouched);

        await(m_helper.updateEmployee({{"id", other + 100}, {"name", "Personne"}})); // no such worker: no error
        QCOMPARE(m_database.query(selectWorker, {other}).first(), untouched);
    }

    // Data rows for archiveFilters. Worker ids 1 and 2 are literal here because this function runs
    // before the slot creates any rows, and the expected results are positions in the slot's
    // six-row fixture, listed in result order.
    void archiveFilters_data()
    {
        QTest::addColumn<std::optional<qint64>>("worker");
        QTest::addColumn<std::optional<int>>("month");
        QTest::addColumn<std::optional<int>>("year");
        QTest::addColumn<QList<int>>("expected"); // positions in the fixture below

        // An empty optional means that filter is not applied.
        const std::optional<qint64> none;
        const std::optional<qint64> first = 1;
        const std::optional<qint64> second = 2;
        const std::optional<int> any;
        // With no filter, all six rows come back ordered by created_at, newest first: 5
        // (2026-01-01), 4 (2025-12-31), 2 (2025-11-20), 3 (2025-03-28), 1 (2025-03-02), 0
        // (2024-03-10).
        QTest::newRow("no filter") << none << any << any << QList<int>{5, 4, 2, 3, 1, 0};
        // Worker 1 is Amine, who owns positions 0, 2, 3 and 4, still newest first.
        QTest::newRow("worker") << first << any << any << QList<int>{4, 2, 3, 0};
        // The month filter reads created_at: March matches 2024-03-10 and both March 2025 rows,
        // whatever their month column says.
        QTest::newRow("month 3 of any year") << none << std::optional(3) << any << QList<int>{3, 1, 0};
        // November must match as "11", not as "1", so the month needs its two digits.
        QTest::newRow("month 11, two digits") << none << std::optional(11) << any << QList<int>{2};
        // Rows 1 and 3 have month column "2025-05", yet month 5 matches nothing because no
        // created_at falls in May.
        QTest::newRow("month column is not compared") << none << std::optional(5) << any << QList<int>{};
        QTest::newRow("year alone") << none << any << std::optional(2025) << QList<int>{4, 2, 3, 1};
        // Row 5 was created at exactly 2026-01-01 00:00:00 and belongs to 2026; 2025 excludes it.
        QTest::newRow("year from its first second") << none << any << std::optional(2026) << QList<int>{5};
        QTest::newRow("worker and month") << first << std::optional(3) << any << QList<int>{3, 0};
        QTest::newRow("worker and year") << first << any << std::optional(2025) << QList<int>{4, 2, 3};
        QTest::newRow("month and year") << none << std::optional(3) << std::optional(2025) << QList<int>{3, 1};
        // Row 4, created at 23:59:59.999 on 31 December, still counts as December 2025 despite its
        // fractional seconds.
        QTest::newRow("December to its last second") << none << std::optional(12) << std::optional(2025) << QList<int>{4};
        QTest::newRow("January after December") << none << std::optional(1) << std::optional(2026) << QList<int>{5};
        QTest::newRow("all three") << first << std::optional(3) << std::optional(2025) << QList<int>{3};
        // Worker 2 has a March row only in 2025, so a 2024 year filter leaves nothing.
        QTest::newRow("all three, no match") << second << std::optional(3) << std::optional(2024) << QList<int>{};
    }

    // Builds the six-row fixture and checks one filter combination from archiveFilters_data
    // against it.
    void archiveFilters()
    {
        QFETCH(std::optional<qint64>, worker);
        QFETCH(std::optional<int>, month);
        QFETCH(std::optional<int>, year);
        QFETCH(QList<int>, expected);

        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const qint64 amine = this->worker(QStringLiteral("Amine"), atlas);
        const qint64 yasmine = this->worker(QStringLiteral("Yasmine"), atlas);
        // The data rows refer to workers by literal ids, so the cleared database must hand out 1
        // and 2.
        QCOMPARE(amine, qint64(1));
        QCOMPARE(yasmine, qint64(2));
        // The "month" column deliberately disagrees with created_at.
        const QList<qint64> archives = {
            archive(amine, atlas, QStringLiteral("2024-03-10 09:00:00"), QStringLiteral("2024-05")),
            archive(yasmine, atlas, QStringLiteral("2025-03-02T08:00:00.123456"), QStringLiteral("2025-05")),
            archive(amine, atlas, QStringLiteral("2025-11-20T16:45:10.500"), QStringLiteral("2025-03")),
            archive(amine, atlas, QStringLiteral("2025-03-28T10:22:33.123"), QStringLiteral("2025-05")),
            archive(amine, atlas, QStringLiteral("2025-12-31T23:59:59.999"), QStringLiteral("2025-12")),
            archive(yasmine, atlas, QStringLiteral("2026-01-01 00:00:00"), QStringLiteral("2025-12")),
        };

        QList<qint64> expectedIds;
        for (int position : expected)
            expectedIds.append(archives[position]);
        // Maps expected positions to the real archive ids, so both the matched set and the
        // newest-first order are checked.
        QCOMPARE(idsOf(await(m_helper.getSalaryArchives(worker, month, year))), expectedIds);
    }

    // Archive listing joins worker and company names and returns the elements column as stored
    // text: valid JSON, broken JSON, empty text or NULL.
    void archiveRowsAndTheirElements()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const qint64 oran = branch(atlas, QStringLiteral("Oran"));
        // An Arabic worker name checks that non-Latin text round-trips through the join.
        const qint64 amine = worker(QStringLiteral("أمين"), atlas, oran);
        const qint64 good = archive(amine, atlas, QStringLiteral("2025-03-05T10:00:00.000"), QStringLiteral("2025-03"),
                                    elementsJson);
        // Deliberately truncated JSON; the listing must return it without failing.
        const QString malformedJson = QString::fromUtf8(R"([{"name":"Prime",)");
        const qint64 malformed = archive(amine, atlas, QStringLiteral("2025-03-04T10:00:00.000"),
                                         QStringLiteral("2025-03"), malformedJson);
        // Worker and company ids that do not exist, so the joined names are NULL while the row
        // itself is still listed.
        const qint64 empty = archive(amine + 100, atlas + 100, QStringLiteral("2025-03-03T10:00:00.000"),
                                     QStringLiteral("2025-03"), QString(QLatin1String("")));
        // The elements argument is left out, so this row stores NULL for elements and also has a
        // NULL company.
        const qint64 null = archive(amine, QVariant(), QStringLiteral("2025-03-02T10:00:00.000"),
                                    QStringLiteral("2025-03"));

        const QList<RowMap> rows = await(m_helper.getSalaryArchives());
        // Rows come newest created_at first: 03-05, 03-04, 03-03, 03-02.
        QCOMPARE(idsOf(rows), QList<qint64>({good, malformed, empty, null}));
        for (const RowMap &row : rows) {
            QCOMPARE(row.keys(), QStringList({"id", "employee_id", "entreprise_id", "branch_id", "salary", "irg",
                                              "cnas", "net_salary", "month", "elements", "created_at",
                                              "employee_name", "entreprise_name"}));
            // Every elements value has QString type, including the NULL one, which is a null
            // QString.
            QCOMPARE(row.value("elements").metaType(), QMetaType::fromType<QString>());
        }

        // The stored text, as it is: only a caller that needs the elements decodes them.
        const RowMap &first = rows[0];
        QCOMPARE(first.value("elements").toString(), elementsJson);
        QCOMPARE(first.value("employee_name").toString(), QStringLiteral("أمين"));
        QCOMPARE(first.value("entreprise_name").toString(), QStringLiteral("Sarl Atlas"));
        QCOMPARE(first.value("employee_id").toLongLong(), amine);
        // The archive helper never sets branch_id, so it stays NULL although the worker has a
        // branch.
        QVERIFY(first.value("branch_id").isNull());
        QCOMPARE(first.value("net_salary").toDouble(), 26292.6);
        QCOMPARE(first.value("month").toString(), QStringLiteral("2025-03"));
        QCOMPARE(first.value("created_at").toString(), QStringLiteral("2025-03-05T10:00:00.000"));

        QCOMPARE(rows[1].value("elements").toString(), malformedJson);
        QCOMPARE(rows[2].value("elements").toString(), QString(QLatin1String("")));
        // Empty text and NULL stay distinct: row 2 holds a non-null empty string, and row 3 holds
        // NULL.
        QVERIFY(!rows[2].value("elements").toString().isNull());
        QVERIFY(rows[3].value("elements").isNull());
        QVERIFY(rows[2].value("employee_name").isNull()); // worker and company rows missing
        QVERIFY(rows[2].value("entreprise_name").isNull());
        QVERIFY(rows[3].value("entreprise_name").isNull());
    }

    // A month's run pays the current workers of the company or of one branch, by matricule (digits
    // as numbers) then by name; a worker counts as paid for a month by the company's archive rows of
    // that month, with the latest issue time.
    void payRunWorkersAndPaidWorkers()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const qint64 numidia = company(QStringLiteral("Numidia"));
        const qint64 oran = branch(atlas, QStringLiteral("Oran"));
        // A local insert that sets only matricule, company, branch, name and archived flag, so
        // matricule ordering can be controlled.
        const auto hire = [this](const QString &matricule, const QString &name, qint64 entreprise,
                                 const QVariant &branchId, int archived = 0) {
            return await(m_helper.insertEmployee({{"matricule", matricule},
                                                  {"entreprise_id", entreprise},
                                                  {"branch_id", branchId},
                                                  {"name", name},
                                                  {"is_archived", archived}}));
        };
        // Matricules "10", "2" and "2": sorting them as text would put "10" first, but numeric
        // sorting puts it last.
        const qint64 ten = hire(QStringLiteral("10"), QStringLiteral("Amine"), atlas, oran);
        const qint64 twoB = hire(QStringLiteral("2"), QStringLiteral("Yasmine"), atlas, {});
        const qint64 twoA = hire(QStringLiteral("2"), QStringLiteral("Karim"), atlas, oran);
        hire(QStringLiteral("1"), QStringLiteral("Ancien"), atlas, oran, 1);
        const qint64 other = hire(QStringLiteral("1"), QStringLiteral("Nadia"), numidia, {});

        // Ancien is archived and Nadia belongs to Numidia, so three workers remain, ordered by
        // matricule and then by name: Karim (2), Yasmine (2), Amine (10).
        QCOMPARE(idsOf(await(m_helper.getEmployeesForPayRun(atlas, std::nullopt))), QList<qint64>({twoA, twoB, ten}));
        QCOMPARE(idsOf(await(m_helper.getEmployeesForPayRun(atlas, oran))), QList<qint64>({twoA, ten}));
        // The Oran branch belongs to Atlas, so asking for it under Numidia gives no workers.
        QVERIFY(await(m_helper.getEmployeesForPayRun(numidia, oran)).isEmpty());

        // Amine is paid twice in March; only the later issue time should be reported.
        archive(ten, atlas, QStringLiteral("2026-03-02T10:00:00.000"), QStringLiteral("2026-03"));
        archive(ten, atlas, QStringLiteral("2026-03-28T09:00:00.000"), QStringLiteral("2026-03"));
        // Karim's row was created in March but carries month "2026-02", so he does not count as
        // paid for March; here the month column decides, not created_at.
        archive(twoA, atlas, QStringLiteral("2026-03-05T10:00:00.000"), QStringLiteral("2026-02"));
        // A March payment under Numidia must not appear in Atlas's paid list.
        archive(other, numidia, QStringLiteral("2026-03-05T10:00:00.000"), QStringLiteral("2026-03"));
        // One row per paid worker, giving only the worker id and that worker's latest created_at
        // for the month.
        const QList<RowMap> paid = await(m_helper.getPaidEmployees(atlas, QStringLiteral("2026-03")));
        QCOMPARE(paid.size(), 1);
        QCOMPARE(paid.first().keys(), QStringList({"employee_id", "created_at"}));
        QCOMPARE(paid.first().value("employee_id").toLongLong(), ten);
        QCOMPARE(paid.first().value("created_at").toString(), QStringLiteral("2026-03-28T09:00:00.000"));
        QVERIFY(await(m_helper.getPaidEmployees(atlas, QStringLiteral("2026-04"))).isEmpty());
    }

    // The archive rows of a run are written all together or not at all.
    void archiveRowsInOneTransaction()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        // Builds a minimal archive row; the employee ids are plain numbers with no worker rows
        // behind them, which the inserts accept.
        const auto row = [atlas](qint64 employee, const QVariant &month) {
            return RowMap {{"employee_id", employee}, {"entreprise_id", atlas}, {"salary", 27300.0}, {"month", month}};
        };
        await(m_helper.insertSalaryArchives({row(1, QStringLiteral("2026-03")), row(2, QStringLiteral("2026-03"))}));
        QCOMPARE(idsOf(m_database.query(QStringLiteral("SELECT employee_id FROM salary_archives ORDER BY id")),
                       QStringLiteral("employee_id")),
                 QList<qint64>({1, 2}));

        // The third row has a NULL month, so the whole batch fails and rows 3 and 4 are not kept
        // either.
        QCOMPARE(failureOf(m_helper.insertSalaryArchives(
                     {row(3, QStringLiteral("2026-03")), row(4, QStringLiteral("2026-03")), row(5, QVariant())})),
                 QStringLiteral("NOT NULL constraint failed: salary_archives.month"));
        RowMap otherColumns = row(6, QStringLiteral("2026-03"));
        otherColumns.insert(QStringLiteral("cnas"), 30000.0);
        // The second row carries an extra cnas key that the first lacks; this batch is expected to
        // fail as well and to leave nothing behind.
        QVERIFY(!failureOf(m_helper.insertSalaryArchives({row(7, QStringLiteral("2026-03")), otherColumns})).isEmpty());
        // Still only the two rows of the first batch, which shows that both failed batches were
        // rolled back completely.
        QCOMPARE(
            m_database.query(QStringLiteral("SELECT COUNT(*) AS n FROM salary_archives")).first().value("n").toInt(),
            2);
        await(m_helper.insertSalaryArchives({})); // nothing to write
        // The connection is usable after a rolled-back transaction.
        await(m_helper.insertSalaryArchives({row(8, QStringLiteral("2026-04"))}));
        QCOMPARE(
            m_database.query(QStringLiteral("SELECT COUNT(*) AS n FROM salary_archives")).first().value("n").toInt(),
            3);
    }

    // A key holds one text; writing it again replaces it. The income-tax scheme reads through it,
    // the original arithmetic standing for nothing stored and for a text it does not know.
    void settingsKeepOneTextPerKey()
    {
        // An absent key yields an empty optional, and the settings layer then falls back to the
        // original scheme.
        QCOMPARE(await(m_helper.getSetting(QStringLiteral("irg_scheme"))), std::nullopt);
        QCOMPARE(await(payroll_settings::irgScheme()), IrgScheme::Original);

        await(payroll_settings::setIrgScheme(IrgScheme::FinanceLaw2022));
        // Each scheme is stored as a fixed text key, which the test reads back through the plain
        // getter.
        QCOMPARE(await(m_helper.getSetting(QStringLiteral("irg_scheme"))), QStringLiteral("finance_law_2022"));
        QCOMPARE(await(payroll_settings::irgScheme()), IrgScheme::FinanceLaw2022);
        await(payroll_settings::setIrgScheme(IrgScheme::Original));
        QCOMPARE(await(m_helper.getSetting(QStringLiteral("irg_scheme"))), QStringLiteral("original"));

        // Unknown scheme text is stored as given, but reading the scheme falls back to Original.
        await(m_helper.setSetting(QStringLiteral("irg_scheme"), QStringLiteral("barème 2030")));
        await(m_helper.setSetting(QStringLiteral("other"), QString()));
        QCOMPARE(await(payroll_settings::irgScheme()), IrgScheme::Original);
        // A null QString written as a value reads back as an empty string.
        QCOMPARE(await(m_helper.getSetting(QStringLiteral("other"))), QString(""));
        // Only two rows exist although irg_scheme was written three times, because writing a key
        // again replaces its row.
        QCOMPARE(m_database.query(QStringLiteral("SELECT count(*) AS n FROM settings")).first().value("n").toInt(), 2);

        // Kept in the file: a connection opened on it afterwards, as the next start makes, reads it.
        await(payroll_settings::setIrgScheme(IrgScheme::FinanceLaw2022));
        // A second connection on the same file, built from a function that returns the path, reads
        // the value the settings layer wrote last.
        Database restarted([path = m_database.filePath()] { return path; });
        QCOMPARE(await(restarted.select(QStringLiteral("SELECT value FROM settings WHERE key = 'irg_scheme'")))
                     .first()
                     .value("value")
                     .toString(),
                 QStringLiteral("finance_law_2022"));
    }

    // A worker's standing elements are written with the worker, replaced whole, in their order, and
    // never touch the archive; a failure leaves the worker and the elements as they were.
    void standingElementsInOneTransaction()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        // Builds a standing element row; inside_cnas is the flag that the names() helper below
        // reads back as 0 or 1.
        const auto element = [](const char *name, const char *base, int inside) {
            return RowMap {{"name", name}, {"base", base}, {"taux", ""}, {"inside_cnas", inside}};
        };
        // The second argument of insertEmployee is the worker's list of standing elements, written
        // in the order given.
        const qint64 amine = await(m_helper.insertEmployee(
            {{"entreprise_id", atlas}, {"name", "Amine"}, {"prior_years", 3}},
            {element("Panier", "3000", 0), element("Prime de rendement", "2000", 1)}));
        const qint64 other = await(m_helper.insertEmployee({{"entreprise_id", atlas}, {"name", "Yasmine"}},
                                                           {element("Transport", "1500", 0)}));
        archive(amine, atlas, QStringLiteral("2026-03-01 10:00:00"), QStringLiteral("2026-03"), elementsJson);
        // Turns a worker's elements into "name/flag" strings so that both order and content can be
        // compared.
        const auto names = [this](qint64 id) {
            QStringList list;
            for (const RowMap &row : await(m_helper.getEmployeeElements(id)))
                list.append(row.value("name").toString() + '/' + row.value("inside_cnas").toString());
            return list;
        };
        // The elements come back in insertion order together with their flags.
        QCOMPARE(names(amine), (QStringList {"Panier/0", "Prime de rendement/1"}));
        QCOMPARE(m_database.query(QStringLiteral("SELECT prior_years FROM employees WHERE id = ?"), {amine})
                     .first().value("prior_years").toInt(), 3);

        // Replaced in a new order, one removed.
        await(m_helper.updateEmployee({{"id", amine}, {"name", "Amine"}, {"prior_years", 4}},
                                      QList<RowMap> {element("Prime de rendement", "2500", 1)}));
        // The update replaced the whole list: Panier is gone and only the single new element
        // remains.
        QCOMPARE(names(amine), QStringList {"Prime de rendement/1"});
        QCOMPARE(names(other), QStringList {"Transport/0"});
        // The company-wide element listing now holds one row for each worker, Amine's before
        // Yasmine's.
        QCOMPARE(idsOf(await(m_helper.getEmployeeElementsOfEntreprise(atlas)), QStringLiteral("employee_id")),
                 (QList<qint64> {amine, other}));
        // An empty list clears the worker's elements.
        await(m_helper.setEmployeeElements(amine, {}));
        QCOMPARE(names(amine), QStringList());
        // The archive row written earlier still holds its own elements text, unaffected by any of
        // these element edits.
        QCOMPARE(m_database.query(QStringLiteral("SELECT elements FROM salary_archives")).first().value("elements").toString(),
                 elementsJson);

        // An element without a name breaks the rule of its table: nothing of the edit is written.
        QVERIFY(!failureOf(m_helper.updateEmployee({{"id", other}, {"name", "Yasmine B."}},
                                                   QList<RowMap> {element("Panier", "100", 0), {{"base", "1"}}}))
                     .isEmpty());
        // After the failed edit, Yasmine's original element is still the only one.
        QCOMPARE(names(other), QStringList {"Transport/0"});
        // The name change in the failed update was not kept either.
        QCOMPARE(m_database.query(QStringLiteral("SELECT name FROM employees WHERE id = ?"), {other}).first().value("name"),
                 QVariant("Yasmine"));
        // The nameless element makes this insert fail, and the worker count stays at two, so no
        // worker row was written.
        QVERIFY(!failureOf(m_helper.insertEmployee({{"name", "Karim"}}, {{{"base", "1"}}})).isEmpty());
        QCOMPARE(m_database.query(QStringLiteral("SELECT count(*) AS n FROM employees")).first().value("n").toInt(), 2);
    }

    // One draft per company and month, replaced by the next save; the minimum wages by date.
    void draftsAndMinimumWages()
    {
        // With no draft saved yet, the lookup gives an empty optional.
        QCOMPARE(await(m_helper.getPayRunDraft(1, QStringLiteral("2026-03"))), std::nullopt);
        await(m_helper.savePayRunDraft(1, QStringLiteral("2026-03"), QStringLiteral("first")));
        await(m_helper.savePayRunDraft(1, QStringLiteral("2026-04"), QStringLiteral("april")));
        await(m_helper.savePayRunDraft(2, QStringLiteral("2026-03"), QStringLiteral("other company")));
        // A second save for company 1 and March replaces "first"; the April draft and company 2's
        // draft are separate keys and stay as they were.
        await(m_helper.savePayRunDraft(1, QStringLiteral("2026-03"), QStringLiteral("second")));
        QCOMPARE(await(m_helper.getPayRunDraft(1, QStringLiteral("2026-03"))), QStringLiteral("second"));
        QCOMPARE(await(m_helper.getPayRunDraft(1, QStringLiteral("2026-04"))), QStringLiteral("april"));
        QCOMPARE(await(m_helper.getPayRunDraft(2, QStringLiteral("2026-03"))), QStringLiteral("other company"));

        // 2027 is written before 2026 to check that the list comes back ordered by start_date and
        // not by insertion.
        await(m_helper.setMinimumWage(QStringLiteral("2027-01-01"), 26000));
        await(m_helper.setMinimumWage(QStringLiteral("2026-01-01"), 24500));
        QStringList wages;
        for (const RowMap &row : await(m_helper.getMinimumWages()))
            wages.append(row.value("start_date").toString() + '=' + row.value("amount").toString());
        // The 2020-06-01 wage of 20000 is not written by this test, so it is present in a freshly
        // cleared database.
        QCOMPARE(wages, (QStringList {"2020-06-01=20000", "2026-01-01=24500", "2027-01-01=26000"}));
    }

    // An advance is deducted by one payslip only: the issue that deducts it marks it in the same
    // transaction, a failed issue marks nothing, a second issue finds it no longer to deduct, and a
    // deducted advance cannot be removed.
    void advancesAreDeductedOnce()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const qint64 amine = worker(QStringLiteral("Amine"), atlas);
        const qint64 other = worker(QStringLiteral("Yasmine"), atlas);
        // Inserts an advance for a worker on a date with a note, and returns its id.
        const auto advance = [&](qint64 employee, const char *date, double amount) {
            return await(m_helper.insertAdvance({{"employee_id", employee}, {"advance_date", date}, {"amount", amount},
                                                 {"note", "Aïd"}}));
        };
        const qint64 march = advance(amine, "2026-03-10", 5000);
        const qint64 late = advance(amine, "2026-04-02", 2000);
        const qint64 yasmine = advance(other, "2026-03-31", 1000);
        // At the 2026-03-31 cutoff, the 03-10 and 03-31 advances are pending, so the date bound is
        // inclusive, while the 04-02 one is left out.
        QCOMPARE(idsOf(await(m_helper.getPendingAdvances(atlas, QStringLiteral("2026-03-31")))),
                 (QList<qint64> {march, yasmine}));
        QCOMPARE(idsOf(await(m_helper.getPendingAdvancesOfEmployee(amine, QStringLiteral("2026-03-31")))),
                 QList<qint64> {march});

        // A minimal payslip row for March; issuePayslips pairs each row with the list of advance
        // ids it deducts.
        const auto archiveRow = [&](qint64 employee, double net) {
            return RowMap {{"employee_id", employee}, {"entreprise_id", atlas}, {"net_salary", net}, {"month", "2026-03"}};
        };
        // An advance named twice cannot be deducted the second time: the whole issue fails, nothing written.
        QVERIFY(!failureOf(m_helper.issuePayslips({archiveRow(amine, 30000), archiveRow(other, 25000)},
                                                  {{march}, {march}}))
                     .isEmpty());
        QCOMPARE(m_database.query(QStringLiteral("SELECT count(*) AS n FROM salary_archives")).first().value("n").toInt(), 0);
        QCOMPARE(idsOf(await(m_helper.getPendingAdvances(atlas, QStringLiteral("2026-03-31")))),
                 (QList<qint64> {march, yasmine}));

        // A valid issue returns one archive id for each payslip row, in row order.
        const QList<qint64> issued
            = await(m_helper.issuePayslips({archiveRow(amine, 30000), archiveRow(other, 25000)}, {{march}, {yasmine}}));
        QCOMPARE(issued.size(), 2);
        // Both deducted advances have dropped out of the pending list, even with a later cutoff;
        // only April's is left.
        QCOMPARE(idsOf(await(m_helper.getPendingAdvances(atlas, QStringLiteral("2026-04-30")))), QList<qint64> {late});
        const QList<RowMap> amineAdvances = await(m_helper.getAdvances(amine));
        QCOMPARE(idsOf(amineAdvances), (QList<qint64> {march, late}));
        // The deducted advance is linked to Amine's payslip, the first id issued, and records that
        // payslip's month.
        QCOMPARE(amineAdvances[0].value("archive_id").toLongLong(), issued[0]);
        QCOMPARE(amineAdvances[0].value("deducted_month").toString(), QStringLiteral("2026-03"));
        QVERIFY(amineAdvances[1].value("deducted_month").isNull());
        QCOMPARE(amineAdvances[1].value("note").toString(), QStringLiteral("Aïd"));

        // Paid again the same month: the advance is not deducted twice.
        QVERIFY(failureOf(m_helper.issuePayslips({archiveRow(amine, 30000)}, {{march}}))
                    .contains(QStringLiteral("no longer to deduct")));
        // Issuing again with an empty advance list succeeds, giving Amine a newer March payslip
        // with a net of 31000.
        await(m_helper.issuePayslips({archiveRow(amine, 31000)}, {{}}));

        // deleteAdvance returns false for an advance already deducted and leaves it in place; a
        // pending one is removed and the call returns true.
        QCOMPARE(await(m_helper.deleteAdvance(march)), false);
        QCOMPARE(await(m_helper.deleteAdvance(late)), true);
        QCOMPARE(idsOf(await(m_helper.getAdvances(amine))), QList<qint64> {march});

        // The month's payments: the latest payslip of each worker, with what it deducted.
        QStringList payments;
        for (const RowMap &row : await(m_helper.getMonthPayments(atlas, QStringLiteral("2026-03"))))
            payments.append(row.value("name").toString() + ' ' + row.value("net_salary").toString() + ' '
                            + row.value("advances").toString());
        // Amine's latest payslip (31000) deducted nothing, so it shows 0, while Yasmine's deducted
        // her 1000 advance.
        QCOMPARE(payments, (QStringList {"Amine 31000 0", "Yasmine 25000 1000"}));
    }

    // The company's two seniority-rule columns start NULL, are written together, and an empty
    // optional cap writes NULL.
    void entrepriseSeniorityRule()
    {
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const auto rule = [&] {
            const RowMap row = *await(m_helper.getEntrepriseById(atlas));
            return QVariantList {row.value("iep_rate"), row.value("iep_cap")};
        };
        QVERIFY(rule()[0].isNull() && rule()[1].isNull());
        await(m_helper.updateEntrepriseIep(atlas, 1.5, 30.0));
        QCOMPARE(rule(), (QVariantList {1.5, 30.0}));
        // The rate changes to 2.0 and the empty optional clears the cap set just before.
        await(m_helper.updateEntrepriseIep(atlas, 2.0, std::nullopt));
        QCOMPARE(rule()[0].toDouble(), 2.0);
        QVERIFY(rule()[1].isNull());
    }

    // The company's account and paying institution, written and cleared; its other columns and the
    // other companies untouched.
    void entreprisePayment()
    {
        // Atlas gets a rate first so the test can show that the payment update leaves that column
        // alone.
        const qint64 atlas = company(QStringLiteral("Sarl Atlas"));
        const qint64 other = company(QStringLiteral("Tassili"));
        await(m_helper.updateEntrepriseIep(atlas, 1.5, std::nullopt));
        const auto payment = [&](qint64 id) {
            const RowMap row = *await(m_helper.getEntrepriseById(id));
            return QVariantList {row.value("bank_account"), row.value("paying_institution")};
        };
        // The Arabic institution name checks that non-Latin text round-trips in that column.
        await(m_helper.updateEntreprisePayment(atlas, QStringLiteral("0012345678 90"), QStringLiteral("بريد الجزائر")));
        QCOMPARE(payment(atlas), (QVariantList {"0012345678 90", "بريد الجزائر"}));
        // The other company's payment columns are still NULL.
        QVERIFY(payment(other)[0].isNull() && payment(other)[1].isNull());
        QCOMPARE(await(m_helper.getEntrepriseById(atlas))->value("iep_rate").toDouble(), 1.5);
        QCOMPARE(await(m_helper.getEntrepriseById(atlas))->value("name").toString(), QStringLiteral("Sarl Atlas"));

        // A null QString and an empty QVariant clear the values: the account is checked only as
        // empty text, and the institution reads back as NULL.
        await(m_helper.updateEntreprisePayment(atlas, QString(), QVariant()));
        QCOMPARE(payment(atlas)[0].toString(), QString());
        QVERIFY(payment(atlas)[1].isNull());
    }
};

// Generates a main() that runs the test slots without a GUI application; the included .moc file
// supplies the meta-object code required by the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(DBHelperTest)
#include "db_helper_test.moc"
