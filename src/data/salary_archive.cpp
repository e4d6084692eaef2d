/*
 * Converts between the payroll types and the salary archive table's rows. salaryArchiveRow writes
 * a SalaryArchive as its columns, with absent ids as NULL, elements encoded as text and the issue
 * time as ISO text. archivedPayslipsOf reads selected rows back into ArchivedPayslip values.
 * IssueTime carries the issue moment to the microsecond: a QDateTime to the millisecond plus the
 * microseconds it lacks.
 */
#include "data/salary_archive.h"

#include "data/stored_time.h"
#include "payroll/elements_codec.h"

#include <chrono>

namespace {

QVariant idOrNull(std::optional<qint64> id)
{
    // An empty QVariant is how a RowMap holds a null column.
    return id ? QVariant(*id) : QVariant();
}

ArchivedPayslip archivedPayslipOf(const RowMap &row)
{
    // A missing or null column reads as 0.
    const auto amount = [&row](const char *column) { return row.value(QLatin1String(column)).toDouble(); };
    // Brace initialization fills ArchivedPayslip's members in declaration order, so this list must
    // follow that order.
    return {row.value(QStringLiteral("employee_id")).toLongLong(),
            row.value(QStringLiteral("month")).toString(),
            amount("salary"),
            amount("irg"),
            amount("cnas"),
            amount("net_salary"),
            row.value(QStringLiteral("elements")).toString()};
}

} // namespace

IssueTime IssueTime::now()
{
    const auto sinceEpoch
        = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    // The count is split into whole milliseconds and the remainder: 5,123,456 µs gives 5,123 ms
    // and 456 µs, which is always 0 to 999 for times after the epoch.
    return {QDateTime::fromMSecsSinceEpoch(sinceEpoch / 1000), int(sinceEpoch % 1000)};
}

QString IssueTime::isoText() const
{
    // QDateTime::toString with a pattern writes with the C locale: Western digits.
    QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // The microseconds are padded to three digits after the milliseconds, so .123 and 45 µs give
    // ".123045"; when they are zero, only the milliseconds are written.
    if (microseconds != 0)
        text += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    return text;
}

RowMap salaryArchiveRow(const SalaryArchive &archive)
{
    return {{QStringLiteral("employee_id"), archive.employeeId},
            {QStringLiteral("entreprise_id"), idOrNull(archive.entrepriseId)},
            {QStringLiteral("branch_id"), idOrNull(archive.branchId)},
            {QStringLiteral("salary"), archive.salary},
            {QStringLiteral("irg"), archive.irg},
            {QStringLiteral("cnas"), archive.cnas},
            {QStringLiteral("net_salary"), archive.netSalary()},
            {QStringLiteral("month"), archive.paidPeriod().isoText()},
            {QStringLiteral("elements"), encodeElements(archive.elements)},
            {QStringLiteral("created_at"), archive.issued.isoText()}};
}

std::optional<QDateTime> readArchiveTime(const QString &text)
{
    return readStoredTime(text);
}

QList<ArchivedPayslip> archivedPayslipsOf(const QList<RowMap> &rows)
{
    QList<ArchivedPayslip> payslips;
    payslips.reserve(rows.size());
    for (const RowMap &row : rows)
        payslips.append(archivedPayslipOf(row));
    return payslips;
}
