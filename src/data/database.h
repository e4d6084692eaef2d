#pragma once

#include "data/row_map.h"

#include <QException>
#include <QFuture>
#include <QList>
#include <QMetaObject>
#include <QPromise>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <type_traits>

class QThread;

// A failure of the data store: the file could not be found, made or opened, the schema could not be
// created or upgraded, or a statement failed. message() is the engine's own text where it has one.
class DatabaseError : public QException
{
public:
    explicit DatabaseError(QString message);

    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    DatabaseError *clone() const override { return new DatabaseError(*this); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// One SQLite connection on a thread of its own. The file is opened on the first request (not when
// the object is made), created or upgraded to the current schema inside one exclusive transaction,
// and kept open until the object is destroyed. A failed open leaves the connection closed: the
// next request tries again. Requests run one after the other, in the order they were made; each
// answers through a QFuture that holds the result or a DatabaseError.
class Database
{
public:
    // Gives the path of the file, or throws DatabaseError when there is none to be had.
    using PathResolver = std::function<QString()>;

    explicit Database(PathResolver resolvePath);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The process's connection, on the file at defaultPath(). Made on first use (which needs a
    // QCoreApplication) and closed when the application object goes away.
    static Database &shared();

    // <APPDATA>/mirvane/employees.db; where APPDATA is unset, the platform's per-user
    // application-data folder stands in for it. Throws DatabaseError when neither is known.
    static QString defaultPath();

    // Opens the file if it is not open yet.
    QFuture<void> open();

    // Runs a statement with ? parameters and gives its rows, columns in select-list order.
    QFuture<QList<RowMap>> select(const QString &sql, const QVariantList &parameters = {});

    // What select() does, for a job given to run(): runs the statement on that connection at once
    // and gives its rows; throws DatabaseError.
    static QList<RowMap> selectRows(const QSqlDatabase &db, const QString &sql, const QVariantList &parameters);

    // Runs a statement with ? parameters and gives the number of rows it changed.
    QFuture<qint64> execute(const QString &sql, const QVariantList &parameters = {});

    // Inserts one row whose columns are the keys of the map and gives the new row's id. Columns
    // the map leaves out take their defaults.
    QFuture<qint64> insert(const QString &table, const RowMap &row);

    // Inserts the rows, which name the same columns in the same order, in one transaction: every
    // row, or none when one fails (the failure then carries the engine's message).
    QFuture<void> insertAll(const QString &table, const QList<RowMap> &rows);

    // Copies the whole database to the file at target with SQLite's online backup, as one consistent
    // snapshot taken between two requests, and checks the copy with PRAGMA integrity_check. The copy
    // is written beside target and takes its place only once checked: on failure nothing is left.
    QFuture<void> backUpTo(const QString &target);

    // Checks that the file at path is a backup this program can restore: a sound SQLite database
    // (integrity_check), of a schema version that is not newer than the program's, that holds the
    // program's tables once brought to the current version. The file is only read. Fails with the
    // reason it cannot be restored.
    QFuture<void> checkBackup(const QString &path);

    // Replaces the whole content of the database with that of the backup at path, once checked as
    // checkBackup() does and brought to the current version as at start-up. The content as it was
    // is first copied to <the database's folder>/backups/before-restore-<yyyyMMdd-HHmmss>.db; then
    // it is replaced in one transaction, so that a failure leaves it as it was. Gives that copy's path.
    QFuture<QString> restoreBackup(const QString &path);

    // Runs a job on the connection's thread, after every request made before it.
    template <typename Job>
    auto run(Job job) -> QFuture<std::invoke_result_t<Job, QSqlDatabase &>>;

    // run() inside one transaction: what the job writes is kept when it returns, and undone when it
    // throws.
    template <typename Job>
    auto transaction(Job job) -> QFuture<std::invoke_result_t<Job, QSqlDatabase &>>;

    // For a job given to run() or transaction(): runs a statement at once and gives the number of
    // rows it changed; inserts a row (as insert() does) and gives its id. Both throw DatabaseError.
    static qint64 executeIn(const QSqlDatabase &db, const QString &sql, const QVariantList &parameters);
    static qint64 insertInto(const QSqlDatabase &db, const QString &table, const RowMap &row);

private:
    static void beginTransaction(QSqlDatabase &db);
    static void commitTransaction(QSqlDatabase &db);

    QSqlDatabase connection(); // on the worker thread: the open connection, opened if needed
    void closeConnection();
    void post(std::function<void()> task);

    PathResolver m_resolvePath;
    QString m_connectionName;
    bool m_open = false;
    QThread *m_thread = nullptr;
    QObject *m_worker = nullptr;
};

template <typename Job>
auto Database::run(Job job) -> QFuture<std::invoke_result_t<Job, QSqlDatabase &>>
{
    using Result = std::invoke_result_t<Job, QSqlDatabase &>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    post([this, promise, job = std::move(job)]() mutable {
        try {
            QSqlDatabase db = connection();
            if constexpr (std::is_void_v<Result>)
                job(db);
            else
                promise->addResult(job(db));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

template <typename Job>
auto Database::transaction(Job job) -> QFuture<std::invoke_result_t<Job, QSqlDatabase &>>
{
    return run([job = std::move(job)](QSqlDatabase &db) mutable {
        beginTransaction(db);
        auto rollBack = qScopeGuard([&db] { db.rollback(); });
        if constexpr (std::is_void_v<std::invoke_result_t<Job, QSqlDatabase &>>) {
            job(db);
            commitTransaction(db);
            rollBack.dismiss();
        } else {
            auto result = job(db);
            commitTransaction(db);
            rollBack.dismiss();
            return result;
        }
    });
}
