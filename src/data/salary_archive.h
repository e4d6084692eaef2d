#pragma once

#include "data/row_map.h"
#include "payroll/element_salaire.h"
#include "payroll/pay_period.h"
#include "payroll/pay_register.h"

#include <QDateTime>
#include <QList>

#include <optional>

// The moment a payslip is issued, in local time, to the microsecond.
struct IssueTime {
    QDateTime local; // to the millisecond
    int microseconds = 0; // within that millisecond, 0 to 999

    static IssueTime now();

    // "yyyy-MM-ddTHH:mm:ss.zzz" in Western digits, followed by the three digits of the microseconds
    // unless they are zero; no time zone: 2025-03-14T10:22:33.123456, 2025-03-14T10:22:33.120.
    QString isoText() const;
};

// One issued payslip, as the archive keeps it.
struct SalaryArchive {
    qint64 employeeId = 0;
    std::optional<qint64> entrepriseId;
    std::optional<qint64> branchId;
    double salary = 0; // the net before IRG
    double irg = 0; // the IRG amount
    double cnas = 0; // the CNAS base, unrounded
    QList<ElementSalaire> elements;
    IssueTime issued;
    // The month paid, when it was chosen (a month's run); a single payslip pays the month of its issue.
    std::optional<PayPeriod> period;

    double netSalary() const { return salary - irg; } // the net pay, unrounded
    PayPeriod paidPeriod() const { return period.value_or(PayPeriod::of(issued.local.date())); }
};

// The row of "salary_archives", its columns in this order: employee_id, entreprise_id and
// branch_id (null when not known), salary, irg, cnas, net_salary (salary - irg, unrounded), month
// ("yyyy-MM" of the month paid), elements (their JSON text) and created_at (the issue's ISO text).
RowMap salaryArchiveRow(const SalaryArchive &archive);

// The issue time of an archived payslip ("created_at" of salary_archives) as a local date and time,
// to the millisecond (microseconds are dropped, not rounded).
std::optional<QDateTime> readArchiveTime(const QString &text);

// Archive rows' payslips as the register and the declarations read them (the columns employee_id,
// month, salary, irg, cnas, net_salary and elements; a null amount reads as 0), in the same order.
QList<ArchivedPayslip> archivedPayslipsOf(const QList<RowMap> &rows);
