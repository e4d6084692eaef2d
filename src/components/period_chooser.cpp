#include "components/period_chooser.h"

#include "components/outlined_field.h"
#include "components/theme.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace {

QComboBox *choice(const char *objectName)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QLatin1String(objectName));
    combo->setFrame(false);
    combo->setFont(theme::cairo(16));
    return combo;
}

} // namespace

PeriodChooser::PeriodChooser(QWidget *parent)
    : QWidget(parent), m_month(choice("monthChoice")), m_year(choice("yearChoice"))
{
    const QDate today = QDate::currentDate();
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(arabicMonthName(month), month);
    for (int year = today.year(); year > today.year() - 5; --year)
        m_year->addItem(QString::number(year), year);
    m_month->setCurrentIndex(today.month() - 1);

    const auto tell = [this] { emit periodChanged(period()); };
    connect(m_month, &QComboBox::currentIndexChanged, this, tell);
    connect(m_year, &QComboBox::currentIndexChanged, this, tell);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new OutlinedFrame(QStringLiteral("الشهر"), m_month), 1);
    row->addWidget(new OutlinedFrame(QStringLiteral("السنة"), m_year), 1);
}

PayPeriod PeriodChooser::period() const
{
    return {m_year->currentData().toInt(), m_month->currentData().toInt()};
}

void PeriodChooser::setPeriod(PayPeriod period)
{
    const int yearIndex = m_year->findData(period.year);
    if (yearIndex < 0 || period.month < 1 || period.month > 12)
        return;
    const QSignalBlocker blockMonth(m_month);
    const QSignalBlocker blockYear(m_year);
    const PayPeriod before = this->period();
    m_year->setCurrentIndex(yearIndex);
    m_month->setCurrentIndex(period.month - 1);
    if (!(before == this->period()))
        emit periodChanged(this->period());
}
