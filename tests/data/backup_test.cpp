/*
 * Tests Database's backups, made while it is working, judged before use, and restored. backUpTo
 * copies the live file to a chosen path. checkBackup gives the reason a chosen file cannot be
 * used. restoreBackup first copies the current data into a backups folder, then brings the chosen
 * file's rows in and upgrades them if they are older. Each test makes a new database in its own
 * numbered folder under one temporary folder, so the files beside it belong only to that test.
 * Results are compared as text dumps from rowsOf and as raw bytes, which show that a refused
 * request wrote nothing.
 */
#include "data/database.h"
#include "data/schema.h"
#include "support/older_files.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// A file that cannot be opened reads as an empty array instead of failing the test, so a missing
// file compares equal before and after.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE record a failure and return from this helper only, and the calling test
// goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every row of the tables that hold the firm's data, as text, read through the connection under test.
QStringList rowsOf(Database &db)
{
    // Each row becomes "table:v1|v2|…" in the row's column order; a NULL and an empty text both
    // print as nothing.
    QStringList rows;
    for (const QString &table : {QStringLiteral("entreprises"), QStringLiteral("employees"), QStringLiteral("salary_archives"),
                                 QStringLiteral("salaries"), QStringLiteral("settings")}) {
        // Ordering by rowid makes two dumps of the same data come out line for line, so they can
        // be compared as lists.
        for (const RowMap &row : await(db.select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)))) {
            QStringList values;
            for (const auto &[column, value] : row)
                values.append(value.toString());
            rows.append(table + u':' + values.join(u'|'));
        }
    }
    return rows;
}

// The files and folders beside the database, and those of its backups folder.
QStringList filesBeside(const QString &database)
{
    // Hidden entries are listed too, so a journal or temporary file left behind would show up in
    // the comparison.
    const QDir folder = QFileInfo(database).dir();
    QStringList names = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The filter matches only a folder named backups, so at most one folder's files are added,
    // each as "backups/<name>".
    for (const QString &name : folder.entryList({QStringLiteral("backups")}, QDir::Dirs))
        for (const QString &copy : QDir(folder.filePath(name)).entryList(QDir::Files | QDir::Hidden))
            names.append(name + u'/' + copy);
    return names;
}

// One transaction with two inserts and a pause between them. A copy taken in the middle of it
// would show the salaries row without its archive row. Any failed statement throws DatabaseError,
// which ends the request it runs in.
void issuePayslip(QSqlDatabase &db, const QString &month)
{
    QSqlQuery query(db);
    const auto run = [&query](const QString &sql) {
        if (!query.exec(sql))
            throw DatabaseError(query.lastError().text());
    };
    // BEGIN and COMMIT make both rows appear together or not at all to any other reader, the
    // backup included.
    run(QStringLiteral("BEGIN"));
    run(QStringLiteral("INSERT INTO salaries (employee_id, month, year, base_salary) VALUES (1, 3, 2026, 45000)"));
    QThread::msleep(100); // the payslip is half written
    run(QStringLiteral("INSERT INTO salary_archives (employee_id, salary, net_salary, month) VALUES (1, 45000, 39000, '%1')")
            .arg(month));
    run(QStringLiteral("COMMIT"));
}

} // namespace

// Each slot builds its own files through newDatabase, so no slot depends on another's leftovers.
class BackupTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counts the databases made so far; each one gets the next number as its folder.
    int m_files = 0;

    // A new database at <temporary folder>/<n>/mirvane/employees.db holding a company, a worker and a
    // setting.
    QString newDatabase()
    {
        // The first call gives <temporary folder>/1/mirvane/employees.db, the second …/2/…, so no
        // two databases share a folder.
        const QString file = m_dir.filePath(QStringLiteral("%1/mirvane/employees.db").arg(++m_files));
        // Every request is awaited before the next one, so all three have finished when the path
        // is returned.
        Database db(at(file));
        await(db.insert(QStringLiteral("entreprises"), RowMap {{QStringLiteral("name"), QStringLiteral("Sarl Atlas")}}));
        await(db.insert(QStringLiteral("employees"), RowMap {{QStringLiteral("name"), QStringLiteral("Amine")}}));
        // OR REPLACE because a new file already holds its own irg_scheme setting, which this
        // overwrites with 'original'.
        await(db.execute(QStringLiteral("INSERT OR REPLACE INTO settings VALUES ('irg_scheme', 'original')")));
        return file;
    }
    QString beside(const QString &file, const QString &name) const { return QFileInfo(file).dir().filePath(name); }
    // A resolver that always gives the same path, so each Database opens exactly this file.
    static Database::PathResolver at(const QString &path) { return [path] { return path; }; }

private slots:
    // The copy is taken between two requests: a payslip being written when it is asked for is in it
    // whole, one asked for after it is not.
    void backupWhileAPayslipIsIssued()
    {
        const QString file = newDatabase();
        const QString target = beside(file, QStringLiteral("copy.db"));
        Database db(at(file));
        // The test expects the three requests to be served in the order they are made: the March
        // payslip, then the copy, then the April payslip. The copy should therefore hold the first
        // payslip and not the second.
        const QFuture<void> issued = db.run([](QSqlDatabase &c) { issuePayslip(c, QStringLiteral("2026-03")); });
        const QFuture<void> backup = db.backUpTo(target);
        const QFuture<void> later = db.run([](QSqlDatabase &c) { issuePayslip(c, QStringLiteral("2026-04")); });
        // Each future is awaited once; the order of the awaits does not matter because the work
        // was already queued.
        await(backup);
        await(issued);
        await(later);

        Database copy(at(target));
        QCOMPARE(await(copy.select(QStringLiteral("PRAGMA integrity_check"))).first().value("integrity_check").toString(),
                 QStringLiteral("ok"));
        const QStringList rows = rowsOf(copy);
        QCOMPARE(rows.filter(QStringLiteral("salary_archives:")).size(), 1);
        QVERIFY(rows.filter(QStringLiteral("salary_archives:")).first().contains(QStringLiteral("2026-03")));
        QCOMPARE(rows.filter(QStringLiteral("salaries:")).size(), 1);
        const QStringList current = rowsOf(db);
        // The live file holds the April payslip's salaries row and archive row besides everything
        // in the copy, hence two more lines.
        QCOMPARE(current.size(), rows.size() + 2);
        for (const QString &row : rows)
            QVERIFY2(current.contains(row), qPrintable(row));
        // The target sits in the database's own folder, so this list also shows that no temporary
        // or journal file was left there.
        QCOMPARE(filesBeside(target), (QStringList {"copy.db", "employees.db"})); // no partial copy left
    }

    // An existing file chosen in the save dialog is replaced; a copy that cannot be written, or that
    // would replace the database's own file, leaves nothing behind and says why.
    void backupReplacesOrFailsCleanly()
    {
        const QString file = newDatabase();
        Database db(at(file));
        const QString target = beside(file, QStringLiteral("copy.db"));
        // A file that is not a database already sits at the target, so the backup must replace it
        // rather than open or add to it.
        writeBytes(target, "an older copy");
        await(db.backUpTo(target));
        // The temporary Database lives only for this statement and reads the copy through a
        // connection of its own.
        QCOMPARE(rowsOf(*std::make_unique<Database>(at(target))), rowsOf(db));

        // The missing folder is not created for the copy; the failure names the path it could not
        // write.
        const QString nowhere = beside(file, QStringLiteral("missing/copy.db"));
        QVERIFY(failureOf(db.backUpTo(nowhere)).startsWith(QStringLiteral("cannot create ") + nowhere));
        // Still only the two files: the failed copy made neither the folder nor a partial file.
        QCOMPARE(filesBeside(file), (QStringList {"copy.db", "employees.db"}));

        const QStringList rows = rowsOf(db);
        // The target is the database's own path, so the copy is refused before anything is written
        // to it.
        QCOMPARE(failureOf(db.backUpTo(file)), file + QStringLiteral(" is the database itself"));
        await(db.insert(QStringLiteral("entreprises"), RowMap {{QStringLiteral("name"), QStringLiteral("Eurl Nour")}}));
        // A new connection sees the new company, so the refused copy neither truncated nor
        // replaced the live file.
        QCOMPARE(rowsOf(*std::make_unique<Database>(at(file))).size(), rows.size() + 1); // writes still reach the file
    }

    // A backup's rows come back in place of the current ones, which are first copied aside; the
    // backup file itself is only read.
    void restoreBringsTheRowsBack()
    {
        const QString file = newDatabase();
        const QString backup = beside(file, QStringLiteral("payroll-backup.db"));
        Database db(at(file));
        // The backup is taken first, so its rows are those in saved.
        await(db.backUpTo(backup));
        const QStringList saved = rowsOf(db);
        const QByteArray backupBytes = bytesOf(backup);

        // The current rows now differ from the backup's: the worker is gone and a second company
        // is added. These are what the restore must copy aside.
        await(db.execute(QStringLiteral("DELETE FROM employees")));
        await(db.insert(QStringLiteral("entreprises"), RowMap {{QStringLiteral("name"), QStringLiteral("Eurl Nour")}}));
        const QStringList current = rowsOf(db);

        // failureOf gives an empty string when the request succeeds.
        QCOMPARE(failureOf(db.checkBackup(backup)), QString());
        // restoreBackup returns the path of the copy of the data it replaced.
        const QString before = await(db.restoreBackup(backup));
        QCOMPARE(rowsOf(db), saved);
        QCOMPARE(bytesOf(backup), backupBytes);

        // The copy aside is named backups/before-restore-<yyyyMMdd>-<HHmmss>.db.
        QVERIFY2(QRegularExpression(QStringLiteral("/backups/before-restore-\\d{8}-\\d{6}\\.db$")).match(before).hasMatch(),
                 qPrintable(before));
        QCOMPARE(rowsOf(*std::make_unique<Database>(at(before))), current);
        // Besides the database and the chosen backup, only the backups folder and the one copy
        // aside were made.
        QCOMPARE(filesBeside(file), (QStringList {"backups", "employees.db", "payroll-backup.db",
                                                  "backups/" + QFileInfo(before).fileName()}));
    }

    // A restore that cannot write (another program holds the file's write lock) fails with the
    // engine's reason and leaves the current data as it was.
    void failedRestoreChangesNothing()
    {
        const QString file = newDatabase();
        const QString backup = beside(file, QStringLiteral("payroll-backup.db"));
        Database db(at(file));
        await(db.backUpTo(backup));
        await(db.execute(QStringLiteral("DELETE FROM employees")));
        const QStringList rows = rowsOf(db);
        const QByteArray bytes = bytesOf(file);
        {
            // A second, separate connection to the same file, named so that it can be removed
            // afterwards.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(file);
            QVERIFY(other.open());
            // BEGIN IMMEDIATE takes SQLite's write lock for this connection, so the restore cannot
            // write.
            QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE"));
            QCOMPARE(failureOf(db.restoreBackup(backup)), QStringLiteral("database is locked"));
            // The lock is released and the connection closed inside this block, so the
            // QSqlDatabase handle is gone before removeDatabase runs.
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(rowsOf(db), rows);
        // The same bytes show that the refused restore did not write even part of the backup's
        // data.
        QCOMPARE(bytesOf(file), bytes);
    }

    // A backup made by an older version is brought to the current one, as at start-up.
    void olderBackupIsUpgraded()
    {
        const QString file = newDatabase();
        // The backup sits in a folder of its own, away from the database and its backups folder.
        const QString backup = m_dir.filePath(QStringLiteral("older/payroll-backup.db"));
        prepareFile(backup, version5Statements());
        const QByteArray backupBytes = bytesOf(backup);
        Database db(at(file));
        await(db.restoreBackup(backup));
        QCOMPARE(await(db.select(QStringLiteral("PRAGMA user_version"))).first().value("user_version").toInt(),
                 schema::currentVersion);
        // The query names nss, so it succeeds only if the upgrade added that column; the backup's
        // one worker came through.
        QCOMPARE(await(db.select(QStringLiteral("SELECT name, nss FROM employees"))).size(), 1);
        // The upgrade keeps the income tax the backup's payslips were worked out with.
        const QList<RowMap> settings = await(db.select(QStringLiteral("SELECT key, value FROM settings")));
        QCOMPARE(settings.size(), 1);
        QCOMPARE(settings.first().value(QStringLiteral("value")).toString(), QStringLiteral("original"));
        // The upgrade works on the restored data; the chosen file keeps its bytes.
        QCOMPARE(bytesOf(backup), backupBytes);
    }

    // A file that is not a sound backup of this program is refused with the reason; the current file
    // is left byte for byte, and no copy is made.
    void unusableBackupIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // Each reason is a regular expression the whole message must match.
        QTest::newRow("random bytes") << "random"
                                      << "^the file is not a readable SQLite database \\(file is not a database\\)$";
        // The cut may fall where the file no longer opens or where it opens but fails its check,
        // so either reason is accepted.
        QTest::newRow("truncated copy") << "truncated"
                                        << "^the file (is not a readable SQLite database|fails its integrity check) \\(";
        QTest::newRow("foreign file") << "foreign" << "^the file records no schema version: it is not a file of this program$";
        // This file records a version but has none of the program's tables; the message lists
        // every table it lacks.
        QTest::newRow("foreign file with a version")
            << "foreign-versioned" << "^the file lacks the tables entreprises, branches, employees, salary_archives, "
                                      "salaries, pay_elements, settings, employee_elements, pay_run_drafts, "
                                      "minimum_wages, salary_advances of this program$";
        QTest::newRow("newer version") << "newer" << "^the file holds schema version 9, newer than the version 8";
        QTest::newRow("missing file") << "missing" << "^the file cannot be opened \\(unable to open database file\\)$";
    }

    void unusableBackupIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString file = newDatabase();
        // newDatabase has already raised m_files, so the chosen file's folder carries this
        // database's number and each data row gets its own.
        const QString backup = m_dir.filePath(QStringLiteral("chosen-%1/backup.db").arg(m_files));
        // The folder is made for every kind. The missing case writes nothing into it, so its file
        // is simply absent.
        QVERIFY(QDir().mkpath(QFileInfo(backup).path()));
        Database db(at(file));
        if (kind == QLatin1String("random")) {
            // 8192 bytes from the unseeded global generator, different on each run; the expected
            // reason is the same whatever they are.
            QByteArray noise;
            for (int i = 0; i < 8192; ++i)
                noise.append(char(QRandomGenerator::global()->bounded(256)));
            writeBytes(backup, noise);
        } else if (kind == QLatin1String("truncated")) {
            await(db.backUpTo(backup));
            // The copy is cut to half its size.
            writeBytes(backup, bytesOf(backup).left(QFileInfo(backup).size() / 2));
        } else if (kind == QLatin1String("foreign")) {
            prepareFile(backup, {QStringLiteral("CREATE TABLE notes (text)"), QStringLiteral("INSERT INTO notes VALUES ('x')")});
        } else if (kind == QLatin1String("foreign-versioned")) {
            prepareFile(backup, {QStringLiteral("CREATE TABLE notes (text)"), QStringLiteral("PRAGMA user_version = 8")});
        } else if (kind == QLatin1String("newer")) {
            // A real backup whose only difference is a version above the program's.
            await(db.backUpTo(backup));
            prepareFile(backup, {QStringLiteral("PRAGMA user_version = 9")});
        }
        // Opening first makes the database file exist before the snapshots, so the later
        // comparisons only see changes made by the check and the restore.
        await(db.open());
        const QByteArray backupBytes = bytesOf(backup);
        const QByteArray currentBytes = bytesOf(file);
        const QStringList rows = rowsOf(db);
        const QStringList files = filesBeside(file);

        const QRegularExpression expected(reason);
        const QString refused = failureOf(db.checkBackup(backup));
        QVERIFY2(expected.match(refused).hasMatch(), qPrintable(refused));
        // The restore gives the same reason as the check, word for word.
        QCOMPARE(failureOf(db.restoreBackup(backup)), refused);

        QCOMPARE(bytesOf(file), currentBytes);
        QCOMPARE(rowsOf(db), rows);
        QCOMPARE(filesBeside(file), files);
        QCOMPARE(bytesOf(backup), backupBytes);
    }
};

QTEST_GUILESS_MAIN(BackupTest)
#include "backup_test.moc"
