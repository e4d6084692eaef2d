/*
 * Parses, writes and titles pay months and the spans a declaration covers. A PayPeriod comes from
 * the archive's "yyyy-MM" text through fromIsoText and goes back through isoText. PayPeriodRange
 * derives its first and last month from its span and index, and its titles build on PayPeriod's.
 */
#include "payroll/pay_period.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>

std::optional<PayPeriod> PayPeriod::fromIsoText(const QString &text)
{
    // Static, so the pattern is compiled once; it wants exactly four digits, a dash and two digits
    // with nothing around them, so "2026-3" and " 2026-03" give nullopt.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const PayPeriod period {match.captured(1).toInt(), match.captured(2).toInt()};
    // The pattern lets months such as "00" and "13" through, so the month is checked here; the
    // year is not checked, and any four-digit year passes.
    if (period.month < 1 || period.month > 12)
        return std::nullopt;
    return period;
}

QString PayPeriod::isoText() const
{
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString PayPeriod::frenchTitle() const
{
    return QLocale(QLocale::French, QLocale::France).toString(firstDay(), QStringLiteral("MMMM yyyy"));
}

PayPeriod PayPeriodRange::first() const
{
    switch (span) {
    case Span::Month:
        return {year, index};
    case Span::Quarter:
        // Quarter 2 starts at month 3 * 2 - 2 = 4 (April), and last() ends it at 3 * 2 = 6 (June).
        return {year, 3 * index - 2};
    case Span::Year:
        break;
    }
    // A year span ignores its index and covers January to December.
    return {year, 1};
}

PayPeriod PayPeriodRange::last() const
{
    switch (span) {
    case Span::Month:
        return {year, index};
    case Span::Quarter:
        return {year, 3 * index};
    case Span::Year:
        break;
    }
    return {year, 12};
}

QString PayPeriodRange::frenchTitle() const
{
    switch (span) {
    case Span::Month:
        return first().frenchTitle();
    case Span::Quarter:
        return QStringLiteral("T%1 %2").arg(index).arg(year);
    case Span::Year:
        break;
    }
    return QString::number(year);
}

QString PayPeriodRange::fileText() const
{
    switch (span) {
    case Span::Month:
        return first().isoText();
    case Span::Quarter:
        return QStringLiteral("%1-T%2").arg(year).arg(index);
    case Span::Year:
        break;
    }
    return QString::number(year);
}

QString arabicMonthName(int month)
{
    static const std::array<QString, 12> names {
        QStringLiteral("جانفي"), QStringLiteral("فيفري"),  QStringLiteral("مارس"),   QStringLiteral("أفريل"),
        QStringLiteral("ماي"),   QStringLiteral("جوان"),   QStringLiteral("جويلية"), QStringLiteral("أوت"),
        QStringLiteral("سبتمبر"), QStringLiteral("أكتوبر"), QStringLiteral("نوفمبر"), QStringLiteral("ديسمبر")};
    // A month outside 1 to 12 gives an empty text instead of reading outside the table.
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}
