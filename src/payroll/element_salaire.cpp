#include "payroll/element_salaire.h"

QList<ElementSalaire> defaultElements(const QString &baseSalaryText)
{
    return {
        {QStringLiteral("Salaire de base"), baseSalaryText, QString(), false, true},
        {QStringLiteral("Sec. sociale (CNAS)"), QString(), QStringLiteral("9%"), true, false},
    };
}
