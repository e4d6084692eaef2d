#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One line of a payslip, holding the texts as the user typed them. Nothing is parsed here: the
// arithmetic in pay_calculation.h reads the texts when it runs.
struct ElementSalaire
{
    QString name;
    QString base;
    QString taux;
    bool isCnas = false;
    bool isSalaireBase = false;
    // In a month's run's template: the base is each worker's own (the base salary, and the CNAS
    // row once its base is marked so). Never archived.
    bool perWorker = false;

    bool operator==(const ElementSalaire &other) const = default;
};

Q_DECLARE_METATYPE(ElementSalaire)

// The list a new payslip starts from: "Salaire de base" holding the given base-salary text (the
// payslip screen starts it at "0.00"), then "Sec. sociale (CNAS)" with an empty base and the rate
// "9%".
QList<ElementSalaire> defaultElements(const QString &baseSalaryText);

// The template a month's run starts from: defaultElements with an empty base salary marked perWorker.
QList<ElementSalaire> runTemplateElements();
// Whether a list can serve as such a template: exactly one base-salary element, marked perWorker,
// and exactly one CNAS element.
bool isRunTemplate(const QList<ElementSalaire> &elements);

// Adds the element "Nouvel élément" (empty base and rate) where the payslip puts a new one: above
// the CNAS element while its base is empty and not marked perWorker (it will count in the CNAS base
// when that is filled), just below it once its base is filled or marked (it stays outside that
// base); at the end when there is no CNAS element. Gives the new element's index.
qsizetype addNewElement(QList<ElementSalaire> &elements);

// Removes the element at `index` unless it is the base salary or the CNAS element, which every
// payslip keeps; tells whether it was removed.
bool removeElement(QList<ElementSalaire> &elements, qsizetype index);
