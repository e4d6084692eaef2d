#pragma once

#include "data/row_map.h"
#include "payroll/element_salaire.h"
#include "payroll/elements_codec.h"

// What the archive writer (archive_writer.cpp) and the tests that start it share.

// The n-th archive row the writer inserts: every column written, each filled from n, so that a row
// read back can be told whole or damaged. The pay elements grow with n to a few kilobytes, so that
// many rows span several pages of the file.
inline RowMap archiveRow(qint64 n)
{
    QList<ElementSalaire> elements = defaultElements(QString::number(n * 1000));
    elements[1].base = QString::number(n * 1000) + QStringLiteral(".00");
    elements.append({QStringLiteral("منحة %1 ").arg(n).repeated(1 + n % 400), QStringLiteral("١٥٠٠,%1").arg(n % 100),
                     QStringLiteral("10%"), false, false});
    return {
        {QStringLiteral("employee_id"), n},
        {QStringLiteral("entreprise_id"), n % 5 == 0 ? QVariant() : QVariant(n % 7)},
        {QStringLiteral("branch_id"), n % 3 == 0 ? QVariant() : QVariant(n * 2)},
        {QStringLiteral("salary"), double(n) * 1000.25},
        {QStringLiteral("irg"), double(n) / 3},
        {QStringLiteral("cnas"), double(n) + 0.125},
        {QStringLiteral("net_salary"), double(n) * 1000.25 - double(n) / 3},
        {QStringLiteral("month"), QStringLiteral("2025-%1").arg(n % 12 + 1, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("elements"), encodeElements(elements)},
        {QStringLiteral("created_at"),
         QStringLiteral("2025-03-14T10:22:33.%1").arg(n % 1000000, 6, 10, QLatin1Char('0'))},
    };
}

// The lines the writer prints, each flushed at once.
inline constexpr char readyLine[] = "ready"; // archives: the file is open, inserts begin
inline constexpr char openingLine[] = "opening"; // open: the file is about to be opened (and upgraded)
inline constexpr char openedLine[] = "opened"; // open: the file is open
inline constexpr char lockedLine[] = "locked"; // lock: the file is locked
