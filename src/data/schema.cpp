#include "data/schema.h"

#include <QList>

namespace {

const char *const createEntreprises = R"(CREATE TABLE entreprises (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  address TEXT,
  activity TEXT,
  sigle TEXT,
  capital TEXT,
  register_number TEXT,
  register_date TEXT,
  nif TEXT,
  nis TEXT,
  bank_account TEXT,
  fax TEXT,
  phone TEXT,
  email TEXT,
  adherent_number TEXT,
  logo TEXT,
  created_at TEXT DEFAULT CURRENT_TIMESTAMP%1
))";

// The upgrade creates the same table when it is missing.
const char *const branchesColumns = R"( (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  entreprise_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  address TEXT,
  created_at TEXT DEFAULT CURRENT_TIMESTAMP,
  FOREIGN KEY (entreprise_id) REFERENCES entreprises(id) ON DELETE CASCADE
))";

const char *const createEmployees = R"(CREATE TABLE employees (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  matricule TEXT, -- ✅ رقم العامل
  branch_id INTEGER NULL,
  entreprise_id INTEGER,
  name TEXT,
  position TEXT,
  salary TEXT,
  birth_date TEXT,
  ccp_account TEXT,
  payment_method TEXT,
  status TEXT DEFAULT 'Actif',
  is_archived INTEGER DEFAULT 0,
  created_at TEXT DEFAULT CURRENT_TIMESTAMP,%1
  FOREIGN KEY (branch_id) REFERENCES branches(id) ON DELETE CASCADE
))";

// The worker's columns that version 6 added: social-security number, hire date (yyyy-MM-dd) and
// income-tax regime ('special' or NULL). A new file has them last, as an upgraded one does.
const QList<const char *> version6EmployeeColumns = {"nss TEXT", "hire_date TEXT", "irg_regime TEXT"};

// Version 7: the worker's whole years of experience before the hire, and the company's seniority
// rule (percentages of the base salary per year and at most; a NULL rate pays no seniority).
const QList<const char *> version7EmployeeColumns = {"prior_years INTEGER DEFAULT 0"};
const QList<const char *> version7EntrepriseColumns = {"iep_rate REAL", "iep_cap REAL"};

// A worker's own recurring pay elements, in the order of "position"; inside_cnas is 1 for an
// element counted in the CNAS base, 0 for one outside it.
const char *const createEmployeeElements = R"(CREATE TABLE employee_elements (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  employee_id INTEGER NOT NULL,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  base TEXT,
  taux TEXT,
  inside_cnas INTEGER NOT NULL DEFAULT 1
))";

// What the user typed in a month's run of a company, kept until the next edit replaces it.
const char *const createPayRunDrafts = R"(CREATE TABLE pay_run_drafts (
  entreprise_id INTEGER NOT NULL,
  month TEXT NOT NULL,
  content TEXT NOT NULL,
  updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (entreprise_id, month)
))";

// The national minimum wage (SNMG), each amount in force from its date (yyyy-MM-dd).
const char *const createMinimumWages = R"(CREATE TABLE minimum_wages (
  start_date TEXT PRIMARY KEY,
  amount REAL NOT NULL
))";
// Version 8: the institution that pays the company's transfers ("بريد الجزائر" or a bank's name).
const QList<const char *> version8EntrepriseColumns = {"paying_institution TEXT"};

// Advances on salary: each deducted once, by the payslip (archive row) named in archive_id; NULL
// while it is still to deduct.
const char *const createSalaryAdvances = R"(CREATE TABLE salary_advances (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  employee_id INTEGER NOT NULL,
  advance_date TEXT NOT NULL,
  amount REAL NOT NULL,
  note TEXT,
  archive_id INTEGER,
  created_at TEXT DEFAULT CURRENT_TIMESTAMP
))";

const char *const presetMinimumWages
    = "INSERT OR IGNORE INTO minimum_wages (start_date, amount) VALUES ('2020-06-01', 20000), ('2026-01-01', 24000)";

// Settings that travel with the file, one text per key.
const char *const createSettings = "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)";

const char *const createSalaryArchives = R"(CREATE TABLE salary_archives (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  employee_id INTEGER NOT NULL,
  entreprise_id INTEGER,
  branch_id INTEGER,
  salary REAL,
  irg REAL,
  cnas REAL,
  net_salary REAL,
  month TEXT NOT NULL,
  elements TEXT,
  created_at TEXT DEFAULT (datetime('now','localtime'))
))";

// The program never reads or writes "salaries" and "pay_elements"; they are still created, because
// files of earlier versions hold them and a new file must have the same tables.
const char *const createSalaries = R"(CREATE TABLE salaries (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  employee_id INTEGER,
  month INTEGER,
  year INTEGER,
  base_salary REAL,
  indemnities REAL DEFAULT 0,
  casnos REAL DEFAULT 0,
  irg REAL DEFAULT 0,
  net_to_pay REAL DEFAULT 0,
  created_at TEXT DEFAULT CURRENT_TIMESTAMP,
  FOREIGN KEY (employee_id) REFERENCES employees(id) ON DELETE CASCADE
))";

const char *const createPayElements = R"(CREATE TABLE pay_elements (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  pay_slip_id INTEGER,
  name TEXT NOT NULL,
  value REAL NOT NULL,
  type TEXT CHECK(type IN ('gain','retenue')),
  FOREIGN KEY (pay_slip_id) REFERENCES salaries(id) ON DELETE CASCADE
))";

// Columns added by upgrades, one a line as a new table lists them: each line is "\n  <column>"
// with `before` in front of it and `after` behind it.
QString columnLines(const QList<const char *> &columns, QLatin1String before, QLatin1String after)
{
    QString lines;
    for (const char *column : columns)
        lines += before + QStringLiteral("\n  ") + QLatin1String(column) + after;
    return lines;
}

QString createEmployeesStatement()
{
    return QString::fromUtf8(createEmployees)
        .arg(columnLines(version6EmployeeColumns + version7EmployeeColumns, QLatin1String(), QLatin1String(",")));
}

QString createEntreprisesStatement()
{
    return QString::fromUtf8(createEntreprises)
        .arg(columnLines(version7EntrepriseColumns + version8EntrepriseColumns, QLatin1String(","), QLatin1String()));
}

QStringList addColumns(QLatin1String table, const QList<const char *> &columns)
{
    QStringList statements;
    for (const char *column : columns)
        statements.append(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, QLatin1String(column)));
    return statements;
}

QStringList toVersion5()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS branches") + QString::fromUtf8(branchesColumns),
        QStringLiteral("ALTER TABLE employees ADD COLUMN branch_id INTEGER REFERENCES branches(id) "
                       "ON DELETE CASCADE;"),
    };
}

QStringList toVersion6()
{
    return QStringList {QString::fromUtf8(createSettings)}
        + addColumns(QLatin1String("employees"), version6EmployeeColumns);
}

QStringList toVersion7()
{
    QStringList statements = addColumns(QLatin1String("employees"), version7EmployeeColumns)
        + addColumns(QLatin1String("entreprises"), version7EntrepriseColumns);
    statements += {QString::fromUtf8(createEmployeeElements), QString::fromUtf8(createPayRunDrafts),
                   QString::fromUtf8(createMinimumWages), QString::fromUtf8(presetMinimumWages),
                   // A file made before the law's income tax became the default keeps the arithmetic
                   // its archive was computed with.
                   QStringLiteral("INSERT OR IGNORE INTO settings (key, value) VALUES ('irg_scheme', 'original')")};
    return statements;
}

QStringList toVersion8()
{
    return addColumns(QLatin1String("entreprises"), version8EntrepriseColumns)
        + QStringList {QString::fromUtf8(createSalaryAdvances)};
}

} // namespace

namespace schema {

QStringList creationStatements()
{
    return {
        createEntreprisesStatement(),
        QStringLiteral("CREATE TABLE branches") + QString::fromUtf8(branchesColumns),
        createEmployeesStatement(),
        QString::fromUtf8(createSalaryArchives),
        QString::fromUtf8(createSalaries),
        QString::fromUtf8(createPayElements),
        QString::fromUtf8(createSettings),
        QString::fromUtf8(createEmployeeElements),
        QString::fromUtf8(createPayRunDrafts),
        QString::fromUtf8(createMinimumWages),
        QString::fromUtf8(presetMinimumWages),
        QString::fromUtf8(createSalaryAdvances),
        // A new file works the income tax out by the law.
        QStringLiteral("INSERT INTO settings (key, value) VALUES ('irg_scheme', 'finance_law_2022')"),
    };
}

QStringList upgradeStatements(int version)
{
    QStringList statements;
    if (version < 5)
        statements += toVersion5();
    if (version < 6)
        statements += toVersion6();
    if (version < 7)
        statements += toVersion7();
    if (version < 8)
        statements += toVersion8();
    return statements;
}

QStringList tableNames()
{
    return {QStringLiteral("entreprises"), QStringLiteral("branches"), QStringLiteral("employees"),
            QStringLiteral("salary_archives"), QStringLiteral("salaries"), QStringLiteral("pay_elements"),
            QStringLiteral("settings"), QStringLiteral("employee_elements"), QStringLiteral("pay_run_drafts"),
            QStringLiteral("minimum_wages"), QStringLiteral("salary_advances")};
}

} // namespace schema
