/*
 * Tests for the money helpers. formatAmount writes two decimals from the double's exact value,
 * with ties away from zero, and formatAmountDA appends the unit. round2 yields the double that the
 * two-decimal text reads back as. formatStoredAmount writes the shortest text that reads back to
 * the same double, always with a point and never an exponent. exactly leans on that last function,
 * which the final table checks.
 */
#include "payroll/money.h"

#include <QtTest>

#include <limits>

namespace {

// Compares doubles bit for bit: QCOMPARE on doubles is fuzzy, and the shortest text differs
// whenever the doubles do.
QString exactly(double value)
{
    return formatStoredAmount(value);
}

} // namespace

class MoneyTest : public QObject
{
    Q_OBJECT

private slots:
    void formatAmountRoundsExactValueTiesAwayFromZero_data();
    void formatAmountRoundsExactValueTiesAwayFromZero();
    void formatAmountDAAppendsUnit();
    void round2ReadsTheTextBack_data();
    void round2ReadsTheTextBack();
    void formatStoredAmountIsShortestWithOneDecimal_data();
    void formatStoredAmountIsShortestWithOneDecimal();
};

void MoneyTest::formatAmountRoundsExactValueTiesAwayFromZero_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << QStringLiteral("0.00");
    QTest::newRow("whole") << 27300.0 << QStringLiteral("27300.00");
    QTest::newRow("one decimal") << 2.5 << QStringLiteral("2.50");
    QTest::newRow("no grouping") << 1234567.891 << QStringLiteral("1234567.89");
    // No thousands separators and no exponent, even at 1e20.
    QTest::newRow("large") << 1e20 << QStringLiteral("100000000000000000000.00");
    // Exact ties (the double holds them exactly): away from zero, where ties-to-even would differ.
    QTest::newRow("tie 0.125") << 0.125 << QStringLiteral("0.13");
    QTest::newRow("tie -0.125") << -0.125 << QStringLiteral("-0.13");
    // 0.625 is held exactly, and ties-to-even would give 0.62 where ties away from zero gives
    // 0.63.
    QTest::newRow("tie 0.625") << 0.625 << QStringLiteral("0.63");
    QTest::newRow("tie 1000000.125") << 1000000.125 << QStringLiteral("1000000.13");
    QTest::newRow("tie -1000000.125") << -1000000.125 << QStringLiteral("-1000000.13");
    // Decimal ties a double cannot hold: the side the double lies on decides.
    QTest::newRow("1.005 held below") << 1.005 << QStringLiteral("1.00");
    QTest::newRow("-1.005 held below") << -1.005 << QStringLiteral("-1.00");
    QTest::newRow("2.675 held below") << 2.675 << QStringLiteral("2.67");
    // The double nearest 0.005 lies slightly above it, so it rounds up to 0.01.
    QTest::newRow("0.005 held above") << 0.005 << QStringLiteral("0.01");
    QTest::newRow("-0.005 held above") << -0.005 << QStringLiteral("-0.01");
    // This is the gross tax minus the abatement from the 27300 payslip row, computed in floating
    // point as the tax code would.
    QTest::newRow("IRG of 27300") << 1679.0 - 671.6 << QStringLiteral("1007.40");
    QTest::newRow("carry into units") << 9.999 << QStringLiteral("10.00");
    // -99.995001 rounds to -100.00, so the carry runs through every digit and adds one more.
    QTest::newRow("carry into new digit") << -99.995001 << QStringLiteral("-100.00");
    // A negative value that rounds to zero loses its sign, as does -0.0 itself.
    QTest::newRow("small negative is not -0.00") << -0.001 << QStringLiteral("0.00");
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0.00");
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << QStringLiteral("0.00");
    // Infinity is written as inf rather than a digit string.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("inf");
}

void MoneyTest::formatAmountRoundsExactValueTiesAwayFromZero()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(formatAmount(amount), text);
}

void MoneyTest::formatAmountDAAppendsUnit()
{
    // The unit follows the two-decimal amount after one blank.
    QCOMPARE(formatAmountDA(26292.6), QStringLiteral("26292.60 DA"));
}

void MoneyTest::round2ReadsTheTextBack_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("rounded");

    // round2 must agree with formatAmount: the same ties and held-below cases give the doubles
    // that the two-decimal texts read back as.
    QTest::newRow("tie 0.125") << 0.125 << 0.13;
    QTest::newRow("tie -0.125") << -0.125 << -0.13;
    QTest::newRow("1.005 held below") << 1.005 << 1.0;
    QTest::newRow("2.675 held below") << 2.675 << 2.67;
    QTest::newRow("IRG of 27300") << 1679.0 - 671.6 << 1007.4;
    // 0.1 + 0.2 is not the double 0.3, but rounding gives exactly 0.3.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << 0.3;
    // The result must be plus zero, the same double as 0.0.
    QTest::newRow("small negative gives plus zero") << -0.001 << 0.0;
}

void MoneyTest::round2ReadsTheTextBack()
{
    QFETCH(double, amount);
    QFETCH(double, rounded);
    QCOMPARE(exactly(round2(amount)), exactly(rounded));
}

void MoneyTest::formatStoredAmountIsShortestWithOneDecimal_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");

    // Whole values still get one decimal, so the text always shows a point.
    QTest::newRow("whole") << 45000.0 << QStringLiteral("45000.0");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0.0");
    QTest::newRow("half") << 27300.5 << QStringLiteral("27300.5");
    QTest::newRow("IRG") << 1007.4 << QStringLiteral("1007.4");
    QTest::newRow("net pay as subtracted") << 27300.0 - 1007.4 << QStringLiteral("26292.6");
    QTest::newRow("negative") << -12.5 << QStringLiteral("-12.5");
    // When the shortest form needs all 17 significant digits, they are all written.
    QTest::newRow("all digits needed") << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
    // Fixed notation holds at both ends, never switching to an exponent.
    QTest::newRow("large, no exponent") << 1e22 << QStringLiteral("10000000000000000000000.0");
    QTest::newRow("small, no exponent") << 1e-7 << QStringLiteral("0.0000001");
}

void MoneyTest::formatStoredAmountIsShortestWithOneDecimal()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(formatStoredAmount(amount), text);
}

QTEST_APPLESS_MAIN(MoneyTest)
#include "money_test.moc"
