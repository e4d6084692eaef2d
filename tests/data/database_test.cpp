/*
 * Tests how Database opens its file and how it reads rows back. It covers a new file made with the
 * full schema, older versions copied into a backups folder and then upgraded in place, and newer
 * versions refused. It also covers a location that fails and is tried again, the default path, and
 * the values, order and errors of select results. Each test works on <temporary
 * folder>/<name>/sub/employees.db, so tests never share a file and the folders must be created.
 * Most helpers read through the Database under test. contentOf uses a read-only connection of its
 * own, so a backup copy can be compared with the file as it was before the upgrade.
 */
#include "data/database.h"
#include "data/schema.h"
#include "support/older_files.h"
#include "support/test_database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

// sqlite_sequence is left out because SQLite creates it for AUTOINCREMENT tables. Ordering by
// rowid gives the order the tables were created in.
QStringList tables(Database &db)
{
    QStringList names;
    const auto rows = await(db.select(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' ORDER BY rowid")));
    for (const RowMap &row : rows)
        names.append(row.value(QStringLiteral("name")).toString());
    return names;
}

// What a file holds, read with a plain connection of its own: its version, then each entry of its
// schema with every row of each table, as text.
QStringList contentOf(const QString &path)
{
    QStringList content;
    {
        // A fixed connection name, so calls must not overlap; the block ensures the connection is
        // closed before it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("content"));
        db.setDatabaseName(path);
        // Read-only, so reading does not change the file; a path that does not exist fails to open
        // and gives a single "cannot open" line.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return {QStringLiteral("cannot open ") + path};
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA user_version"));
        query.next();
        content.append(QStringLiteral("version ") + query.value(0).toString());
        QStringList tables;
        // The stored SQL text of each table, index and trigger is included, so any change to a
        // definition makes the lists differ.
        query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"));
        while (query.next()) {
            content.append(query.value(0).toString() + u' ' + query.value(1).toString() + u' ' + query.value(2).toString());
            if (query.value(0).toString() == QLatin1String("table"))
                tables.append(query.value(1).toString());
        }
        for (const QString &table : std::as_const(tables)) {
            // The name is quoted so that any table name found in the schema can be read.
            query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < query.record().count(); ++i)
                    values.append(query.value(i).toString());
                content.append(table + u':' + values.join(u'|'));
            }
        }
        db.close();
    }
    // Removed after the block so that no QSqlDatabase or QSqlQuery handle for it is still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("content"));
    return content;
}

// "key=value" of every setting, in key order.
QStringList settingsOf(Database &db)
{
    QStringList settings;
    for (const RowMap &row : await(db.select(QStringLiteral("SELECT key, value FROM settings ORDER BY key"))))
        settings.append(row.value(QStringLiteral("key")).toString() + '=' + row.value(QStringLiteral("value")).toString());
    return settings;
}

// "date=amount" of every minimum wage, oldest first.
QStringList minimumWagesOf(Database &db)
{
    QStringList wages;
    for (const RowMap &row : await(db.select(QStringLiteral("SELECT start_date, amount FROM minimum_wages ORDER BY start_date"))))
        wages.append(row.value(QStringLiteral("start_date")).toString() + '='
                     + QString::number(row.value(QStringLiteral("amount")).toDouble()));
    return wages;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The copies in the backups folder beside the file.
QStringList backupsOf(const QString &file)
{
    // A missing backups folder gives an empty list.
    return QDir(QFileInfo(file).dir().filePath(QStringLiteral("backups"))).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// Each slot makes its own file under m_dir through path(), so slots never share one.
class DatabaseTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // For example, path("new") gives <temporary folder>/new/sub/employees.db, two folders that do
    // not exist yet.
    QString path(const QString &name) const { return m_dir.filePath(name + QStringLiteral("/sub/employees.db")); }
    static Database::PathResolver at(const QString &path) { return [path] { return path; }; }

private slots:
    void newFileHasTheSchema()
    {
        const QString file = path(QStringLiteral("new"));
        Database db(at(file));
        // Constructing a Database does not open or create anything; the first request does.
        QVERIFY(!QFileInfo::exists(file)); // nothing is touched before the first request
        await(db.open());
        QVERIFY(QFileInfo::exists(file));
        // Made whole beside its place and moved there: nothing else is left in the folder.
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList {"employees.db"});
        // Tables in creation order must match schema::tableNames(), order included.
        QCOMPARE(tables(db), schema::tableNames());
        QCOMPARE(userVersion(db), 8);
        QCOMPARE(columnsOf(db, QStringLiteral("entreprises")),
                 QStringList({"id", "name", "address", "activity", "sigle", "capital", "register_number",
                              "register_date", "nif", "nis", "bank_account", "fax", "phone", "email",
                              "adherent_number", "logo", "created_at", "iep_rate", "iep_cap", "paying_institution"}));
        QCOMPARE(columnsOf(db, QStringLiteral("branches")),
                 QStringList({"id", "entreprise_id", "name", "address", "created_at"}));
        QCOMPARE(columnsOf(db, QStringLiteral("employees")),
                 QStringList({"id", "matricule", "branch_id", "entreprise_id", "name", "position", "salary",
                              "birth_date", "ccp_account", "payment_method", "status", "is_archived",
                              "created_at", "nss", "hire_date", "irg_regime", "prior_years"}));
        QCOMPARE(columnsOf(db, QStringLiteral("settings")), QStringList({"key", "value"}));
        QCOMPARE(columnsOf(db, QStringLiteral("employee_elements")),
                 QStringList({"id", "employee_id", "position", "name", "base", "taux", "inside_cnas"}));
        QCOMPARE(columnsOf(db, QStringLiteral("pay_run_drafts")),
                 QStringList({"entreprise_id", "month", "content", "updated_at"}));
        QCOMPARE(columnsOf(db, QStringLiteral("salary_advances")),
                 QStringList({"id", "employee_id", "advance_date", "amount", "note", "archive_id", "created_at"}));
        // A new file works the income tax out by the law, and knows the minimum wages so far.
        QCOMPARE(settingsOf(db), QStringList {"irg_scheme=finance_law_2022"});
        QCOMPARE(minimumWagesOf(db), (QStringList {"2020-06-01=20000", "2026-01-01=24000"}));
        QVERIFY(backupsOf(file).isEmpty()); // nothing to keep of a new file
        QCOMPARE(columnsOf(db, QStringLiteral("salary_archives")),
                 QStringList({"id", "employee_id", "entreprise_id", "branch_id", "salary", "irg", "cnas",
                              "net_salary", "month", "elements", "created_at"}));
        const QString employeesSql = await(db.select(QStringLiteral(
            "SELECT sql FROM sqlite_master WHERE name = 'employees'"))).first().value(QStringLiteral("sql")).toString();
        // The CREATE statement is stored as written, including the comment on the column.
        QVERIFY(employeesSql.contains(QStringLiteral("matricule TEXT, -- ✅ رقم العامل")));
        // Foreign keys are off on the connection, which is why deleting a company cascades nowhere
        // in defaultsAndNoCascade.
        QCOMPARE(await(db.select(QStringLiteral("PRAGMA foreign_keys"))).first().value(QStringLiteral("foreign_keys")).toInt(), 0);
        // None of the group or other permission bits is set: only the owner can read or write the
        // file.
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    void defaultsAndNoCascade()
    {
        Database db(at(path(QStringLiteral("defaults"))));
        // insert returns the new row's id, used to link the rows that follow.
        const qint64 company = await(db.insert(QStringLiteral("entreprises"), {{"name", "Sarl Atlas"}}));
        await(db.insert(QStringLiteral("branches"), {{"entreprise_id", company}, {"name", "Oran"}}));
        const qint64 worker = await(db.insert(QStringLiteral("employees"), {{"entreprise_id", company}, {"name", "Amine"}}));
        await(db.insert(QStringLiteral("salary_archives"),
                        {{"employee_id", worker}, {"entreprise_id", company}, {"month", "2025-03"}}));

        const RowMap employee = await(db.select(QStringLiteral("SELECT status, is_archived FROM employees"))).first();
        QCOMPARE(employee.value(QStringLiteral("status")).toString(), QStringLiteral("Actif"));
        QCOMPARE(employee.value(QStringLiteral("is_archived")).toInt(), 0);
        const RowMap archive = await(db.select(QStringLiteral("SELECT created_at FROM salary_archives"))).first();
        // The default time is stored as text in the form yyyy-MM-dd HH:mm:ss; any other form would
        // not parse here.
        QVERIFY(QDateTime::fromString(archive.value(QStringLiteral("created_at")).toString(),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());

        // With foreign keys off, the delete neither cascades nor is refused, so each of the three
        // tables still holds one row.
        await(db.execute(QStringLiteral("DELETE FROM entreprises WHERE id = ?"), {company}));
        for (const char *table : {"branches", "employees", "salary_archives"})
            QCOMPARE(await(db.select(QStringLiteral("SELECT count(*) AS n FROM ") + QLatin1String(table)))
                         .first().value(QStringLiteral("n")).toInt(), 1);
    }

    void olderVersionsAreUpgradedAfterACopy_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("statements");
        // The two version 6 rows differ only in the setting saved before the upgrade, which the
        // upgraded file must keep.
        QTest::addColumn<QString>("irgScheme"); // the choice the upgraded file keeps
        QTest::newRow("version 4") << 4 << version4Statements(false) << "original";
        QTest::newRow("version 5") << 5 << version5Statements() << "original";
        QTest::newRow("version 6") << 6 << version6Statements(std::nullopt) << "original";
        QTest::newRow("version 6, the law chosen") << 6 << version6Statements(QStringLiteral("finance_law_2022"))
                                                   << "finance_law_2022";
    }

    // The file is copied as it was to backups/employees-v<version>-<time>.db, then upgraded in place.
    void olderVersionsAreUpgradedAfterACopy()
    {
        QFETCH(int, version);
        QFETCH(QStringList, statements);
        QFETCH(QString, irgScheme);
        // The data tag is in the folder name, so the two version 6 rows use different files.
        const QString file = path(QStringLiteral("v%1-%2").arg(version).arg(QTest::currentDataTag()));
        prepareFile(file, statements);
        // Read before any Database touches the file, to be compared with the copy afterwards.
        const QStringList before = contentOf(file);
        const QDateTime started = QDateTime::currentDateTime();

        Database db(at(file));
        await(db.open());
        QCOMPARE(userVersion(db), 8);
        for (const char *table :
             {"branches", "settings", "employee_elements", "pay_run_drafts", "minimum_wages", "salary_advances"})
            QVERIFY2(tables(db).contains(QLatin1String(table)), table);
        // From the fifth column on, employees holds exactly the columns the upgrade added, in this
        // order.
        QCOMPARE(columnsOf(db, QStringLiteral("employees")).mid(4),
                 QStringList({"branch_id", "nss", "hire_date", "irg_regime", "prior_years"}));
        // From the third column on, entreprises holds exactly the added columns.
        QCOMPARE(columnsOf(db, QStringLiteral("entreprises")).mid(2),
                 QStringList({"iep_rate", "iep_cap", "paying_institution"}));
        QCOMPARE(columnsOf(db, QStringLiteral("settings")), QStringList({"key", "value"}));
        QCOMPARE(settingsOf(db), QStringList {"irg_scheme=" + irgScheme});
        QCOMPARE(minimumWagesOf(db), (QStringList {"2020-06-01=20000", "2026-01-01=24000"}));
        const RowMap worker = await(db.select(QStringLiteral("SELECT name, prior_years FROM employees"))).first();
        QCOMPARE(worker.value(QStringLiteral("name")).toString(), QStringLiteral("Amine"));
        // An existing worker gets zero prior years.
        QCOMPARE(worker.value(QStringLiteral("prior_years")).toInt(), 0);

        const QStringList backups = backupsOf(file);
        QCOMPARE(backups.size(), 1);
        const QRegularExpressionMatch name
            = QRegularExpression(QStringLiteral("^employees-v%1-(\\d{8}-\\d{6})\\.db$").arg(version)).match(backups.first());
        QVERIFY2(name.hasMatch(), qPrintable(backups.first()));
        // The time in the copy's name is read back to check when the copy was made.
        const QDateTime stamped = QDateTime::fromString(name.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
        // The name keeps whole seconds only. If the test started at 10:00:00.700 and the copy was
        // stamped 10:00:00, the stamp is earlier than started, so one second of slack is allowed.
        QVERIFY(stamped >= started.addSecs(-1) && stamped <= QDateTime::currentDateTime());
        const QString copy = QFileInfo(file).dir().filePath(QStringLiteral("backups/") + backups.first());
        // The copy equals the file as it was, so it was made before any upgrade step ran.
        QCOMPARE(contentOf(copy), before);
        QCOMPARE(QFileInfo(copy).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());

        // A second Database on the upgraded file finds the current version and makes no copy.
        Database again(at(file)); // an upgraded file is not copied again
        await(again.open());
        QCOMPARE(backupsOf(file).size(), 1);
    }

    // A copy already under the name (an upgrade killed, then tried again within the second) is kept:
    // the new copy takes the next free name.
    void takenNameIsNotReplaced()
    {
        const QString file = path(QStringLiteral("taken"));
        prepareFile(file, version5Statements());
        const QDir backups(QFileInfo(file).dir().filePath(QStringLiteral("backups")));
        QVERIFY(backups.mkpath(QStringLiteral(".")));
        QStringList taken;
        // Names for this second and the next two are taken, so whichever of them the upgrade
        // stamps, its plain name is already in use.
        for (int second = 0; second < 3; ++second) { // whichever second the upgrade falls in
            taken.append(backups.filePath(QDateTime::currentDateTime().addSecs(second).toString(
                QStringLiteral("'employees-v5-'yyyyMMdd-HHmmss'.db'"))));
            QFile old(taken.last());
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older copy") > 0);
        }

        Database db(at(file));
        await(db.open());
        QCOMPARE(userVersion(db), 8);
        for (const QString &old : std::as_const(taken))
            QCOMPARE(bytesOf(old), QByteArray("an older copy"));
        // The new copy took a name ending in -2.db; exactly one such file exists.
        const QStringList copies = backupsOf(file).filter(QRegularExpression(QStringLiteral("-2\\.db$")));
        QCOMPARE(copies.size(), 1);
        // Its first line shows the copy holds the version 5 file as it was before the upgrade.
        QCOMPARE(contentOf(backups.filePath(copies.first())).first(), QStringLiteral("version 5"));
    }

    // A copy that cannot be made (a plain file stands where the backups folder goes): the file is
    // not upgraded, and the failure says why.
    void noCopyNoUpgrade()
    {
        const QString file = path(QStringLiteral("no-backup"));
        prepareFile(file, version5Statements());
        // A plain file stands where the backups folder must go, so the folder cannot be made.
        const QString blocker = QFileInfo(file).dir().filePath(QStringLiteral("backups"));
        QFile plain(blocker);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QByteArray before = bytesOf(file);

        Database db(at(file));
        QCOMPARE(failureOf(db.open()),
                 QStringLiteral("the file of version 5 was not upgraded: its copy could not be made (cannot create "
                                "the folder %1)")
                     .arg(blocker));
        // Without a copy the upgrade never starts, and the file keeps every byte.
        QCOMPARE(bytesOf(file), before);
    }

    void failedUpgradeChangesNothingAndIsRetried()
    {
        const QString file = path(QStringLiteral("v4-broken"));
        // true builds a version 4 file whose upgrade fails with a duplicate branch_id column.
        prepareFile(file, version4Statements(true));
        Database db(at(file));
        QVERIFY(failureOf(db.open()).contains(QStringLiteral("duplicate column name: branch_id")));
        // A second open on the same Database gives the same error: a failed open is not
        // remembered, and it runs the upgrade again.
        QVERIFY(failureOf(db.open()).contains(QStringLiteral("duplicate column name: branch_id"))); // tried again
        // Each failed attempt leaves no copy in the backups folder, since the file was not
        // changed.
        QCOMPARE(backupsOf(file), QStringList()); // the file is as it was: its copies are not kept

        // Nothing changed: no branches table, still version 4.
        {
            // A plain connection of its own, so the check does not go through the Database under
            // test.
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
        // The next open on the same Database tries again and succeeds; an empty string means
        // success.
        QCOMPARE(failureOf(db.open()), QString());
    }

    void currentVersionIsLeftAsItIs()
    {
        const QString file = path(QStringLiteral("v8"));
        // The file already has the current version but none of the program's tables. Opening
        // checks the version only and leaves the schema alone.
        prepareFile(file, {QStringLiteral("CREATE TABLE marker (x)"), QStringLiteral("PRAGMA user_version = 8")});
        Database db(at(file));
        await(db.open());
        QCOMPARE(tables(db), QStringList{QStringLiteral("marker")}); // no schema change
        QCOMPARE(userVersion(db), 8);
        QVERIFY(backupsOf(file).isEmpty());
    }

    void newerVersionIsRefusedAndLeftAsItIs_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable") << false;
        QTest::newRow("read-only") << true;
    }

    void newerVersionIsRefusedAndLeftAsItIs()
    {
        QFETCH(bool, readOnly);
        const QString file = path(QStringLiteral("v9-%1").arg(readOnly));
        prepareFile(file, {QStringLiteral("CREATE TABLE marker (x)"), QStringLiteral("INSERT INTO marker VALUES (1)"),
                           QStringLiteral("PRAGMA user_version = 9")});
        // Owner read only, so the refusal is also tested where the file could not be written
        // anyway.
        if (readOnly)
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        const QByteArray before = bytesOf(file);
        Database db(at(file));
        QCOMPARE(failureOf(db.open()),
                 QStringLiteral("the file holds schema version 9, newer than the version 8 this program knows: it was "
                                "written by a newer version of the program and is left as it is"));
        // A select gets the same refusal as a second open, so every request fails while the file
        // is refused.
        QCOMPARE(failureOf(db.select(QStringLiteral("SELECT * FROM marker"))), failureOf(db.open()));
        QCOMPARE(bytesOf(file), before);
        // No copy, journal or other file appears beside the refused file.
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList {"employees.db"});
    }

    void unavailableLocationFailsAndRetries()
    {
        bool available = false;
        const QString file = path(QStringLiteral("late"));
        // The resolver throws until available is set. Its error message is the request's failure,
        // and it is called again on the next request.
        Database db([&] {
            if (!available)
                throw DatabaseError(QStringLiteral("no folder"));
            return file;
        });
        QCOMPARE(failureOf(db.open()), QStringLiteral("no folder"));
        // A failed resolver leaves nothing on disk.
        QVERIFY(!QFileInfo::exists(file));
        available = true;
        QCOMPARE(failureOf(db.open()), QString());
        QVERIFY(QFileInfo::exists(file));
    }

    void defaultPathFollowsAppData()
    {
        // When APPDATA is set, it gives the folder: <APPDATA>/mirvane/employees.db.
        qputenv("APPDATA", "/some/roaming");
        QCOMPARE(Database::defaultPath(), QStringLiteral("/some/roaming/mirvane/employees.db"));
        qunsetenv("APPDATA");
        // In test mode QStandardPaths points at a test folder, so the path checked does not depend
        // on the real home folder.
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(Database::defaultPath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/mirvane/employees.db"));
    }

    void selectKeepsValuesOrderAndRepeatedNames()
    {
        Database db(at(path(QStringLiteral("select"))));
        // The column n appears twice: first x, then x * 10. The columns also cover integer, real,
        // text, empty text, NULL and blob values.
        const QList<RowMap> rows = await(db.select(QStringLiteral(
            "WITH v(x) AS (VALUES (1), (2)) "
            "SELECT x AS n, 2.5 AS r, 'مرحبا' AS t, '' AS e, NULL AS z, x'00ff' AS b, x * 10 AS n FROM v")));
        QCOMPARE(rows.size(), 2);
        const RowMap &row = rows.last();
        // A repeated name keeps its first place and takes its last value.
        QCOMPARE(row.keys(), QStringList({"n", "r", "t", "e", "z", "b"}));
        // In the second row x is 2, so the later n is 2 * 10 = 20 and replaces the earlier 2; the
        // first row likewise gives 10.
        QCOMPARE(row.value("n"), QVariant(qint64(20)));
        QCOMPARE(rows.first().value("n"), QVariant(qint64(10)));
        QCOMPARE(row.value("r"), QVariant(2.5));
        QCOMPARE(row.value("t"), QVariant(QStringLiteral("مرحبا")));
        // An empty text stays a QString that is not null, unlike the NULL column.
        QCOMPARE(row.value("e").metaType(), QMetaType::fromType<QString>());
        QVERIFY(!row.value("e").isNull());
        QVERIFY(row.value("z").isNull());
        QCOMPARE(row.value("b"), QVariant(QByteArray("\x00\xff", 2)));
        // A select with no rows gives an empty list.
        QVERIFY(await(db.select(QStringLiteral("SELECT 1 AS one WHERE 0"))).isEmpty());
    }

    // Equal texts of a column are read once and shared; each row must still hold its own value,
    // whether its column repeats from the start, only after its first rows, or mixes types.
    void longResultKeepsEveryValue()
    {
        Database db(at(path(QStringLiteral("long"))));
        const int count = 300;
        // The row count is a bound value, 300.
        const QList<RowMap> rows = await(db.select(
            QStringLiteral("WITH RECURSIVE v(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM v WHERE i < ?) "
                           "SELECT 'عامل ' || i AS name, 'Entreprise ' || (i % 3) AS company, "
                           "CASE WHEN i <= 100 THEN 'u' || i ELSE 'same' END AS late, "
                           "CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN i WHEN 2 THEN '' ELSE 'ب' || (i % 2) END AS mixed "
                           "FROM v"),
            {count}));
        // Row 102, for example, should hold company 'Entreprise 0', late 'same' (past 100), and
        // mixed '' since 102 % 4 is 2.
        QCOMPARE(rows.size(), count);
        for (int i = 1; i <= count; ++i) {
            const RowMap &row = rows[i - 1];
            QCOMPARE(row.value("name"), QVariant(QStringLiteral("عامل %1").arg(i)));
            QCOMPARE(row.value("company"), QVariant(QStringLiteral("Entreprise %1").arg(i % 3)));
            QCOMPARE(row.value("late"), QVariant(i <= 100 ? QStringLiteral("u%1").arg(i) : QStringLiteral("same")));
            const QVariant mixed = row.value("mixed");
            switch (i % 4) {
            case 0:
                QVERIFY(mixed.isNull());
                break;
            case 1:
                QCOMPARE(mixed, QVariant(qint64(i)));
                break;
            case 2:
                // QString(QLatin1String("")) is an empty string that is not null, so the compare
                // tells it from NULL.
                QCOMPARE(mixed, QVariant(QString(QLatin1String(""))));
                QVERIFY(!mixed.isNull());
                break;
            default:
                QCOMPARE(mixed, QVariant(QStringLiteral("ب%1").arg(i % 2)));
            }
        }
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
        // After the failed select, the same connection still answers a new one.
        QCOMPARE(await(db.select(QStringLiteral("SELECT 1 AS one"))).size(), 1); // the connection still works
    }

    void constraintFailureCarriesTheEngineMessage()
    {
        Database db(at(path(QStringLiteral("constraint"))));
        try {
            // The row has no name, so the NOT NULL constraint of entreprises.name fails, and the
            // engine's text is the error message.
            await(db.insert(QStringLiteral("entreprises"), {{"address", "Alger"}}));
            QFAIL("the insert should fail");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.message(), QStringLiteral("NOT NULL constraint failed: entreprises.name"));
        }
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "database_test.moc"
