#include "payroll/element_salaire.h"

QList<ElementSalaire> defaultElements(const QString &baseSalaryText)
{
    return {
        {QStringLiteral("Salaire de base"), baseSalaryText, QString(), false, true},
        {QStringLiteral("Sec. sociale (CNAS)"), QString(), QStringLiteral("9%"), true, false},
    };
}

void addNewElement(QList<ElementSalaire> &elements)
{
    qsizetype position = elements.size();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (elements[i].isCnas) {
            position = elements[i].base.trimmed().isEmpty() ? i : i + 1;
            break;
        }
    }
    elements.insert(position, {QStringLiteral("Nouvel élément"), QString(), QString()});
}

bool removeElement(QList<ElementSalaire> &elements, qsizetype index)
{
    const ElementSalaire &element = elements.at(index);
    if (element.isCnas || element.isSalaireBase)
        return false;
    elements.removeAt(index);
    return true;
}
