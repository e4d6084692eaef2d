#include "data/database.h"

#include "data/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QThread>

#include <atomic>

namespace {

QString engineMessage(const QSqlError &error)
{
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

// A string is always text in the file, even an empty one that Qt would hand over as NULL;
// SQL NULL is written only for an empty QVariant.
QVariant bindable(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QString(QLatin1String(""));
    return value;
}

QSqlQuery runStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &parameters)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DatabaseError(engineMessage(query.lastError()));
    for (const QVariant &parameter : parameters)
        query.addBindValue(bindable(parameter));
    if (!query.exec())
        throw DatabaseError(engineMessage(query.lastError()));
    return query;
}

QString quotedIdentifier(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Creates the file readable and writable by its owner only; SQLite gives its journal the same
// permissions.
void createPrivateFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        throw DatabaseError(QStringLiteral("cannot create %1: %2").arg(path, file.errorString()));
}

void migrate(const QSqlDatabase &db)
{
    runStatement(db, QStringLiteral("BEGIN EXCLUSIVE"), {});
    try {
        QSqlQuery versionQuery = runStatement(db, QStringLiteral("PRAGMA user_version"), {});
        const int version = versionQuery.next() ? versionQuery.value(0).toInt() : 0;
        versionQuery.finish();
        QStringList steps;
        if (version == 0)
            steps = schema::creationStatements();
        else if (version < schema::currentVersion)
            steps = schema::upgradeStatements();
        for (const QString &statement : std::as_const(steps))
            runStatement(db, statement, {});
        if (version != schema::currentVersion)
            runStatement(db, QStringLiteral("PRAGMA user_version = %1").arg(schema::currentVersion), {});
        runStatement(db, QStringLiteral("COMMIT"), {});
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

std::atomic<int> connectionCounter{0};

Database *sharedDatabase = nullptr;

void closeSharedDatabase()
{
    delete sharedDatabase;
    sharedDatabase = nullptr;
}

} // namespace

DatabaseError::DatabaseError(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

Database::Database(PathResolver resolvePath)
    : m_resolvePath(std::move(resolvePath)),
      m_connectionName(QStringLiteral("payroll-%1").arg(connectionCounter.fetch_add(1))),
      m_thread(new QThread),
      m_worker(new QObject)
{
    m_thread->setObjectName(QStringLiteral("database"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

Database::~Database()
{
    QMetaObject::invokeMethod(m_worker, [this] { closeConnection(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    delete m_thread;
}

Database &Database::shared()
{
    if (!sharedDatabase) {
        sharedDatabase = new Database(&Database::defaultPath);
        qAddPostRoutine(closeSharedDatabase);
    }
    return *sharedDatabase;
}

QString Database::defaultPath()
{
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        throw DatabaseError(QStringLiteral("APPDATA is not set and no application-data folder is known"));
    return QDir::toNativeSeparators(QDir(base).filePath(QStringLiteral("mirvane/employees.db")));
}

void Database::post(std::function<void()> task)
{
    QMetaObject::invokeMethod(m_worker, std::move(task), Qt::QueuedConnection);
}

QSqlDatabase Database::connection()
{
    if (m_open)
        return QSqlDatabase::database(m_connectionName, false);

    const QString path = m_resolvePath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw DatabaseError(QStringLiteral("cannot create the folder %1").arg(folder));
    createPrivateFile(path);

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        try {
            if (!db.open())
                throw DatabaseError(engineMessage(db.lastError()));
            migrate(db);
            m_open = true;
            return db;
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw;
        }
    }
}

void Database::closeConnection()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_open = false;
}

QFuture<void> Database::open()
{
    return run([](QSqlDatabase &) {});
}

QList<RowMap> Database::selectRows(const QSqlDatabase &db, const QString &sql, const QVariantList &parameters)
{
    QSqlQuery query = runStatement(db, sql, parameters);
    const QSqlRecord record = query.record();
    const int columns = record.count();
    // Column i of the result goes to entry places[i] of the row: a name that the select list repeats
    // keeps its first place and takes its last value.
    QStringList names;
    QList<qsizetype> places;
    names.reserve(columns);
    places.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        const QString name = record.fieldName(i);
        qsizetype place = names.indexOf(name);
        if (place < 0) {
            place = names.size();
            names.append(name);
        }
        places.append(place);
    }
    QList<RowMap> rows;
    while (query.next()) {
        QList<RowMap::Entry> entries;
        entries.reserve(names.size());
        for (const QString &name : std::as_const(names))
            entries.emplace_back(name, QVariant());
        for (int i = 0; i < columns; ++i)
            entries[places[i]].second = query.value(i);
        rows.emplace_back(std::move(entries));
    }
    return rows;
}

QFuture<QList<RowMap>> Database::select(const QString &sql, const QVariantList &parameters)
{
    return run([sql, parameters](QSqlDatabase &db) { return selectRows(db, sql, parameters); });
}

QFuture<qint64> Database::execute(const QString &sql, const QVariantList &parameters)
{
    return run([sql, parameters](QSqlDatabase &db) -> qint64 {
        return runStatement(db, sql, parameters).numRowsAffected();
    });
}

QFuture<qint64> Database::insert(const QString &table, const RowMap &row)
{
    QStringList columns;
    QStringList placeholders;
    QVariantList values;
    for (const auto &[column, value] : row) {
        columns.append(quotedIdentifier(column));
        placeholders.append(QStringLiteral("?"));
        values.append(value);
    }
    const QString sql = row.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedIdentifier(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quotedIdentifier(table), columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
    return run([sql, values](QSqlDatabase &db) -> qint64 {
        return runStatement(db, sql, values).lastInsertId().toLongLong();
    });
}
