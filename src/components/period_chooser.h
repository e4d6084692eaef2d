#pragma once

#include "payroll/pay_period.h"

#include <QWidget>

class OutlinedFrame;
class QComboBox;

// The month and the year of a pay period, side by side in outlined boxes: the months "جانفي" to
// "ديسمبر", the years from the current one back four years. It starts on the current month.
// It can offer the quarters "T1" to "T4" in place of the months, or the year alone (setSpan).
class PeriodChooser : public QWidget {
    Q_OBJECT

public:
    explicit PeriodChooser(QWidget *parent = nullptr);

    PayPeriod period() const;
    // Chooses the period when its year is one of the list's; otherwise nothing changes.
    void setPeriod(PayPeriod period);

    // Months (the default), quarters in the box "الفصل", or the year alone with the first box hidden.
    // Going from months to quarters chooses the quarter of the chosen month; back, the quarter's
    // first month.
    void setSpan(PayPeriodRange::Span span);
    PayPeriodRange::Span span() const { return m_span; }
    // The months chosen; with months, the one month of period().
    PayPeriodRange range() const;

    // The month box; with quarters, the quarter box.
    QComboBox *monthChoice() const { return m_month; }
    QComboBox *yearChoice() const { return m_year; }

signals:
    // The user, or setPeriod(), chose another month or year. With quarters or the year alone,
    // period() is the first month of the range.
    void periodChanged(PayPeriod period);
    // The months chosen changed: another month, quarter or year, or another span.
    void rangeChanged(PayPeriodRange range);

private:
    void fillFirstChoice(int chosen);

    PayPeriodRange::Span m_span = PayPeriodRange::Span::Month;
    QComboBox *m_month;
    QComboBox *m_year;
    OutlinedFrame *m_monthFrame;
};
