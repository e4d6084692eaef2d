#pragma once

#include "payroll/element_salaire.h"

#include <QList>
#include <QString>

#include <optional>

// The JSON text of the archived pay elements: a compact array of objects with the members name,
// base, taux, isCnas, isSalaireBase in that order; strings as typed, only '"', '\' and control
// characters escaped (\b \f \n \r \t, others as \u00xx in lower-case hex); every other character,
// accented and Arabic letters included, is written as itself in UTF-8.
QString encodeElements(const QList<ElementSalaire> &elements);

// Reads such a text back; nullopt when it is not valid JSON or not an array of objects. A member
// that is missing, or of another JSON type than the encoding writes, takes its default (empty text,
// false); unknown members are ignored.
std::optional<QList<ElementSalaire>> decodeElements(const QString &json);
