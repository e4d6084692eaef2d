#pragma once

#include "data/database.h"

#include <QTemporaryDir>

// Points APPDATA at a temporary folder for the life of the test program, so that the shared
// connection opens a fresh file there on its first request. Make it before anything asks for the
// database (a member of the test class does it).
class TestDatabase
{
public:
    TestDatabase();

    QString folder() const { return m_dir.path(); }
    QString filePath() const;

    // Writes a plain image file of that size into the temporary folder and gives its path.
    QString writeImage(const QString &fileName, QSize size) const;

    // Empties every table (and restarts the ids) through the shared connection, then puts back the
    // minimum wages a new file holds. The settings stay empty: the original income tax, where a new
    // file has the law's.
    void clear();

    // Puts in place of "entreprises" a table whose "name" may be null, as a file written without
    // that rule may hold; restoreEntreprises() brings the real table back.
    void looseEntreprises();
    void restoreEntreprises();

    // Waits until every request made so far has been answered and the answers have reached their
    // screens on this thread, and so on for the requests those answers make, three deep.
    void settle();

    // Runs a statement on the shared connection and waits for it; fails the test on error.
    QList<RowMap> query(const QString &sql, const QVariantList &parameters = {});

    // Writes one row (its keys are the columns, the others take their defaults) through the shared
    // connection and gives its id.
    qint64 insert(const QString &table, const RowMap &row);

private:
    QTemporaryDir m_dir;
};

// Waits for a future and gives its value; a failure of the operation becomes a test failure
// through the exception it carries.
template <typename T>
T await(QFuture<T> future)
{
    future.waitForFinished();
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

// The message of the DatabaseError a finished operation carries; empty when it succeeded.
template <typename T>
QString failureOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (const DatabaseError &error) {
        return error.message();
    }
    return {};
}
