#pragma once

#include "payroll/element_salaire.h"
#include "payroll/pay_calculation.h"
#include "payroll/pay_period.h"

#include <QDate>
#include <QList>

#include <optional>

// A worker's own recurring pay element: inside the CNAS base (placed above the CNAS row) or outside
// it (below the CNAS row, still taxable: a panier, a transport allowance).
struct StandingElement {
    ElementSalaire element; // its name, base and rate as typed
    bool insideCnas = true;

    bool operator==(const StandingElement &other) const = default;
};

// The element names the month's run writes.
inline const QString iepElementName = QStringLiteral("Indemnité d'expérience (IEP)");
inline const QString bonusElementName = QStringLiteral("Prime exceptionnelle");
// "Retenue absence (2 j)", "Heures supplémentaires (8 h)".
QString absenceElementName(double days);
QString overtimeElementName(double hours);

// The hours of the legal month, which an hour of pay divides the base salary by, and the overtime
// past which a month's hours are flagged (20 % of them).
inline constexpr double legalMonthHours = 173.33;
inline constexpr double overtimeWarningHours = 34.67;

// A company's seniority rule (IEP), in percent of the base salary: so much per year of service, at
// most so much. A company without a rate pays no IEP; one without a cap pays the rate for every year.
struct IepRule {
    std::optional<double> ratePerYear;
    std::optional<double> cap;
};

// The whole years of service at the last day of the month: from the hire date to that day (an
// anniversary falling on it counts; one hired on 29 February has it on the 28th in other years),
// plus the years of experience before the hire. No hire date (an invalid one), or a hire after that
// day, counts the prior years only.
int serviceYears(QDate hireDate, int priorYears, PayPeriod month);

// The IEP percentage of the base salary for that many years: min(years × rate, cap); nullopt when
// the rule has no rate.
std::optional<double> iepPercent(const IepRule &rule, int years);

// The rules of the file that every payslip of a month follows.
struct PayRules {
    IrgScheme scheme = IrgScheme::Original;
    int absenceDivisor = 30; // the days a month's base salary is divided by for a day of absence
    double overtimeRate = 0.5; // what an hour of overtime adds to the hourly pay, as a factor
};

// What one worker brings to a month's payslip besides the template.
struct WorkerMonth {
    double baseSalary = 0;
    IrgRegime regime = IrgRegime::Ordinary;
    std::optional<double> iepPercent; // none: no IEP row
    QList<StandingElement> standing;
    // The month's variables; 0 adds no row.
    double absenceDays = 0;
    double overtimeHours = 0;
    double bonus = 0;
};

// One worker's payslip in a month's run, worked out from the run's template and what the worker
// brings, as the payslip screen works a payslip out.
struct WorkerPay {
    // The list archived and printed for that worker, every base filled.
    QList<ElementSalaire> elements;
    PayTotals totals;
    double cnasBase = 0; // unrounded
    double irgAmount = 0; // round2 of the income tax
    // The net pay as the archive keeps it and the payslip prints it.
    double netPay() const { return totals.netBeforeIrg - irgAmount; }
};

// The elements of a worker's month, in the order a payslip lists them:
// - the base salary (the template's base-salary element with the worker's base, two decimals), then
//   the IEP ("Indemnité d'expérience (IEP)", the base salary as its base, the percentage as its rate);
// - the template's elements above its CNAS row, the worker's standing elements inside the CNAS base,
//   then overtime (base salary / 173.33 × (1 + rate) × hours), the bonus and the absence
//   (−(base salary + IEP) × days / divisor), each amount rounded to two decimals in its base;
// - the CNAS row, its base the CNAS base of everything above it (filledCnasBase);
// - the template's elements below its CNAS row, then the worker's standing elements outside it.
// No element carries the template's perWorker mark.
QList<ElementSalaire> workerElements(const QList<ElementSalaire> &templateElements, const WorkerMonth &month,
                                     const PayRules &rules);

// The worker's payslip: workerElements, then the totals, the CNAS base and the income tax on the
// net before IRG, by the scheme and the worker's regime.
WorkerPay workerPay(const QList<ElementSalaire> &templateElements, const WorkerMonth &month, const PayRules &rules);

// The national minimum wage (SNMG) in force from a day on.
struct MinimumWage {
    QDate from;
    double amount = 0;
};

// The amount in force on the day: the one of the latest date not after it; nullopt before the first.
std::optional<double> minimumWageOn(const QList<MinimumWage> &wages, QDate day);

// What is compared with the minimum wage: the base salary and the amounts of the standing elements
// inside the CNAS base; the IEP and the month's variables are left out.
double minimumWageBase(double baseSalary, const QList<StandingElement> &standing);
