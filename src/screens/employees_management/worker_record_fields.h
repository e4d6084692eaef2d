#pragma once

#include "components/date_field.h"

#include <QString>
#include <QVariant>

class QCheckBox;

// The fields of a worker's record that the add-worker form and the edit dialog share: the
// social-security number, the hire date and the income-tax regime, with the values they write.
namespace worker_record_fields {

inline const QString nssLabel = QStringLiteral("رقم الضمان الاجتماعي (NSS)");
inline const QString hireDateLabel = QStringLiteral("تاريخ التوظيف");
inline const QString specialRegimeLabel = QStringLiteral("معاق أو متقاعد (تلطيف IRG حتى 42500 دج)");

// The picker's days for a date of the worker's past (birth, hire): from 1 January 1950 to today,
// opening on the date of `text` (brought within those days) or on today when it holds none.
DateField::PickerRange pastDateRange(const QString &text);
// The hire-date field: the picker offers pastDateRange of its own text; a day after today is refused.
DateField *makeHireDateField();
// The check box of the special regime, named by its text.
QCheckBox *makeSpecialRegimeBox();

// The NSS as written: trimmed, NULL when nothing is left.
QVariant nssValue(const QString &typed);
// The hire date as written: the field's text, NULL when it holds none.
QVariant hireDateValue(const QString &text);
// The regime as written: "special" when checked, NULL otherwise.
QVariant irgRegimeValue(bool special);

} // namespace worker_record_fields
