#include "data/schema.h"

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
  created_at TEXT DEFAULT CURRENT_TIMESTAMP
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
const char *const version6EmployeeColumns[] = {"nss TEXT", "hire_date TEXT", "irg_regime TEXT"};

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

QString createEmployeesStatement()
{
    QString columns;
    for (const char *column : version6EmployeeColumns)
        columns += QStringLiteral("\n  ") + QLatin1String(column) + QLatin1Char(',');
    return QString::fromUtf8(createEmployees).arg(columns);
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
    QStringList statements {QString::fromUtf8(createSettings)};
    for (const char *column : version6EmployeeColumns)
        statements.append(QStringLiteral("ALTER TABLE employees ADD COLUMN ") + QLatin1String(column));
    return statements;
}

} // namespace

namespace schema {

QStringList creationStatements()
{
    return {
        QString::fromUtf8(createEntreprises),
        QStringLiteral("CREATE TABLE branches") + QString::fromUtf8(branchesColumns),
        createEmployeesStatement(),
        QString::fromUtf8(createSalaryArchives),
        QString::fromUtf8(createSalaries),
        QString::fromUtf8(createPayElements),
        QString::fromUtf8(createSettings),
    };
}

QStringList upgradeStatements(int version)
{
    QStringList statements;
    if (version < 5)
        statements += toVersion5();
    if (version < 6)
        statements += toVersion6();
    return statements;
}

QStringList tableNames()
{
    return {QStringLiteral("entreprises"), QStringLiteral("branches"), QStringLiteral("employees"),
            QStringLiteral("salary_archives"), QStringLiteral("salaries"), QStringLiteral("pay_elements"),
            QStringLiteral("settings")};
}

} // namespace schema
