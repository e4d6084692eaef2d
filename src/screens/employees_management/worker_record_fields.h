#pragma once

#include "components/date_field.h"

#include <QString>
#include <QVariant>

#include <optional>

class OutlinedField;
class QCheckBox;

// The fields of a worker's record that the add-worker form and the edit dialog share: the
// social-security number, the hire date, the years of experience before the hire and the income-tax
// regime, with the values they write.
namespace worker_record_fields {

inline const QString nssLabel = QStringLiteral("رقم الضمان الاجتماعي (NSS)");
inline const QString hireDateLabel = QStringLiteral("تاريخ التوظيف");
inline const QString specialRegimeLabel = QStringLiteral("معاق أو متقاعد (تلطيف IRG حتى 42500 دج)");
inline const QString priorYearsLabel = QStringLiteral("سنوات الخبرة السابقة");
// What the prior-years field takes, shown under it when a save refuses what it holds.
inline const QString priorYearsRefusal
    = QStringLiteral("⚠️ سنوات الخبرة السابقة: عدد سنوات كاملة من 0 إلى 60");

// The picker's days for a date of the worker's past (birth, hire): from 1 January 1950 to today,
// opening on the date of `text` (brought within those days) or on today when it holds none.
DateField::PickerRange pastDateRange(const QString &text);
// The hire-date field: the picker offers pastDateRange of its own text; a day after today is refused.
DateField *makeHireDateField();
// The check box of the special regime, named by its text.
QCheckBox *makeSpecialRegimeBox();
// The field of the whole years of experience before the hire, empty for none.
OutlinedField *makePriorYearsField();

// The NSS as written: trimmed, NULL when nothing is left.
QVariant nssValue(const QString &typed);
// The hire date as written: the field's text, NULL when it holds none.
QVariant hireDateValue(const QString &text);
// The regime as written: "special" when checked, NULL otherwise.
QVariant irgRegimeValue(bool special);
// The prior years as written: the whole number typed (blanks around it ignored, Arabic-Indic digits
// read as digits), 0 for an empty field; nullopt for anything else than digits from 0 to 60 (a
// sign, a decimal point, letters).
std::optional<int> priorYearsValue(const QString &typed);
// Reads the prior-years field for a save: its value, or nullopt with priorYearsRefusal shown under
// it. A readable value takes the error away.
std::optional<int> checkedPriorYears(OutlinedField *field);

} // namespace worker_record_fields
