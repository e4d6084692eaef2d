#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The figures of the payroll register and of the declarations, read from archived payslips: the
// columns stored with each payslip, and what its pay elements give through the pay arithmetic.

// An archived payslip as the register and the declarations read it.
struct ArchivedPayslip {
    qint64 employeeId = 0;
    QString month; // the period it pays, "yyyy-MM"
    double netBeforeIrg = 0; // "salary"
    double irg = 0;
    double cnasBase = 0; // "cnas"
    double netPay = 0; // "net_salary"
    QString elements; // the stored JSON text
};

// Amounts in columns; a missing amount (nullopt) is one that cannot be known.
using AmountRow = QList<std::optional<double>>;

// Adds each amount of `row` to the sum of its column (`sums` grows to the row's width); a missing
// amount adds nothing.
void addAmounts(QList<double> &sums, const AmountRow &row);

// The amounts of a register line, in the order of its columns.
enum RegisterColumn { BaseSalary, Gross, CnasBase, WorkerCnas, NetBeforeIrg, Irg, NetPay, RegisterColumnCount };

struct RegisterLine {
    // Base salary: the base of the first base-salary element (missing when there is none). Gross:
    // the total of the gains. Worker CNAS: the deductions of the CNAS elements. These three are
    // missing when the elements cannot be read; the other four are the stored columns.
    AmountRow amounts;
    bool elementsRead = false;
};

RegisterLine registerLineOf(const ArchivedPayslip &payslip);

// For each payslip of the list, whether another one pays the same worker for the same month.
QList<bool> repeatedPayslips(const QList<ArchivedPayslip> &payslips);

// The rates of the employer's and the social-works fund's shares, as the settings keep them: texts
// read by the rate rule (parseValue). Décret exécutif 06-339: worker 9%, employer 25%, social-works
// fund 0.5%.
struct ContributionRates {
    QString employer = QStringLiteral("25%");
    QString socialWorks = QStringLiteral("0.5%");
};

// What is due for a month or a quarter, every amount rounded to the cent.
struct DeclarationFigures {
    int workers = 0; // distinct workers paid
    int payslips = 0;
    int unreadable = 0; // payslips whose elements cannot be read: their worker CNAS is not counted
    double cnasBase = 0; // the sum of the CNAS bases
    double workerShare = 0; // the sum of the workers' CNAS deductions
    double employerShare = 0; // the employer's rate on the CNAS base total
    double socialWorksShare = 0; // the social-works fund's rate on the CNAS base total
    double totalDue = 0; // the three shares: what is paid to the CNAS
    double irg = 0; // the income tax withheld (the G50 line)
};

DeclarationFigures declarationOf(const QList<ArchivedPayslip> &payslips, const ContributionRates &rates);

// One worker's line of the annual declaration of salaries: the CNAS bases of each quarter and of
// the year.
struct DasLine {
    qint64 employeeId = 0;
    std::array<double, 4> quarterBases {};
    double yearTotal = 0;

    // T1 to T4, then the year.
    AmountRow amounts() const;
};

// One line per worker, in the order of each worker's first payslip in the list. A payslip whose
// month cannot be read falls in no quarter and is left out.
QList<DasLine> dasLinesOf(const QList<ArchivedPayslip> &payslips);
