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

    bool operator==(const ElementSalaire &other) const = default;
};

Q_DECLARE_METATYPE(ElementSalaire)

// The list a new payslip starts from: "Salaire de base" holding the given base-salary text (the
// payslip screen starts it at "0.00"), then "Sec. sociale (CNAS)" with an empty base and the rate
// "9%".
QList<ElementSalaire> defaultElements(const QString &baseSalaryText);
