/*
 * Reads and shows the two optional percentages of a company's seniority rule: the rate per year
 * and its cap. readIepPercent turns one typed text into an accepted or refused result. IepFields
 * holds one outlined field for each percentage; setRule fills both fields from a stored rule, and
 * typedRule reads them back through readIepPercent, putting the shared refusal text under each
 * field it does not accept.
 */
#include "screens/company_management/iep_fields.h"

#include "components/outlined_field.h"
#include "components/theme.h"
#include "payroll/money.h"
#include "payroll/pay_calculation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

const QString IepFields::rateLabel = QStringLiteral("نسبة تعويض الخبرة لكل سنة (%)");
const QString IepFields::capLabel = QStringLiteral("الحد الأقصى (%)");
const QString IepFields::refusal = QStringLiteral(
    "⚠️ اكتب نسبة من 0 إلى 100 (مثل 1 أو 1,5)، أو اترك الحقل فارغًا");

// The text is trimmed first, so a field holding only blanks counts as empty and gives {true,
// nullopt}, meaning no percentage. One trailing '%' or Arabic percent sign is removed before the
// number is read, so "1,5%" is read as "1,5".
TypedPercent readIepPercent(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {true, std::nullopt};
    if (text.endsWith(QLatin1Char('%')) || text.endsWith(QChar(0x066A))) // the Arabic percent sign too
        text.chop(1);
    const std::optional<double> percent = tryReadBase(text);
    // Both bounds are inclusive: "0" and "100" are accepted, while "-1" and "100,5" fall to the
    // default result {false, nullopt}.
    if (!percent || *percent < 0 || *percent > 100)
        return {};
    return {true, percent};
}

IepFields::IepFields(QWidget *parent)
    : QWidget(parent), m_rate(new OutlinedField(rateLabel)), m_cap(new OutlinedField(capLabel))
{
    setObjectName(QStringLiteral("iepFields"));
    m_rate->setObjectName(QStringLiteral("iep_rate"));
    m_cap->setObjectName(QStringLiteral("iep_cap"));
    auto *pair = new QHBoxLayout;
    pair->setSpacing(16);
    for (OutlinedField *field : {m_rate, m_cap}) {
        field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly); // a hint only: nothing is filtered
        pair->addWidget(field, 1, Qt::AlignTop);
    }

    auto *hint
        = new QLabel(QStringLiteral("تعويض الخبرة (IEP) = الراتب الأساسي × سنوات الخبرة × النسبة، في حدود الحد "
                                    "الأقصى. تحدده الاتفاقية الجماعية للمؤسسة: اترك النسبة فارغة إذا لم تدفعه."));
    hint->setObjectName(QStringLiteral("iepHint"));
    hint->setWordWrap(true);
    hint->setFont(theme::cairo(13));
    QPalette grey = hint->palette();
    grey.setColor(QPalette::WindowText, theme::hintColor);
    hint->setPalette(grey);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(pair);
    column->addWidget(hint);
}

void IepFields::setRule(const IepRule &rule)
{
    // A missing percentage shows as an empty field, which readIepPercent reads back as no
    // percentage. So a rule shown by setRule keeps the same present and absent parts when it is
    // read again.
    const auto text = [](std::optional<double> percent) { return percent ? formatQuantity(*percent) : QString(); };
    m_rate->setText(text(rule.ratePerYear));
    m_cap->setText(text(rule.cap));
    // Errors left by an earlier typedRule are cleared, so a newly shown rule never appears
    // refused.
    m_rate->setError({});
    m_cap->setError({});
}

std::optional<IepRule> IepFields::typedRule()
{
    // Both fields are read and flagged before anything is returned, so a single call marks every
    // refused field and not only the first.
    const TypedPercent rate = readIepPercent(m_rate->text());
    const TypedPercent cap = readIepPercent(m_cap->text());
    m_rate->setError(rate.accepted ? QString() : refusal);
    m_cap->setError(cap.accepted ? QString() : refusal);
    if (!rate.accepted || !cap.accepted)
        return std::nullopt;
    return IepRule {rate.percent, cap.percent};
}
