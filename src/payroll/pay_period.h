#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The month a payslip pays, as the archive's "month" column keeps it ("yyyy-MM").
struct PayPeriod {
    int year = 0;
    int month = 0; // 1 to 12

    static PayPeriod of(QDate date) { return {date.year(), date.month()}; }
    // "2026-03" gives March 2026; any other text, or a month outside 1 to 12, gives nullopt.
    static std::optional<PayPeriod> fromIsoText(const QString &text);

    // "yyyy-MM" in Western digits.
    QString isoText() const;
    QDate firstDay() const { return QDate(year, month, 1); }
    // 1 for January to March, ... 4 for October to December.
    int quarter() const { return (month - 1) / 3 + 1; }
    // The month's French name and the year, as the payslip's band writes them: "mars 2026".
    QString frenchTitle() const;

    friend bool operator==(const PayPeriod &, const PayPeriod &) = default;
};

// The month's name as Algeria writes it in Arabic: 1 gives "جانفي", 12 "ديسمبر".
QString arabicMonthName(int month);
