#include "data/database.h"

#include "data/schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <sqlite3.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// INSERT INTO the table, naming the row's columns in its order, with one ? per column.
QString insertStatement(const QString &table, const RowMap &row)
{
    if (row.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedIdentifier(table));
    QStringList columns;
    for (const auto &[column, value] : row)
        columns.append(quotedIdentifier(column));
    const QStringList placeholders(columns.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quotedIdentifier(table), columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
}

int recordedVersion(const QSqlDatabase &db)
{
    QSqlQuery query = runStatement(db, QStringLiteral("PRAGMA user_version"), {});
    return query.next() ? query.value(0).toInt() : 0;
}

// A file written by a later version of the program is left as it is: this one would not know what
// its tables mean.
void refuseNewerVersion(int version)
{
    if (version > schema::currentVersion)
        throw DatabaseError(QStringLiteral("the file holds schema version %1, newer than the version %2 this program "
                                           "knows: it was written by a newer version of the program and is left "
                                           "as it is")
                                .arg(version)
                                .arg(schema::currentVersion));
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("the connection is not an SQLite connection"));
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// A connection of its own on the SQLite file at path, closed when it goes out of scope; throws
// DatabaseError when the file cannot be opened.
using SqliteFile = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

SqliteFile openFile(const QString &path, int flags)
{
    sqlite3 *handle = nullptr;
    const int opened = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    SqliteFile file(handle, &sqlite3_close);
    if (opened != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
    return file;
}

// Copies the whole database of `source` over the database of `target` with SQLite's online backup,
// in one step: one consistent snapshot, written in one transaction of `target`'s connection, which
// is left as it was when the copy fails. Throws DatabaseError.
void copyInto(sqlite3 *source, sqlite3 *target)
{
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(target)));
    sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) != SQLITE_OK) // the error of the copy is on the target's connection
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(target)));
}

// Copies the whole database of `source` into the empty file at target, written and synced by a
// connection of its own. Throws DatabaseError.
void copyDatabase(sqlite3 *source, const QString &target)
{
    copyInto(source, openFile(target, SQLITE_OPEN_READWRITE).get());
}

// The first column of the first row of a statement run on the file's connection, as text; throws
// DatabaseError with the engine's message.
QString firstValue(sqlite3 *file, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    const auto finalize = qScopeGuard([&statement] { sqlite3_finalize(statement); });
    if (sqlite3_prepare_v2(file, sql, -1, &statement, nullptr) != SQLITE_OK || sqlite3_step(statement) != SQLITE_ROW)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(file)));
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
}

// Runs PRAGMA integrity_check on the file's connection; throws DatabaseError with the first problem
// it finds, or with the engine's message when the file cannot be read as a database at all.
void checkIntegrity(sqlite3 *file)
{
    QString verdict;
    try {
        verdict = firstValue(file, "PRAGMA integrity_check");
    } catch (const DatabaseError &error) {
        throw DatabaseError(QStringLiteral("the file is not a readable SQLite database (%1)").arg(error.message()));
    }
    if (verdict != QLatin1String("ok"))
        throw DatabaseError(QStringLiteral("the file fails its integrity check (%1)").arg(verdict));
}

// Copies the open database to <its folder>/backups/<name>.db, readable by its owner only. An
// existing copy is never replaced: when that name is taken, the copy takes the first free name with
// "-2", "-3" ... before ".db". Gives the copy's path; throws DatabaseError, leaving nothing behind,
// when the copy cannot be made.
QString copyAside(const QSqlDatabase &db, const QString &path, const QString &name)
{
    const QString folder = QFileInfo(path).dir().filePath(QStringLiteral("backups"));
    if (!QDir().mkpath(folder))
        throw DatabaseError(QStringLiteral("cannot create the folder %1").arg(folder));
    const QString stem = QDir(folder).filePath(name);
    QTemporaryFile file(stem + QStringLiteral(".db.new-XXXXXX"));
    if (!file.open())
        throw DatabaseError(QStringLiteral("cannot create %1: %2").arg(file.fileTemplate(), file.errorString()));
    copyDatabase(handleOf(db), file.fileName());
    file.setAutoRemove(false); // a renamed temporary file would be removed under its new name
    for (int n = 1;; ++n) {
        const QString target = stem + (n > 1 ? QStringLiteral("-%1.db").arg(n) : QStringLiteral(".db"));
        if (file.rename(target))
            return target;
        if (!QFileInfo::exists(target)) {
            const QString reason = file.errorString();
            file.remove();
            throw DatabaseError(QStringLiteral("cannot create %1: %2").arg(target, reason));
        }
    }
}

QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// Before a file of an older version is upgraded, a copy of it as it is goes to
// <its folder>/backups/employees-v<version>-<yyyyMMdd-HHmmss>.db (see copyAside: an upgrade killed,
// then tried again within the second, finds the name taken).
QString backUpBeforeUpgrade(const QSqlDatabase &db, const QString &path, int version)
{
    try {
        return copyAside(db, path, QStringLiteral("employees-v%1-%2").arg(version).arg(timeStamp()));
    } catch (const DatabaseError &error) {
        throw DatabaseError(QStringLiteral("the file of version %1 was not upgraded: its copy could not be made (%2)")
                                .arg(version)
                                .arg(error.message()));
    }
}

// Creates the schema of a new file, or brings an older one up to the current version inside one
// exclusive transaction, after copying it aside. A file at the current version is left as it is;
// a newer one is refused. When the upgrade fails, the file is as it was and its copy is removed.
void migrate(const QSqlDatabase &db, const QString &path)
{
    const int found = recordedVersion(db);
    refuseNewerVersion(found);
    if (found == schema::currentVersion)
        return;
    const QString backup = found > 0 ? backUpBeforeUpgrade(db, path, found) : QString();
    try {
        runStatement(db, QStringLiteral("BEGIN EXCLUSIVE"), {});
        const int version = recordedVersion(db); // another program may have upgraded it meanwhile
        refuseNewerVersion(version);
        QStringList steps;
        if (version == 0)
            steps = schema::creationStatements();
        else if (version < schema::currentVersion)
            steps = schema::upgradeStatements(version);
        for (const QString &statement : std::as_const(steps))
            runStatement(db, statement, {});
        if (version != schema::currentVersion)
            runStatement(db, QStringLiteral("PRAGMA user_version = %1").arg(schema::currentVersion), {});
        runStatement(db, QStringLiteral("COMMIT"), {});
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        if (!backup.isEmpty())
            QFile::remove(backup);
        throw;
    }
}

// A file opened read-only is read as it is: one that would need its schema created or changed
// is refused.
void checkVersion(const QSqlDatabase &db)
{
    const int version = recordedVersion(db);
    refuseNewerVersion(version);
    if (version != schema::currentVersion)
        throw DatabaseError(QStringLiteral("the file is read-only and holds schema version %1, not %2")
                                .arg(version)
                                .arg(schema::currentVersion));
}

// A file that this user may not write, or that is marked read-only (no one may write it: a mark
// that is kept even by an administrator, whom the system would let write), is opened read-only.
bool mustOpenReadOnly(const QFileInfo &file)
{
    return !file.isWritable() || !(file.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// Opens the SQLite file at path on a connection of that name and brings it to the current schema
// (a file opened read-only must be at it already); throws DatabaseError, with the connection
// removed again.
QSqlDatabase openConnection(const QString &connectionName, const QString &path, bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    // A file locked by another program is waited for this long (in milliseconds) before the request
    // fails with "database is locked".
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    try {
        if (!db.open())
            throw DatabaseError(engineMessage(db.lastError()));
        if (readOnly)
            checkVersion(db);
        else
            migrate(db, path);
        // Pages are read through a memory map of the file (up to 256 MiB of it) rather than copied
        // from the system's cache one read at a time: a month of the archive loads about a quarter
        // faster. SQLite maps the file read-only and still writes through its journal.
        runStatement(db, QStringLiteral("PRAGMA mmap_size = 268435456"), {});
        return db;
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
}

// Makes a new database file at path: the schema is written into a temporary file beside it, which
// is then moved to path. The path thus never names an empty or half-made file of the program's own,
// and an empty file found there is refused rather than taken for a new one. The file is readable
// and writable by its owner only; SQLite gives its journal the same permissions. When another
// process has put a file at path meanwhile, that file is kept and the new one dropped.
void createDatabaseFile(const QString &path, const QString &connectionName)
{
    QTemporaryFile file(path + QStringLiteral(".new-XXXXXX"));
    if (!file.open())
        throw DatabaseError(QStringLiteral("cannot create %1: %2").arg(path, file.errorString()));
    openConnection(connectionName, file.fileName(), false).close();
    QSqlDatabase::removeDatabase(connectionName);
    file.setAutoRemove(false); // a renamed temporary file would be removed under its new name
    if (!file.rename(path)) {
        const QString reason = file.errorString();
        file.remove();
        if (!QFileInfo::exists(path))
            throw DatabaseError(QStringLiteral("cannot create %1: %2").arg(path, reason));
    }
}

// The tables of the program that the file on that connection lacks.
QStringList missingTables(const QSqlDatabase &db)
{
    QStringList missing = schema::tableNames();
    const QList<RowMap> tables
        = Database::selectRows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {});
    for (const RowMap &table : tables)
        missing.removeAll(table.value(QStringLiteral("name")).toString());
    return missing;
}

// Writes into the new file at copy the backup at source, checked and brought to the current schema
// as at start-up. The backup is only read: it is opened read-only. Throws DatabaseError with the
// reason it cannot be restored: it is not a sound SQLite database, it was not written by this
// program, it is newer than this program, or it lacks the program's tables.
void prepareRestore(const QString &source, const QString &copy, const QString &connectionName)
{
    {
        const SqliteFile backup = [&source] {
            try {
                return openFile(source, SQLITE_OPEN_READONLY);
            } catch (const DatabaseError &error) {
                throw DatabaseError(QStringLiteral("the file cannot be opened (%1)").arg(error.message()));
            }
        }();
        checkIntegrity(backup.get());
        const int version = firstValue(backup.get(), "PRAGMA user_version").toInt();
        if (version == 0)
            throw DatabaseError(QStringLiteral("the file records no schema version: it is not a file of this program"));
        refuseNewerVersion(version);
        copyInto(backup.get(), openFile(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).get());
    }
    QStringList missing;
    {
        QSqlDatabase db;
        try {
            db = openConnection(connectionName, copy, false);
        } catch (const DatabaseError &error) {
            throw DatabaseError(
                QStringLiteral("the file could not be brought to the current version (%1)").arg(error.message()));
        }
        const auto remove = qScopeGuard([&db, &connectionName] {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
        });
        missing = missingTables(db);
    }
    if (!missing.isEmpty())
        throw DatabaseError(QStringLiteral("the file lacks the tables %1 of this program").arg(missing.join(QLatin1String(", "))));
}

// Prepares the backup at source for restoring into the database on db (see prepareRestore), in a
// folder of its own beside the database that is removed afterwards, and gives the prepared copy's
// connection to `use`.
template <typename Use>
void withPreparedBackup(const QSqlDatabase &db, const QString &source, const QString &connectionName, Use use)
{
    const QTemporaryDir folder(QFileInfo(db.databaseName()).dir().filePath(QStringLiteral("restore-XXXXXX")));
    if (!folder.isValid())
        throw DatabaseError(QStringLiteral("cannot create a folder beside %1: %2").arg(db.databaseName(), folder.errorString()));
    const QString copy = folder.filePath(QStringLiteral("backup.db"));
    prepareRestore(source, copy, connectionName);
    use(openFile(copy, SQLITE_OPEN_READONLY).get());
}

// The Qt driver's statement behind a query that it has run. Rows are then read from the
// statement itself: Qt's own fetch caches and copies every value of every row on its way, which
// makes a large list about twice as slow to load. The driver and this code use the same system
// SQLite library.
sqlite3_stmt *statementOf(const QSqlQuery &query)
{
    const QVariant handle = query.result()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        throw DatabaseError(QStringLiteral("the connection is not an SQLite connection"));
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

// Reads the values of one column of a result, row after row, as Qt's SQLite driver types them:
// integer, real, text, bytes, and NULL as a null string. Each value is read from the statement once;
// text is converted from the UTF-8 that SQLite keeps straight into the QString.
//
// A column often repeats its texts (a company's name on each of its workers' rows, a status, a
// payment method): equal texts of one column then share one string, which saves an allocation and
// a conversion per repeat, and the memory of the copies. Whether a column repeats is judged on its
// first rows; one that does not stops looking its texts up.
class ColumnReader
{
public:
    QVariant read(sqlite3_stmt *statement, int column)
    {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement, column));
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB: {
            const char *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
            return QByteArray(bytes, sqlite3_column_bytes(statement, column));
        }
        default: {
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
            return sharedText(std::string_view(text, size_t(sqlite3_column_bytes(statement, column))));
        }
        }
    }

private:
    // A column keeps sharing when at least half of its first `sample` texts were seen before; it
    // keeps at most `kept` distinct texts.
    static constexpr int sample = 64;
    static constexpr int kept = 4096;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    QString sharedText(std::string_view utf8)
    {
        if (!m_sharing)
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        ++m_lookups;
        if (const auto seen = m_seen.find(utf8); seen != m_seen.end()) {
            ++m_repeats;
            return seen->second;
        }
        QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        if (m_lookups == sample && m_repeats * 2 < sample) {
            m_sharing = false;
            m_seen = {};
        } else if (m_seen.size() < kept) {
            m_seen.emplace(utf8, text);
        }
        return text;
    }

    bool m_sharing = true;
    int m_lookups = 0;
    int m_repeats = 0;
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_seen;
};

std::atomic<int> connectionCounter{0};

Database *sharedDatabase = nullptr;

// A large read makes and frees tens of MiB of rows at a time. By default the C library hands freed
// memory back to the system at once, and the next read faults it in again page by page, which costs
// more than reading the rows (measured in db_queries_bench). Up to 64 MiB freed are kept for the
// process's next allocations, and blocks of up to 32 MiB come from that memory too.
void keepFreedMemory()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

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
        keepFreedMemory();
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
    if (!QFileInfo::exists(path))
        createDatabaseFile(path, m_connectionName);
    const QFileInfo file(path);
    if (file.size() == 0)
        throw DatabaseError(QStringLiteral("%1 is an empty file, not a database").arg(path));

    QSqlDatabase db = openConnection(m_connectionName, path, mustOpenReadOnly(file));
    m_open = true;
    return db;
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
    // Column i of the result goes to place places[i] of the row: a name that the select list repeats
    // keeps its first place and takes its last value. A new name's place is the next one. The rows
    // share the list of names.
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
    // Running the query stepped the statement onto its first row, or reset it when there was none.
    sqlite3_stmt *statement = statementOf(query);
    if (!sqlite3_stmt_busy(statement))
        return rows;
    std::vector<ColumnReader> readers(columns);
    int status = SQLITE_ROW;
    for (; status == SQLITE_ROW; status = sqlite3_step(statement)) {
        QVariantList values(names.size());
        QVariant *place = values.data();
        for (int i = 0; i < columns; ++i)
            place[places[i]] = readers[i].read(statement, i);
        rows.emplace_back(names, std::move(values));
    }
    if (status != SQLITE_DONE)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))));
    return rows;
}

QFuture<QList<RowMap>> Database::select(const QString &sql, const QVariantList &parameters)
{
    return run([sql, parameters](QSqlDatabase &db) { return selectRows(db, sql, parameters); });
}

QFuture<qint64> Database::execute(const QString &sql, const QVariantList &parameters)
{
    return run([sql, parameters](QSqlDatabase &db) { return executeIn(db, sql, parameters); });
}

QFuture<qint64> Database::insert(const QString &table, const RowMap &row)
{
    return run([table, row](QSqlDatabase &db) { return insertInto(db, table, row); });
}

qint64 Database::executeIn(const QSqlDatabase &db, const QString &sql, const QVariantList &parameters)
{
    return runStatement(db, sql, parameters).numRowsAffected();
}

qint64 Database::insertInto(const QSqlDatabase &db, const QString &table, const RowMap &row)
{
    QVariantList values;
    for (const auto &[column, value] : row)
        values.append(value);
    return runStatement(db, insertStatement(table, row), values).lastInsertId().toLongLong();
}

void Database::beginTransaction(QSqlDatabase &db)
{
    if (!db.transaction())
        throw DatabaseError(engineMessage(db.lastError()));
}

void Database::commitTransaction(QSqlDatabase &db)
{
    if (!db.commit())
        throw DatabaseError(engineMessage(db.lastError()));
}

QFuture<void> Database::insertAll(const QString &table, const QList<RowMap> &rows)
{
    if (rows.isEmpty())
        return run([](QSqlDatabase &) {});
    return transaction([table, rows](QSqlDatabase &db) {
        const QStringList columns = rows.first().keys();
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(insertStatement(table, rows.first())))
            throw DatabaseError(engineMessage(query.lastError()));
        for (const RowMap &row : rows) {
            if (row.keys() != columns)
                throw DatabaseError(QStringLiteral("the rows of one insert must name the same columns"));
            int place = 0;
            for (const auto &[column, value] : row)
                query.bindValue(place++, bindable(value));
            if (!query.exec())
                throw DatabaseError(engineMessage(query.lastError()));
        }
        query.finish();
    });
}

QFuture<void> Database::backUpTo(const QString &target)
{
    return run([target](QSqlDatabase &db) {
        // The database's own file replaced under its open connection would lose every later write.
        if (QFileInfo(target).canonicalFilePath() == QFileInfo(db.databaseName()).canonicalFilePath())
            throw DatabaseError(QStringLiteral("%1 is the database itself").arg(target));
        QTemporaryFile file(target + QStringLiteral(".new-XXXXXX"));
        if (!file.open())
            throw DatabaseError(QStringLiteral("cannot create %1: %2").arg(target, file.errorString()));
        copyDatabase(handleOf(db), file.fileName());
        checkIntegrity(openFile(file.fileName(), SQLITE_OPEN_READONLY).get());
        // In place of the file the save dialog agreed to replace, in one step; on failure the partial
        // copy goes with the temporary file.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(), QFile::encodeName(target).toStdString(),
                                error);
        if (error)
            throw DatabaseError(QStringLiteral("cannot create %1: %2").arg(target, QString::fromStdString(error.message())));
    });
}

QFuture<void> Database::checkBackup(const QString &path)
{
    return run([this, path](QSqlDatabase &db) {
        withPreparedBackup(db, path, m_connectionName + QStringLiteral("-backup"), [](sqlite3 *) {});
    });
}

QFuture<QString> Database::restoreBackup(const QString &path)
{
    return run([this, path](QSqlDatabase &db) {
        QString saved;
        withPreparedBackup(db, path, m_connectionName + QStringLiteral("-backup"), [&db, &saved](sqlite3 *prepared) {
            try {
                saved = copyAside(db, db.databaseName(), QStringLiteral("before-restore-") + timeStamp());
            } catch (const DatabaseError &error) {
                throw DatabaseError(QStringLiteral("the current data was left as it is: its copy could not be made (%1)")
                                        .arg(error.message()));
            }
            copyInto(prepared, handleOf(db));
        });
        return saved;
    });
}
