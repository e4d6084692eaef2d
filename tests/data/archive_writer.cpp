// The child process of killed_writes_test and bad_database_files_test, run with APPDATA set to the
// folder of its file:
//   archive_writer archives N   opens the file, prints "ready", then inserts archiveRow(N),
//                               archiveRow(N + 1) ... through DBHelper until it is killed, printing
//                               "<n> <id>" once each insert has been acknowledged;
//   archive_writer open         prints "opening", opens the file (creating or upgrading it),
//                               prints "opened" and ends;
//   archive_writer lock         opens the file, begins an exclusive transaction, prints "locked"
//                               and keeps the file locked until it is killed.
// Each line is flushed at once, so the lines the test reads are those the writer had printed when
// it was killed.

#include "archive_writer.h"

#include "data/db_helper.h"

#include <QCoreApplication>
#include <QSqlDatabase>

#include <cstdio>

namespace {

void printLine(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Loading the SQLite driver takes a while: done before the line that starts the test's clock.
    QSqlDatabase::drivers();

    if (arguments.value(1) == QLatin1String("open")) {
        printLine(openingLine);
        Database::shared().open().waitForFinished();
        printLine(openedLine);
        return 0;
    }
    if (arguments.value(1) == QLatin1String("lock")) {
        Database::shared().execute(QStringLiteral("BEGIN EXCLUSIVE")).waitForFinished();
        printLine(lockedLine);
        return app.exec();
    }
    if (arguments.value(1) == QLatin1String("archives")) {
        Database::shared().open().waitForFinished();
        printLine(readyLine);
        for (qint64 n = arguments.value(2).toLongLong();; ++n) {
            const qint64 id = DBHelper().insertSalaryArchive(archiveRow(n)).result();
            printLine(QByteArray::number(n) + ' ' + QByteArray::number(id));
        }
    }
    std::fputs("usage: archive_writer archives FIRST | archive_writer open | archive_writer lock\n", stderr);
    return 2;
}
