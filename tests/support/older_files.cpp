#include "support/older_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

void prepareFile(const QString &path, const QStringList &statements)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prepare"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            // The failure message is the statement itself, so a failed test names the SQL that
            // broke.
            QVERIFY2(query.exec(statement), qPrintable(statement));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("prepare"));
}

QStringList version4Statements(bool withBranchId)
{
    return {
        QStringLiteral("CREATE TABLE entreprises (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE employees (id INTEGER PRIMARY KEY AUTOINCREMENT, matricule TEXT, "
                       "entreprise_id INTEGER, name TEXT%1)")
            .arg(withBranchId ? QStringLiteral(", branch_id INTEGER") : QString()),
        QStringLiteral("INSERT INTO employees (name) VALUES ('Amine')"),
        QStringLiteral("PRAGMA user_version = 4"),
    };
}

QStringList version5Statements()
{
    QStringList statements = version4Statements(true);
    statements.removeLast(); // its version
    statements += {
        QStringLiteral("CREATE TABLE branches (id INTEGER PRIMARY KEY AUTOINCREMENT, entreprise_id INTEGER NOT NULL, "
                       "name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE salary_archives (id INTEGER PRIMARY KEY AUTOINCREMENT, employee_id INTEGER NOT "
                       "NULL, month TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE salaries (id INTEGER PRIMARY KEY AUTOINCREMENT, employee_id INTEGER)"),
        QStringLiteral("CREATE TABLE pay_elements (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO entreprises (name) VALUES ('Sarl Atlas')"),
        QStringLiteral("PRAGMA user_version = 5"),
    };
    return statements;
}

QStringList version6Statements(const std::optional<QString> &irgScheme)
{
    QStringList statements = version5Statements();
    statements.removeLast(); // its version
    statements += {
        QStringLiteral("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
        QStringLiteral("ALTER TABLE employees ADD COLUMN nss TEXT"),
        QStringLiteral("ALTER TABLE employees ADD COLUMN hire_date TEXT"),
        QStringLiteral("ALTER TABLE employees ADD COLUMN irg_regime TEXT"),
    };
    // The scheme text goes straight between quotes in the SQL, so it must hold no single quote.
    if (irgScheme)
        statements.append(QStringLiteral("INSERT INTO settings (key, value) VALUES ('irg_scheme', '%1')").arg(*irgScheme));
    statements.append(QStringLiteral("PRAGMA user_version = 6"));
    return statements;
}
