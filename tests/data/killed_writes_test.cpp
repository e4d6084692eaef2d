// A writer killed at any moment leaves a sound file: every row it had been told was stored is
// there, whole; an upgrade is either done or not begun. The writer is a child process
// (archive_writer.cpp) killed with SIGKILL at random moments; the file is then read as the next
// start of the program would find it.

#include "archive_writer.h"
#include "writer_process.h"

#include "data/database.h"
#include "support/older_files.h"
#include "support/test_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int kills = 20;

// One value as comparable text: its SQLite type and its exact value.
QString describe(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::Double:
        return QStringLiteral("real ") + QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QString:
        return QStringLiteral("text ") + value.toString();
    default:
        return QStringLiteral("integer ") + QString::number(value.toLongLong());
    }
}

QStringList describe(const RowMap &row, const QStringList &columns)
{
    QStringList values;
    for (const QString &column : columns)
        values.append(column + QLatin1Char('=') + describe(row.value(column)));
    return values;
}

// Opens the file with a plain connection of its own, as the program's next start would find it (a
// killed writer's journal is rolled back), and runs the statement.
QList<RowMap> readFile(const QString &path, const QString &sql, const QVariantList &parameters = {})
{
    QList<RowMap> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(path);
        if (db.open())
            rows = Database::selectRows(db, sql, parameters);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return rows;
}

// Whether the writer was killed inside a write: SQLite's journal is then left behind, and the next
// connection rolls it back.
bool journalLeftBehind(const QString &path)
{
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0;
}

QString integrityOf(const QString &path)
{
    QStringList messages;
    for (const RowMap &row : readFile(path, QStringLiteral("PRAGMA integrity_check")))
        messages.append(row.value(QStringLiteral("integrity_check")).toString());
    return messages.join(QLatin1Char('\n'));
}

QStringList columnsOf(const QString &path, const QString &table)
{
    QStringList names;
    for (const RowMap &row :
         readFile(path, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table}))
        names.append(row.value(QStringLiteral("name")).toString());
    return names;
}

std::chrono::microseconds randomUpTo(QRandomGenerator &random, std::chrono::microseconds most)
{
    return std::chrono::microseconds(random.bounded(qint64(most.count()) + 1));
}

} // namespace

class KilledWritesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    quint32 m_seed = QRandomGenerator::global()->generate();
    QRandomGenerator m_random {m_seed};

private slots:
    void initTestCase() { qInfo("random seed %u", m_seed); }

    // The writer inserts archive rows one after the other, starting where the file ends, and is
    // killed at a random moment up to 150 ms after its file is open; 20 times on the same file.
    void killedArchiveWritesLoseNothingAcknowledged()
    {
        const QString appData = m_dir.filePath(QStringLiteral("archives"));
        const QString file = appData + QStringLiteral("/mirvane/employees.db");
        const QStringList columns = archiveRow(1).keys();
        qint64 next = 1;
        QMap<qint64, qint64> acknowledged; // n -> id, over every round
        int rowsAtKill = 0;
        int insideWrites = 0;
        for (int round = 0; round < kills; ++round) {
            Writer writer(appData, {QStringLiteral("archives"), QString::number(next)});
            QVERIFY(writer.waitFor(readyLine));
            writer.runFor(randomUpTo(m_random, 150ms));
            QVERIFY2(writer.isRunning(), "the writer stopped before it was killed");
            for (const QByteArray &line : writer.kill()) {
                const QList<QByteArray> fields = line.split(' ');
                if (fields.size() == 2)
                    acknowledged.insert(fields[0].toLongLong(), fields[1].toLongLong());
            }

            insideWrites += journalLeftBehind(file);
            QCOMPARE(integrityOf(file), QStringLiteral("ok"));
            const QList<RowMap> rows = readFile(
                file, QStringLiteral("SELECT id, %1 FROM salary_archives ORDER BY id").arg(columns.join(u',')));
            QMap<qint64, qint64> stored; // n -> id
            for (const RowMap &row : rows) {
                const qint64 n = row.value(QStringLiteral("employee_id")).toLongLong();
                QVERIFY2(n >= 1 && !stored.contains(n), qPrintable(QStringLiteral("row %1 twice or unknown").arg(n)));
                QCOMPARE(describe(row, columns), describe(archiveRow(n), columns));
                stored.insert(n, row.value(QStringLiteral("id")).toLongLong());
            }
            for (auto it = acknowledged.cbegin(); it != acknowledged.cend(); ++it)
                QCOMPARE(stored.value(it.key()), it.value());
            next = stored.isEmpty() ? next : stored.lastKey() + 1;
            rowsAtKill = int(rows.size());
        }
        qInfo("%d kills (%d inside a write): %d rows acknowledged, %d rows in the file, every one whole", kills,
              insideWrites, int(acknowledged.size()), rowsAtKill);
        QVERIFY(!acknowledged.isEmpty());
    }

    // The writer opens a version-4 file, which upgrades it, and is killed at a random moment
    // while it does; 20 times, each on a new copy. The file is then at version 4 as it was, or at
    // version 8 with the whole upgrade (through 5, 6 and 7, in the same transaction); the next open finishes
    // the job either way.
    void killedUpgradeIsAllOrNothing()
    {
        const QString original = m_dir.filePath(QStringLiteral("version4.db"));
        prepareFile(original, version4Statements(false));
        const QStringList version4Columns = columnsOf(original, QStringLiteral("employees"));

        // How long the writer's open takes, as seen from here: the moments to kill it fall in it.
        const auto copy = [&](int round) {
            const QString appData = m_dir.filePath(QStringLiteral("upgrade-%1").arg(round));
            QDir().mkpath(appData + QStringLiteral("/mirvane"));
            QFile::copy(original, appData + QStringLiteral("/mirvane/employees.db"));
            return appData;
        };
        std::chrono::microseconds openTime;
        {
            Writer writer(copy(-1), {QStringLiteral("open")});
            QVERIFY(writer.waitFor(openingLine));
            QElapsedTimer timer;
            timer.start();
            QVERIFY(writer.waitFor(openedLine));
            openTime = std::chrono::microseconds(timer.nsecsElapsed() / 1000);
            QVERIFY(writer.finished());
        }

        int stillVersion4 = 0;
        int insideWrites = 0;
        for (int round = 0; round < kills; ++round) {
            const QString appData = copy(round);
            const QString file = appData + QStringLiteral("/mirvane/employees.db");
            {
                Writer writer(appData, {QStringLiteral("open")});
                QVERIFY(writer.waitFor(openingLine));
                writer.runFor(randomUpTo(m_random, openTime));
                writer.kill();
            }

            insideWrites += journalLeftBehind(file);
            QCOMPARE(integrityOf(file), QStringLiteral("ok"));
            const int version = readFile(file, QStringLiteral("PRAGMA user_version"))
                                    .first()
                                    .value(QStringLiteral("user_version"))
                                    .toInt();
            const QStringList employees = columnsOf(file, QStringLiteral("employees"));
            const bool hasBranches = !columnsOf(file, QStringLiteral("branches")).isEmpty();
            if (version == 4) {
                ++stillVersion4;
                QCOMPARE(employees, version4Columns);
                QVERIFY(!hasBranches);
            } else {
                QCOMPARE(version, 8);
                QCOMPARE(employees, version4Columns
                                        + QStringList({"branch_id", "nss", "hire_date", "irg_regime", "prior_years"}));
                QVERIFY(hasBranches);
            }
            QCOMPARE(readFile(file, QStringLiteral("SELECT name FROM employees")).size(), 1);

            Database reopened([file] { return file; });
            QCOMPARE(failureOf(reopened.open()), QString());
            QCOMPARE(columnsOf(file, QStringLiteral("employees")).last(), QStringLiteral("prior_years"));
        }
        qInfo("%d kills within the %lld µs of the open (%d inside its write): %d left the file at version 4, %d at "
              "version 8",
              kills, qint64(openTime.count()), insideWrites, stillVersion4, kills - stillVersion4);
    }
};

QTEST_GUILESS_MAIN(KilledWritesTest)
#include "killed_writes_test.moc"
