#include "data/database.h"
#include "data/schema.h"
#include "support/older_files.h"
#include "support/test_database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList columnsOf(Database &db, const QString &table)
{
    QStringList names;
    for (const RowMap &row : await(db.select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})))
        names.append(row.value(QStringLiteral("name")).toString());
    return names;
}

int userVersion(Database &db)
{
    return await(db.select(QStringLiteral("PRAGMA user_version"))).first().value(QStringLiteral("user_version")).toInt();
}

QStringList tables(Database &db)
{
    QStringList names;
    const auto rows = await(db.select(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' ORDER BY rowid")));
    for (const RowMap &row : rows)
        names.append(row.value(QStringLiteral("name")).toString());
    return names;
}

} // namespace

class DatabaseTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name + QStringLiteral("/sub/employees.db")); }
    static Database::PathResolver at(const QString &path) { return [path] { return path; }; }

private slots:
    void newFileHasTheSchema()
    {
        const QString file = path(QStringLiteral("new"));
        Database db(at(file));
        QVERIFY(!QFileInfo::exists(file)); // nothing is touched before the first request
        await(db.open());
        QVERIFY(QFileInfo::exists(file));
        // Made whole beside its place and moved there: nothing else is left in the folder.
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList {"employees.db"});
        QCOMPARE(tables(db), schema::tableNames());
        QCOMPARE(userVersion(db), 5);
        QCOMPARE(columnsOf(db, QStringLiteral("entreprises")),
                 QStringList({"id", "name", "address", "activity", "sigle", "capital", "register_number",
                              "register_date", "nif", "nis", "bank_account", "fax", "phone", "email",
                              "adherent_number", "logo", "created_at"}));
        QCOMPARE(columnsOf(db, QStringLiteral("branches")),
                 QStringList({"id", "entreprise_id", "name", "address", "created_at"}));
        QCOMPARE(columnsOf(db, QStringLiteral("employees")),
                 QStringList({"id", "matricule", "branch_id", "entreprise_id", "name", "position", "salary",
                              "birth_date", "ccp_account", "payment_method", "status", "is_archived",
                              "created_at"}));
        QCOMPARE(columnsOf(db, QStringLiteral("salary_archives")),
                 QStringList({"id", "employee_id", "entreprise_id", "branch_id", "salary", "irg", "cnas",
                              "net_salary", "month", "elements", "created_at"}));
        const QString employeesSql = await(db.select(QStringLiteral(
            "SELECT sql FROM sqlite_master WHERE name = 'employees'"))).first().value(QStringLiteral("sql")).toString();
        QVERIFY(employeesSql.contains(QStringLiteral("matricule TEXT, -- ✅ رقم العامل")));
        QCOMPARE(await(db.select(QStringLiteral("PRAGMA foreign_keys"))).first().value(QStringLiteral("foreign_keys")).toInt(), 0);
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    void defaultsAndNoCascade()
    {
        Database db(at(path(QStringLiteral("defaults"))));
        const qint64 company = await(db.insert(QStringLiteral("entreprises"), {{"name", "Sarl Atlas"}}));
        await(db.insert(QStringLiteral("branches"), {{"entreprise_id", company}, {"name", "Oran"}}));
        const qint64 worker = await(db.insert(QStringLiteral("employees"), {{"entreprise_id", company}, {"name", "Amine"}}));
        await(db.insert(QStringLiteral("salary_archives"),
                        {{"employee_id", worker}, {"entreprise_id", company}, {"month", "2025-03"}}));

        const RowMap employee = await(db.select(QStringLiteral("SELECT status, is_archived FROM employees"))).first();
        QCOMPARE(employee.value(QStringLiteral("status")).toString(), QStringLiteral("Actif"));
        QCOMPARE(employee.value(QStringLiteral("is_archived")).toInt(), 0);
        const RowMap archive = await(db.select(QStringLiteral("SELECT created_at FROM salary_archives"))).first();
        QVERIFY(QDateTime::fromString(archive.value(QStringLiteral("created_at")).toString(),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());

        await(db.execute(QStringLiteral("DELETE FROM entreprises WHERE id = ?"), {company}));
        for (const char *table : {"branches", "employees", "salary_archives"})
            QCOMPARE(await(db.select(QStringLiteral("SELECT count(*) AS n FROM ") + QLatin1String(table)))
                         .first().value(QStringLiteral("n")).toInt(), 1);
    }

    void version4IsUpgraded()
    {
        const QString file = path(QStringLiteral("v4"));
        prepareFile(file, version4Statements(false));
        Database db(at(file));
        await(db.open());
        QCOMPARE(userVersion(db), 5);
        QVERIFY(tables(db).contains(QStringLiteral("branches")));
        QCOMPARE(columnsOf(db, QStringLiteral("employees")).last(), QStringLiteral("branch_id"));
        QCOMPARE(await(db.select(QStringLiteral("SELECT name FROM employees"))).size(), 1);
    }

    void failedUpgradeChangesNothingAndIsRetried()
    {
        const QString file = path(QStringLiteral("v4-broken"));
        prepareFile(file, version4Statements(true));
        Database db(at(file));
        QVERIFY(failureOf(db.open()).contains(QStringLiteral("duplicate column name: branch_id")));
        QVERIFY(failureOf(db.open()).contains(QStringLiteral("duplicate column name: branch_id"))); // tried again

        // Nothing changed: no branches table, still version 4.
        {
            QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            check.setDatabaseName(file);
            QVERIFY(check.open());
            QSqlQuery query(check);
            QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
            QCOMPARE(query.value(0).toInt(), 4);
            QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'branches'")) && query.next());
            QCOMPARE(query.value(0).toInt(), 0);
            // Mend the file by hand: the next request succeeds.
            QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 5")));
            check.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        QCOMPARE(failureOf(db.open()), QString());
    }

    void laterVersions_data()
    {
        QTest::addColumn<int>("recorded");
        QTest::newRow("current") << 5;
        QTest::newRow("newer") << 6;
    }

    void laterVersions()
    {
        QFETCH(int, recorded);
        const QString file = path(QStringLiteral("v%1").arg(recorded));
        prepareFile(file, {QStringLiteral("CREATE TABLE marker (x)"), QStringLiteral("PRAGMA user_version = %1").arg(recorded)});
        Database db(at(file));
        await(db.open());
        QCOMPARE(tables(db), QStringList{QStringLiteral("marker")}); // no schema change
        QCOMPARE(userVersion(db), 5);
    }

    void unavailableLocationFailsAndRetries()
    {
        bool available = false;
        const QString file = path(QStringLiteral("late"));
        Database db([&] {
            if (!available)
                throw DatabaseError(QStringLiteral("no folder"));
            return file;
        });
        QCOMPARE(failureOf(db.open()), QStringLiteral("no folder"));
        QVERIFY(!QFileInfo::exists(file));
        available = true;
        QCOMPARE(failureOf(db.open()), QString());
        QVERIFY(QFileInfo::exists(file));
    }

    void defaultPathFollowsAppData()
    {
        qputenv("APPDATA", "/some/roaming");
        QCOMPARE(Database::defaultPath(), QStringLiteral("/some/roaming/mirvane/employees.db"));
        qunsetenv("APPDATA");
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(Database::defaultPath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/mirvane/employees.db"));
    }

    void selectKeepsValuesOrderAndRepeatedNames()
    {
        Database db(at(path(QStringLiteral("select"))));
        const QList<RowMap> rows = await(db.select(QStringLiteral(
            "WITH v(x) AS (VALUES (1), (2)) "
            "SELECT x AS n, 2.5 AS r, 'مرحبا' AS t, '' AS e, NULL AS z, x'00ff' AS b, x * 10 AS n FROM v")));
        QCOMPARE(rows.size(), 2);
        const RowMap &row = rows.last();
        // A repeated name keeps its first place and takes its last value.
        QCOMPARE(row.keys(), QStringList({"n", "r", "t", "e", "z", "b"}));
        QCOMPARE(row.value("n"), QVariant(qint64(20)));
        QCOMPARE(rows.first().value("n"), QVariant(qint64(10)));
        QCOMPARE(row.value("r"), QVariant(2.5));
        QCOMPARE(row.value("t"), QVariant(QStringLiteral("مرحبا")));
        QCOMPARE(row.value("e").metaType(), QMetaType::fromType<QString>());
        QVERIFY(!row.value("e").isNull());
        QVERIFY(row.value("z").isNull());
        QCOMPARE(row.value("b"), QVariant(QByteArray("\x00\xff", 2)));
        QVERIFY(await(db.select(QStringLiteral("SELECT 1 AS one WHERE 0"))).isEmpty());
    }

    void failureAfterTheFirstRowCarriesTheEngineMessage()
    {
        Database db(at(path(QStringLiteral("second-row"))));
        try {
            await(db.select(QStringLiteral(
                "WITH v(x) AS (VALUES (1), (2)) "
                "SELECT CASE WHEN x = 2 THEN abs(-9223372036854775807 - 1) ELSE x END AS y FROM v")));
            QFAIL("the select should fail");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.message(), QStringLiteral("integer overflow"));
        }
        QCOMPARE(await(db.select(QStringLiteral("SELECT 1 AS one"))).size(), 1); // the connection still works
    }

    void constraintFailureCarriesTheEngineMessage()
    {
        Database db(at(path(QStringLiteral("constraint"))));
        try {
            await(db.insert(QStringLiteral("entreprises"), {{"address", "Alger"}}));
            QFAIL("the insert should fail");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.message(), QStringLiteral("NOT NULL constraint failed: entreprises.name"));
        }
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "database_test.moc"
