#pragma once

#include "payroll/pay_period.h"

#include <QWidget>

class QComboBox;

// The month and the year of a pay period, side by side in outlined boxes: the months "جانفي" to
// "ديسمبر", the years from the current one back four years. It starts on the current month.
class PeriodChooser : public QWidget {
    Q_OBJECT

public:
    explicit PeriodChooser(QWidget *parent = nullptr);

    PayPeriod period() const;
    // Chooses the period when its year is one of the list's; otherwise nothing changes.
    void setPeriod(PayPeriod period);

    QComboBox *monthChoice() const { return m_month; }
    QComboBox *yearChoice() const { return m_year; }

signals:
    // The user, or setPeriod(), chose another month or year.
    void periodChanged(PayPeriod period);

private:
    QComboBox *m_month;
    QComboBox *m_year;
};
