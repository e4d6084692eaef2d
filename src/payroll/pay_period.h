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

// The months a declaration covers: one month, a quarter (T1 is January to March) or a whole year.
struct PayPeriodRange {
    enum class Span { Month, Quarter, Year };

    Span span = Span::Month;
    int year = 0;
    int index = 1; // the month (1 to 12) or the quarter (1 to 4); 1 for a year

    static PayPeriodRange month(PayPeriod period) { return {Span::Month, period.year, period.month}; }
    static PayPeriodRange quarter(int year, int quarter) { return {Span::Quarter, year, quarter}; }
    static PayPeriodRange wholeYear(int year) { return {Span::Year, year, 1}; }

    PayPeriod first() const;
    PayPeriod last() const;
    // "mars 2026", "T1 2026", "2026".
    QString frenchTitle() const;
    // For file names: "2026-03", "2026-T1", "2026".
    QString fileText() const;

    friend bool operator==(const PayPeriodRange &, const PayPeriodRange &) = default;
};

// The month's name as Algeria writes it in Arabic: 1 gives "جانفي", 12 "ديسمبر".
QString arabicMonthName(int month);
