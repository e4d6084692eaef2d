/*
 * Builds the fields a worker's record shares between forms and turns their text into the values a
 * save writes. The hire-date picker bounds itself through pastDateRange of its own text, and
 * checkedPriorYears pairs priorYearsValue with the field's error text, so a save's refusal and the
 * mark under the field agree.
 */
#include "screens/employees_management/worker_record_fields.h"

#include "components/outlined_field.h"
#include "payroll/pay_calculation.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

namespace worker_record_fields {

DateField::PickerRange pastDateRange(const QString &text)
{
    const QDate first(1950, 1, 1);
    const QDate today = QDate::currentDate();
    const QDate stored = QDate::fromString(text, Qt::ISODate);
    // A stored date outside the range opens the picker at the nearer end: "1940-03-02" opens on 1
    // January 1950, a day after today on today; empty or unreadable text opens on today.
    return {stored.isValid() ? std::clamp(stored, first, today) : today, first, today};
}

DateField *makeHireDateField()
{
    auto *field = new DateField(hireDateLabel, {});
    field->setObjectName(QStringLiteral("hireDate"));
    // The range is asked for each time, so it follows both the field's current text and the
    // current day.
    field->setRange([field] { return pastDateRange(field->text()); });
    field->setDateCheck([](QDate date) {
        return date <= QDate::currentDate() ? QString() : QStringLiteral("❌ لا يمكن أن يكون تاريخ التوظيف بعد اليوم");
    });
    return field;
}

QCheckBox *makeSpecialRegimeBox()
{
    auto *box = new QCheckBox(specialRegimeLabel);
    box->setObjectName(QStringLiteral("specialRegime"));
    box->setAccessibleName(specialRegimeLabel);
    return box;
}

OutlinedField *makePriorYearsField()
{
    auto *field = new OutlinedField(priorYearsLabel, QStringLiteral("0"));
    field->setObjectName(QStringLiteral("priorYears"));
    field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly); // a hint only: the save reads what is typed
    return field;
}

QVariant nssValue(const QString &typed)
{
    const QString nss = typed.trimmed();
    return nss.isEmpty() ? QVariant() : QVariant(nss);
}

QVariant hireDateValue(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant irgRegimeValue(bool special)
{
    return special ? QVariant(specialIrgRegimeText) : QVariant();
}

std::optional<int> priorYearsValue(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 0;
    // Digits only, then the decimal rule for their value: it reads the Arabic-Indic ones.
    if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const std::optional<double> years = tryReadBase(text);
    // A value tryReadBase cannot read, or one over 60 such as 61, is refused like a letter.
    if (!years || *years > 60)
        return std::nullopt;
    return int(*years);
}

std::optional<int> checkedPriorYears(OutlinedField *field)
{
    const std::optional<int> years = priorYearsValue(field->text());
    // The error is set or cleared at each call, so the mark under the field always matches the
    // last check.
    field->setError(years ? QString() : priorYearsRefusal);
    return years;
}

} // namespace worker_record_fields
