// Database files the program cannot use as they are: one that is not a database (or no longer a
// whole one), one it may only read, one in a folder it cannot make, one that another program holds
// locked. The request fails with a DatabaseError, and the file is left exactly as it was.

#include "archive_writer.h"
#include "writer_process.h"

#include "data/database.h"
#include "data/db_helper.h"
#include "support/older_files.h"
#include "support/test_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

Database::PathResolver at(const QString &path)
{
    return [path] { return path; };
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Everything in the folder, hidden files (a journal, say) included.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList companyNames(Database &db)
{
    QStringList names;
    for (const RowMap &row : await(db.select(QStringLiteral("SELECT name FROM entreprises ORDER BY id"))))
        names.append(row.value(QStringLiteral("name")).toString());
    return names;
}

} // namespace

class BadDatabaseFilesTest : public QObject {
    Q_OBJECT

private:
    TestDatabase m_appData; // where DBHelper's shared connection looks for its file
    QTemporaryDir m_dir;
    QByteArray m_goodFile; // a whole database of several pages

private slots:
    void initTestCase()
    {
        const QString path = m_dir.filePath(QStringLiteral("good/employees.db"));
        {
            Database db(at(path));
            for (int i = 0; i < 40; ++i)
                await(db.insert(QStringLiteral("entreprises"),
                                {{"name", QStringLiteral("Sarl %1").arg(i)},
                                 {"address", QStringLiteral("حي النصر، وهران ").repeated(20)}}));
        }
        m_goodFile = contentsOf(path);
        QVERIFY(m_goodFile.size() > 8 * 4096);
    }

    void unusableFileIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");
        QByteArray noise(16384, Qt::Uninitialized);
        QRandomGenerator(11).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QTest::newRow("random bytes") << noise << QStringLiteral("file is not a database");
        // SQLite itself would take an empty file for a new database and write the schema into it.
        QTest::newRow("empty") << QByteArray() << QStringLiteral("is an empty file, not a database");
        QTest::newRow("cut in half") << m_goodFile.left(m_goodFile.size() / 2)
                                     << QStringLiteral("database disk image is malformed");
        QTest::newRow("header only") << m_goodFile.left(100) << QStringLiteral("database disk image is malformed");
    }

    // Reading and writing through DBHelper both fail; no byte of the file changes and no other file
    // (a journal, a new database) appears beside it.
    void unusableFileIsRefusedAndKept()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        const QString file = m_appData.filePath();
        writeFile(file, contents);
        const auto removeFile = qScopeGuard([&] { QFile::remove(file); });

        const DBHelper store;
        for (const QString &failure :
             {failureOf(store.getEntreprises()), failureOf(store.insertEntreprise({{"name", "Sarl Atlas"}})),
              failureOf(store.deleteEntreprise(1))})
            QVERIFY2(failure.contains(reason), qPrintable(failure));
        QCOMPARE(contentsOf(file), contents);
        QCOMPARE(entriesOf(QFileInfo(file).path()), QStringList {QStringLiteral("employees.db")});
    }

    // A file marked read-only is opened read-only: even root, whom the system lets write any file,
    // reads it and cannot change it.
    void readOnlyFileIsReadButNotWritten()
    {
        const QString file = m_dir.filePath(QStringLiteral("read-only/employees.db"));
        {
            Database db(at(file));
            await(db.insert(QStringLiteral("entreprises"), {{"name", "Sarl Atlas"}}));
        }
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = contentsOf(file);

        Database db(at(file));
        QCOMPARE(companyNames(db), QStringList {QStringLiteral("Sarl Atlas")});
        const QString refused = QStringLiteral("attempt to write a readonly database");
        QCOMPARE(failureOf(db.insert(QStringLiteral("entreprises"), {{"name", "Sarl Nour"}})), refused);
        QCOMPARE(failureOf(db.execute(QStringLiteral("DELETE FROM entreprises"))), refused);
        QCOMPARE(companyNames(db), QStringList {QStringLiteral("Sarl Atlas")}); // reads go on
        QCOMPARE(contentsOf(file), before);
        QCOMPARE(entriesOf(QFileInfo(file).path()), QStringList {QStringLiteral("employees.db")});
    }

    // An older read-only file is not upgraded: the open fails and says why.
    void readOnlyOlderFileIsNotUpgraded()
    {
        const QString file = m_dir.filePath(QStringLiteral("read-only-v4/employees.db"));
        prepareFile(file, version4Statements(false));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = contentsOf(file);

        Database db(at(file));
        QCOMPARE(failureOf(db.open()), QStringLiteral("the file is read-only and holds schema version 4, not 8"));
        QCOMPARE(contentsOf(file), before);
    }

    // APPDATA names a place below a plain file: no folder can be made there, not even by root.
    void folderThatCannotBeMadeFailsAndMakesNothing()
    {
        const QString plainFile = m_dir.filePath(QStringLiteral("plain-file"));
        writeFile(plainFile, "not a folder");
        const QStringList entries = entriesOf(m_dir.path());
        qputenv("APPDATA", QFile::encodeName(plainFile + QStringLiteral("/roaming")));
        const auto restore = qScopeGuard([&] { qputenv("APPDATA", QFile::encodeName(m_appData.folder())); });

        QCOMPARE(failureOf(DBHelper().getEntreprises()),
                 QStringLiteral("cannot create the folder %1/roaming/mirvane").arg(plainFile));
        QCOMPARE(contentsOf(plainFile), QByteArray("not a folder"));
        QCOMPARE(entriesOf(m_dir.path()), entries);
    }

    // Another process holds the file in an exclusive transaction. A request on an open connection
    // and the open of a new one each wait a few seconds on their own thread, while this (the UI)
    // thread goes on running its timers, then fail; once the lock is gone both work, and nothing
    // stored is lost.
    void lockedFileIsWaitedForThenFails()
    {
        const QString appData = m_dir.filePath(QStringLiteral("locked"));
        const QString file = appData + QStringLiteral("/mirvane/employees.db");
        Database opened(at(file));
        await(opened.insert(QStringLiteral("entreprises"), {{"name", "Sarl Atlas"}}));
        Writer locker(appData, {QStringLiteral("lock")});
        QVERIFY(locker.waitFor(lockedLine));

        Database opening(at(file));
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(100);
        QElapsedTimer clock;
        clock.start();
        const QFuture<QList<RowMap>> read = opened.select(QStringLiteral("SELECT name FROM entreprises"));
        const QFuture<void> open = opening.open();
        QTRY_VERIFY_WITH_TIMEOUT(read.isFinished() && open.isFinished(), 60000);
        const qint64 waited = clock.elapsed();
        timer.stop();
        qInfo("waited %lld ms; the timer fired %d times on this thread meanwhile", waited, ticks);

        QVERIFY2(waited >= 4000, qPrintable(QStringLiteral("gave up after %1 ms").arg(waited)));
        QVERIFY2(ticks >= 10, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(waited)));
        QCOMPARE(failureOf(read), QStringLiteral("database is locked"));
        QCOMPARE(failureOf(open), QStringLiteral("database is locked"));

        locker.kill();
        QCOMPARE(companyNames(opened), QStringList {QStringLiteral("Sarl Atlas")});
        QCOMPARE(companyNames(opening), QStringList {QStringLiteral("Sarl Atlas")});
    }
};

QTEST_GUILESS_MAIN(BadDatabaseFilesTest)
#include "bad_database_files_test.moc"
