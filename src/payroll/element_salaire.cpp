/*
 * Builds and edits payslip element lists. The default list and the run template both hold one
 * base-salary element followed by one CNAS element. isRunTemplate recognises the template by
 * counting flags, and adding or removing elements keeps those two in the list.
 */
#include "payroll/element_salaire.h"

#include <algorithm>

QList<ElementSalaire> defaultElements(const QString &baseSalaryText)
{
    return {
        {QStringLiteral("Salaire de base"), baseSalaryText, QString(), false, true},
        {QStringLiteral("Sec. sociale (CNAS)"), QString(), QStringLiteral("9%"), true, false},
    };
}

QList<ElementSalaire> runTemplateElements()
{
    QList<ElementSalaire> elements = defaultElements(QString());
    elements.first().perWorker = true;
    return elements;
}

bool isRunTemplate(const QList<ElementSalaire> &elements)
{
    const auto count = [&](auto test) { return std::ranges::count_if(elements, test); };
    return count([](const ElementSalaire &e) { return e.isSalaireBase && e.perWorker; }) == 1
        && count([](const ElementSalaire &e) { return e.isSalaireBase; }) == 1
        && count([](const ElementSalaire &e) { return e.isCnas; }) == 1;
}

qsizetype addNewElement(QList<ElementSalaire> &elements)
{
    qsizetype position = elements.size();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (elements[i].isCnas) {
            // Only the first CNAS element decides the place: the new element goes before it while
            // its base is empty and not perWorker, and after it otherwise.
            position = elements[i].base.trimmed().isEmpty() && !elements[i].perWorker ? i : i + 1;
            break;
        }
    }
    elements.insert(position, {QStringLiteral("Nouvel élément"), QString(), QString()});
    return position;
}

bool removeElement(QList<ElementSalaire> &elements, qsizetype index)
{
    const ElementSalaire &element = elements.at(index);
    if (element.isCnas || element.isSalaireBase)
        return false;
    elements.removeAt(index);
    return true;
}
