/*
 * Two combo boxes whose item data hold the month or quarter number and the year; range() and
 * period() read that data back according to m_span, so each span change refills the first box with
 * the matching kind of entry. Any change the user makes emits both signals through one lambda.
 * setPeriod() and setSpan() block the boxes' signals while they change them, then compare the
 * result with what it was and emit themselves, so a listener hears each change once and never a
 * half-set period.
 */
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
    fillFirstChoice(today.month());
    // The current year and the four before it, newest first, so index 0 is the current year.
    for (int year = today.year(); year > today.year() - 5; --year)
        m_year->addItem(QString::number(year), year);

    // Both signals follow any index change of either box, including the programmatic ones that are
    // not blocked.
    const auto tell = [this] {
        emit periodChanged(period());
        emit rangeChanged(range());
    };
    connect(m_month, &QComboBox::currentIndexChanged, this, tell);
    connect(m_year, &QComboBox::currentIndexChanged, this, tell);

    m_monthFrame = new OutlinedFrame(QStringLiteral("الشهر"), m_month);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_monthFrame, 1);
    row->addWidget(new OutlinedFrame(QStringLiteral("السنة"), m_year), 1);
}

void PeriodChooser::fillFirstChoice(int chosen)
{
    m_month->clear();
    if (m_span == PayPeriodRange::Span::Quarter) {
        for (int quarter = 1; quarter <= 4; ++quarter)
            m_month->addItem(QStringLiteral("T%1").arg(quarter), quarter);
    } else {
        for (int month = 1; month <= 12; ++month)
            m_month->addItem(arabicMonthName(month), month);
    }
    // `chosen` is counted from 1: month 3 selects index 2, quarter 2 selects index 1.
    m_month->setCurrentIndex(chosen - 1);
}

PayPeriod PeriodChooser::period() const
{
    // With quarters or the year alone this is the first month of the range.
    return range().first();
}

PayPeriodRange PeriodChooser::range() const
{
    const int year = m_year->currentData().toInt();
    switch (m_span) {
    case PayPeriodRange::Span::Month:
        return PayPeriodRange::month({year, m_month->currentData().toInt()});
    case PayPeriodRange::Span::Quarter:
        return PayPeriodRange::quarter(year, m_month->currentData().toInt());
    case PayPeriodRange::Span::Year:
        break;
    }
    return PayPeriodRange::wholeYear(year);
}

void PeriodChooser::setPeriod(PayPeriod period)
{
    // A year not in the list or a month outside 1 to 12 leaves both boxes as they are and emits
    // nothing.
    const int yearIndex = m_year->findData(period.year);
    if (yearIndex < 0 || period.month < 1 || period.month > 12)
        return;
    // Blocked so the two index changes below do not each emit with only one box updated; the
    // comparison afterwards emits once.
    const QSignalBlocker blockMonth(m_month);
    const QSignalBlocker blockYear(m_year);
    const PayPeriodRange before = range();
    m_year->setCurrentIndex(yearIndex);
    // With quarters the first box holds quarters, so the period's quarter picks the index rather
    // than its month.
    m_month->setCurrentIndex(m_span == PayPeriodRange::Span::Quarter ? period.quarter() - 1 : period.month - 1);
    if (!(before == range())) {
        emit periodChanged(this->period());
        emit rangeChanged(range());
    }
}

void PeriodChooser::setSpan(PayPeriodRange::Span span)
{
    if (span == m_span)
        return;
    // Read before m_span changes, while the first box still holds the old kind of entry.
    const PayPeriod before = period();
    {
        const QSignalBlocker blockMonth(m_month);
        // m_span is set before refilling so fillFirstChoice() builds the new kind of entries; the
        // month box is blocked because clearing and reselecting would otherwise emit while it is
        // half filled.
        m_span = span;
        fillFirstChoice(span == PayPeriodRange::Span::Quarter ? before.quarter() : before.month);
    }
    m_monthFrame->setLabel(span == PayPeriodRange::Span::Quarter ? QStringLiteral("الفصل") : QStringLiteral("الشهر"));
    m_monthFrame->setVisible(span != PayPeriodRange::Span::Year);
    if (!(before == period()))
        emit periodChanged(period());
    // Emitted on every span change, since the range differs even when period() does not: month 1
    // to quarter 1 keeps the same first month but widens the range.
    emit rangeChanged(range());
}
