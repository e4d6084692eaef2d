#pragma once

#include "data/row_map.h"
#include "documents/table_report_document.h"
#include "payroll/pay_period.h"
#include "payroll/pay_register.h"

#include <QList>
#include <QString>
#include <QStringList>

// The papers made from the archived payslips of a company: the payroll register of a month, the
// summary of a monthly or quarterly declaration and the annual declaration of salaries (DAS), each
// as what the screen shows, as a CSV file's lines and as a printed report.

// How a cell's text is written: for the screen and the printed report an amount has two decimals
// and a missing value is "-"; for a CSV file an amount has a decimal comma and a missing value is
// an empty field.
enum class CellStyle { Shown, Csv };

// The company a paper is made for: "name", "nif", "nis" and "adherent_number" of its row.
struct PaperCompany {
    QString name;
    QString nif;
    QString nis;
    QString adherentNumber;

    static PaperCompany of(const RowMap &entreprise);
};

// The mark of a worker paid twice or more in the same period.
inline const QString repeatedMark = QStringLiteral("مكرر");
// What the DAS writes for a worker without a social-security number.
inline const QString missingNssText = QStringLiteral("رقم الضمان الاجتماعي ناقص");

// The payroll register: one entry per archived payslip, in the order of the rows.
struct PayrollRegister {
    struct Entry {
        QString matricule;
        QString name;
        QString position;
        RegisterLine line;
        bool repeated = false;
    };

    QList<Entry> entries;
    QList<double> totals; // per amount column
    int unreadable = 0; // payslips whose elements cannot be read

    // Matricule, name, position, the seven amounts (RegisterColumn order), the mark.
    static constexpr int columnCount = 3 + RegisterColumnCount + 1;
    static constexpr int amountColumn = 3;

    QStringList cells(const Entry &entry, CellStyle style) const;
    // The first cell says "المجموع" (Total in a CSV file), the amount columns hold the totals.
    QStringList totalCells(CellStyle style) const;
};

// Reads the rows of DBHelper::getArchivedPayslips.
PayrollRegister payrollRegisterOf(const QList<RowMap> &rows);

// The register as a CSV file's lines: a header line, the entries, the totals line.
QList<QStringList> payrollRegisterCsv(const PayrollRegister &payrollRegister);
// "Livre de paie - <month and year>", A4 landscape.
TableReport payrollRegisterReport(const PayrollRegister &payrollRegister, const PaperCompany &company,
                                  PayPeriod period);

// The annual declaration of salaries: one entry per worker paid in the year.
struct AnnualDeclaration {
    struct Entry {
        QString nss; // trimmed; empty when the worker has none
        QString name;
        QString birthDate;
        QString hireDate;
        DasLine line;
    };

    QList<Entry> entries;
    QList<double> totals; // T1 to T4, the year
    int missingNss = 0;

    // NSS (or missingNssText), name, birth date, hire date, T1 to T4, the year.
    static constexpr int columnCount = 9;
    static constexpr int amountColumn = 4;

    QStringList cells(const Entry &entry, CellStyle style) const;
    QStringList totalCells(CellStyle style) const;
};

AnnualDeclaration annualDeclarationOf(const QList<RowMap> &rows);

QList<QStringList> annualDeclarationCsv(const AnnualDeclaration &declaration);
// "DAS - Déclaration annuelle des salaires <year>", A4 landscape; a worker without NSS in red.
TableReport annualDeclarationReport(const AnnualDeclaration &declaration, const PaperCompany &company, int year);

// The one-page summary of what is due for a month or a quarter: A4 portrait, one line per figure.
TableReport declarationSummaryReport(const DeclarationFigures &figures, const ContributionRates &rates,
                                     const PaperCompany &company, const PayPeriodRange &period);
