#include "screens/employees_management/worker_record_fields.h"

#include "payroll/pay_calculation.h"

#include <QCheckBox>

#include <algorithm>

namespace worker_record_fields {

DateField::PickerRange pastDateRange(const QString &text)
{
    const QDate first(1950, 1, 1);
    const QDate today = QDate::currentDate();
    const QDate stored = QDate::fromString(text, Qt::ISODate);
    return {stored.isValid() ? std::clamp(stored, first, today) : today, first, today};
}

DateField *makeHireDateField()
{
    auto *field = new DateField(hireDateLabel, {});
    field->setObjectName(QStringLiteral("hireDate"));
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

} // namespace worker_record_fields
