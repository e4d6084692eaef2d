#pragma once

#include "payroll/element_salaire.h"

#include <QList>
#include <QString>

#include <optional>

// The JSON text of the archived pay elements: a compact array of objects with the members name,
// base, taux, isCnas, isSalaireBase in that order; strings as typed, only '"', '\' and control
// characters escaped.
QString encodeElements(const QList<ElementSalaire> &elements);

// Reads such a text back; nullopt when it is not a JSON array of element objects.
std::optional<QList<ElementSalaire>> decodeElements(const QString &json);
