#include "support/test_database.h"

#include "data/schema.h"

#include <QDir>
#include <QImage>
#include <QtTest>

TestDatabase::TestDatabase()
{
    qputenv("APPDATA", QFile::encodeName(m_dir.path()));
}

QString TestDatabase::filePath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("mirvane/employees.db"));
}

QString TestDatabase::writeImage(const QString &fileName, QSize size) const
{
    const QString path = QDir(m_dir.path()).filePath(fileName);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestDatabase::clear()
{
    for (const QString &table : schema::tableNames())
        await(Database::shared().execute(QStringLiteral("DELETE FROM ") + table));
    await(Database::shared().execute(QStringLiteral("DELETE FROM sqlite_sequence")));
    // The minimum wages every file starts with; the settings stay empty (the original income tax).
    await(Database::shared().execute(QStringLiteral(
        "INSERT INTO minimum_wages (start_date, amount) VALUES ('2020-06-01', 20000), ('2026-01-01', 24000)")));
}

void TestDatabase::looseEntreprises()
{
    query(QStringLiteral("ALTER TABLE entreprises RENAME TO entreprises_strict"));
    query(QStringLiteral("CREATE TABLE entreprises (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)"));
}

void TestDatabase::restoreEntreprises()
{
    query(QStringLiteral("DROP TABLE entreprises"));
    query(QStringLiteral("ALTER TABLE entreprises_strict RENAME TO entreprises"));
}

void TestDatabase::settle()
{
    // The connection answers in order, so this statement comes back after every earlier one; their
    // answers are already posted to this thread and are delivered here.
    for (int depth = 0; depth < 3; ++depth) {
        query(QStringLiteral("SELECT 1"));
        QCoreApplication::processEvents();
    }
}

QList<RowMap> TestDatabase::query(const QString &sql, const QVariantList &parameters)
{
    return await(Database::shared().select(sql, parameters));
}

qint64 TestDatabase::insert(const QString &table, const RowMap &row)
{
    return await(Database::shared().insert(table, row));
}
