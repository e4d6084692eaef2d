/*
 * Tests for the pay calculation. They cover reading typed numbers (readNumber, readBase,
 * tryReadBase) and applying a rate to a base (parseValue, isReadableRate). They also cover
 * totalling an element list into gains, deductions and net before IRG with its CNAS base, and
 * taxing that net with incomeTax under each IRG scheme and regime. The payslip table chains these
 * steps: defaultElements from the typed salary, the CNAS base set, calculateTotals, then incomeTax
 * on the net before IRG.
 */
#include "payroll/element_salaire.h"
#include "payroll/money.h"
#include "payroll/pay_calculation.h"

#include <QtTest>

using Elements = QList<ElementSalaire>;

namespace {

// Compares doubles bit for bit: QCOMPARE on doubles is fuzzy, and the shortest text differs
// whenever the doubles do.
QString exactly(double value)
{
    return formatStoredAmount(value);
}

ElementSalaire salaireBase(const QString &base, const QString &taux = QString())
{
    // Fields go in the order name, base, taux, isCnas, isSalaireBase. The rate defaults to empty,
    // which parseValue reads as the base itself.
    return {QStringLiteral("Salaire de base"), base, taux, false, true};
}

ElementSalaire cnas(const QString &base)
{
    // Flagged as the CNAS element with a 9% rate, so its amount is counted as a deduction.
    return {QStringLiteral("Sec. sociale (CNAS)"), base, QStringLiteral("9%"), true, false};
}

ElementSalaire ordinary(const QString &base, const QString &taux = QString())
{
    // Neither flag is set, so this is an ordinary gain whose amount is its base scaled by its
    // rate.
    return {QStringLiteral("Prime"), base, taux, false, false};
}

} // namespace

class PayCalculationTest : public QObject {
    Q_OBJECT

private slots:
    void readNumberFollowsDecimalRule_data();
    void readNumberFollowsDecimalRule();
    void readBaseTakesCommaAsPoint_data();
    void readBaseTakesCommaAsPoint();
    void parseValueAppliesRate_data();
    void parseValueAppliesRate(); // and which rates a setting may hold
    void totalsAndCnasBase_data();
    void totalsAndCnasBase();
    void documentSumsStayUnrounded();
    void payslipFromBaseSalary_data();
    void payslipFromBaseSalary();
    void incomeTaxUnderEachScheme_data();
    void incomeTaxUnderEachScheme();
};

void PayCalculationTest::readNumberFollowsDecimalRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // readNumber accepts only a plain decimal with an optional sign, point and exponent, with
    // blanks around it; anything else reads as 0 rather than failing.
    QTest::newRow("integer") << QStringLiteral("12") << 12.0;
    QTest::newRow("fraction") << QStringLiteral("12.5") << 12.5;
    QTest::newRow("blanks around") << QStringLiteral(" \t12.5\n ") << 12.5;
    QTest::newRow("plus sign") << QStringLiteral("+3") << 3.0;
    QTest::newRow("minus sign") << QStringLiteral("-3.25") << -3.25;
    QTest::newRow("point without fraction") << QStringLiteral("5.") << 5.0;
    QTest::newRow("fraction without integer") << QStringLiteral(".5") << 0.5;
    QTest::newRow("exponent") << QStringLiteral("1e3") << 1000.0;
    QTest::newRow("signed exponent") << QStringLiteral("-2.5E-2") << -0.025;
    // Empty and blank texts give 0, the same as an unreadable text, so a 0 result alone does not
    // tell them apart.
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("blanks only") << QStringLiteral("   ") << 0.0;
    // Only the point is a decimal separator. A comma, an inner blank or trailing letters make the
    // whole text unreadable rather than giving a partial number.
    QTest::newRow("comma") << QStringLiteral("1,5") << 0.0;
    QTest::newRow("blank inside") << QStringLiteral("1 500") << 0.0;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
    QTest::newRow("trailing letters") << QStringLiteral("12abc") << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("sign alone") << QStringLiteral("-") << 0.0;
    QTest::newRow("exponent without digits") << QStringLiteral("1e") << 0.0;
    QTest::newRow("exponent without mantissa") << QStringLiteral("e5") << 0.0;
    QTest::newRow("two signs") << QStringLiteral("+-1") << 0.0;
    QTest::newRow("hexadecimal") << QStringLiteral("0x10") << 0.0;
    // Arabic-Indic and Eastern Arabic-Indic digits read as 0 to 9 anywhere in the number, the
    // exponent included, and may be mixed with ASCII digits.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٢٣٤") << 1234.0;
    QTest::newRow("Eastern Arabic-Indic digits") << QStringLiteral("۱۲۳۴") << 1234.0;
    QTest::newRow("every Arabic-Indic digit") << QStringLiteral("٠١٢٣٤٥٦٧٨٩") << 123456789.0;
    QTest::newRow("every Eastern Arabic-Indic digit") << QStringLiteral("۰۱۲۳۴۵۶۷۸۹") << 123456789.0;
    QTest::newRow("Arabic-Indic fraction and exponent") << QStringLiteral(" -٣٠٠٠٠.٥e٠ ") << -30000.5;
    QTest::newRow("digits of three scripts") << QStringLiteral("١2۳") << 123.0;
    // Only those two digit sets are mapped, so the Arabic decimal separator and Devanagari digits
    // are unreadable.
    QTest::newRow("Arabic decimal separator") << QStringLiteral("١٢٫٥") << 0.0;
    QTest::newRow("Devanagari digits") << QStringLiteral("१२") << 0.0;
    // Magnitudes up to 1e12 are accepted; one cent beyond reads as 0, as do huge values such as
    // 1e308.
    QTest::newRow("largest amount") << QStringLiteral("1000000000000") << 1e12;
    QTest::newRow("largest negative amount") << QStringLiteral("-1e12") << -1e12;
    QTest::newRow("a cent beyond the largest amount") << QStringLiteral("1000000000000.01") << 0.0;
    QTest::newRow("1e308") << QStringLiteral("1e308") << 0.0;
    QTest::newRow("-1e308") << QStringLiteral("-1e308") << 0.0;
    // -0 is accepted, and its value is negative zero.
    QTest::newRow("negative zero") << QStringLiteral("-0") << -0.0;
    // NaN and infinity in any spelling are unreadable, and so is 1e400, which overflows a double.
    QTest::newRow("NaN") << QStringLiteral("NaN") << 0.0;
    QTest::newRow("comma with blanks around") << QStringLiteral("  12,5 ") << 0.0;
    QTest::newRow("not a number") << QStringLiteral("nan") << 0.0;
    QTest::newRow("infinity") << QStringLiteral("inf") << 0.0;
    QTest::newRow("Infinity") << QStringLiteral("-Infinity") << 0.0;
    QTest::newRow("too large for a double") << QStringLiteral("1e400") << 0.0;
}

void PayCalculationTest::readNumberFollowsDecimalRule()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(exactly(readNumber(text)), exactly(value));
}

void PayCalculationTest::readBaseTakesCommaAsPoint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("readable");

    // readBase reads like readNumber but takes a comma as the decimal point. tryReadBase gives the
    // same value, or no value where readBase falls back to 0.
    QTest::newRow("point") << QStringLiteral("30000.00") << 30000.0 << true;
    QTest::newRow("comma") << QStringLiteral("1500,50") << 1500.5 << true;
    QTest::newRow("comma, two decimals") << QStringLiteral("2500,75") << 2500.75 << true;
    QTest::newRow("negative with comma, blanks") << QStringLiteral(" -100,5 ") << -100.5 << true;
    QTest::newRow("comma with blanks around") << QStringLiteral("  12,5 ") << 12.5 << true;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("٣٠٠٠٠") << 30000.0 << true;
    QTest::newRow("Eastern Arabic-Indic digits with comma") << QStringLiteral("۱۵۰۰,۵۰") << 1500.5 << true;
    // The 1e12 limit holds with a comma too, and 1e308 is refused.
    QTest::newRow("largest amount with comma") << QStringLiteral("1000000000000,00") << 1e12 << true;
    QTest::newRow("1e308") << QStringLiteral("1e308") << 0.0 << false;
    QTest::newRow("negative zero") << QStringLiteral("-0") << -0.0 << true;
    QTest::newRow("NaN") << QStringLiteral("NaN") << 0.0 << false;
    // Thousands separators are not understood, so 1.500,50 and 1 500 are both unreadable.
    QTest::newRow("thousands point") << QStringLiteral("1.500,50") << 0.0 << false;
    QTest::newRow("thousands blank") << QStringLiteral("1 500") << 0.0 << false;
    QTest::newRow("empty") << QString() << 0.0 << false;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0 << false;
}

void PayCalculationTest::readBaseTakesCommaAsPoint()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, readable);
    QCOMPARE(exactly(readBase(text)), exactly(value));
    // An empty text counts as unreadable, so a blank base gives no value even though readBase
    // returns 0 for it.
    QCOMPARE(tryReadBase(text).has_value(), readable);
    // value_or(0) lets the unreadable rows match their expected 0.
    QCOMPARE(exactly(tryReadBase(text).value_or(0)), exactly(value));
}

void PayCalculationTest::parseValueAppliesRate_data()
{
    QTest::addColumn<QString>("taux");
    QTest::addColumn<double>("amount");
    // Whether a setting may hold it as a rate: an empty text is no rate, and a rate read as 0 for
    // want of a number is none either; an amount beyond the largest one is the product's business.
    QTest::addColumn<bool>("readable");

    // parseValue scales the base of 5000 by the rate. Empty means the base unchanged, a number
    // multiplies, and a number followed by one % multiplies by that number over 100.
    QTest::newRow("empty gives the base") << QString() << 5000.0 << false;
    QTest::newRow("blanks give the base") << QStringLiteral("  ") << 5000.0 << false;
    QTest::newRow("multiplier 1") << QStringLiteral("1") << 5000.0 << true;
    QTest::newRow("multiplier 0.5") << QStringLiteral("0.5") << 2500.0 << true;
    QTest::newRow("percent") << QStringLiteral("10%") << 500.0 << true;
    // Blanks may stand around the number and around the % sign.
    QTest::newRow("percent with blanks") << QStringLiteral(" 10 % ") << 500.0 << true;
    QTest::newRow("CNAS rate") << QStringLiteral("9%") << 450.0 << true;
    QTest::newRow("negative percent") << QStringLiteral("-10%") << -500.0 << true;
    // The part before % is read as readNumber reads, so 1e1% is 10% and Arabic-Indic digits work.
    QTest::newRow("percent with exponent") << QStringLiteral("1e1%") << 500.0 << true;
    QTest::newRow("Arabic-Indic percent") << QStringLiteral("٩%") << 450.0 << true;
    QTest::newRow("Eastern Arabic-Indic multiplier") << QStringLiteral(" ۰.۵ ") << 2500.0 << true;
    // Unlike readBase, a rate takes no comma, and an unreadable rate gives 0, not the base.
    QTest::newRow("comma percent") << QStringLiteral("10,5%") << 0.0 << false;
    QTest::newRow("comma multiplier") << QStringLiteral("0,5") << 0.0 << false;
    QTest::newRow("sign alone") << QStringLiteral("%") << 0.0 << false;
    // Only one trailing % is allowed: a % alone, doubled or placed first is unreadable.
    QTest::newRow("two signs") << QStringLiteral("10%%") << 0.0 << false;
    QTest::newRow("sign first") << QStringLiteral("%10") << 0.0 << false;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0 << false;
    // 2e8 times 5000 is exactly 1e12, the largest amount, so it is kept.
    QTest::newRow("multiplier up to the largest amount") << QStringLiteral("2e8") << 1e12 << true;
    // 1e9 times 5000 is 5e12, over the limit, so the product is 0 though the rate stays readable.
    // -3e10% of 5000 is -1.5e12 and is treated the same way.
    QTest::newRow("multiplier beyond the largest amount") << QStringLiteral("1e9") << 0.0 << true;
    QTest::newRow("percent beyond the largest amount") << QStringLiteral("-3e10%") << 0.0 << true;
}

void PayCalculationTest::parseValueAppliesRate()
{
    QFETCH(QString, taux);
    QFETCH(double, amount);
    QFETCH(bool, readable);
    QCOMPARE(exactly(parseValue(taux, 5000)), exactly(amount));
    // isReadableRate judges only the rate text, never the product.
    QCOMPARE(isReadableRate(taux), readable);
}

void PayCalculationTest::totalsAndCnasBase_data()
{
    QTest::addColumn<Elements>("elements");
    QTest::addColumn<double>("totalGains");
    QTest::addColumn<double>("totalDeductions");
    QTest::addColumn<double>("netBeforeIrg");
    QTest::addColumn<double>("cnasBase");

    const QString s30000 = QStringLiteral("30000");
    const QString filled = QStringLiteral("30000.00");

    // An empty list gives all zeros.
    QTest::newRow("empty list") << Elements() << 0.0 << 0.0 << 0.0 << 0.0;
    // A 30000 salary with CNAS at 9% of 30000 gives gains 30000, deductions 2700 and net 27300.
    // The CNAS base is the sum of the gains listed before the CNAS element.
    QTest::newRow("default list, CNAS base filled")
        << Elements {salaireBase(s30000), cnas(filled)} << 30000.0 << 2700.0 << 27300.0 << 30000.0;
    // An empty CNAS base deducts nothing, yet cnasBase still reports 30000.
    QTest::newRow("default list, CNAS base empty")
        << Elements {salaireBase(s30000), cnas(QString())} << 30000.0 << 0.0 << 30000.0 << 30000.0;
    // The base salary's amount is its base alone, and its rate is never applied.
    QTest::newRow("base salary ignores its rate") << Elements {salaireBase(s30000, QStringLiteral("50%")), cnas(filled)}
                                                  << 30000.0 << 2700.0 << 27300.0 << 30000.0;
    // 5000 at 10% adds 500 to both gains and the CNAS base. The deduction still comes from the
    // CNAS element's own base text of 30000.00, not from cnasBase.
    QTest::newRow("ordinary before CNAS counts its amount")
        << Elements {salaireBase(s30000), ordinary(QStringLiteral("5000"), QStringLiteral("10%")), cnas(filled)}
        << 30500.0 << 2700.0 << 27800.0 << 30500.0;
    QTest::newRow("ordinary after CNAS is a gain outside the CNAS base")
        << Elements {salaireBase(s30000), cnas(filled), ordinary(QStringLiteral("2000"))} << 32000.0 << 2700.0
        << 29300.0 << 30000.0;
    // A negative amount is not moved to deductions; it lowers both gains and the CNAS base.
    QTest::newRow("negative ordinary stays a gain")
        << Elements {salaireBase(s30000), ordinary(QStringLiteral("-1000")), cnas(filled)} << 29000.0 << 2700.0
        << 26300.0 << 29000.0;
    // 1000.005 is held just below, 90.00045 is 9% of it: totals round, the CNAS base does not.
    QTest::newRow("totals rounded, CNAS base not")
        << Elements {salaireBase(QStringLiteral("1000,005")), cnas(QStringLiteral("1000,005"))} << 1000.0 << 90.0
        << 910.0 << 1000.005;
    // The two 0.125 amounts are summed before rounding, giving 0.25; rounding each first would
    // give 0.13 twice, or 0.26.
    QTest::newRow("sums rounded once") << Elements {ordinary(QStringLiteral("0.125")),
                                                    ordinary(QStringLiteral("0.125"))}
                                       << 0.25 << 0.0 << 0.25 << 0.25;
    // A rate of 2 on 1000 gives 2000. With no CNAS element nothing is deducted, and every gain is
    // in the CNAS base.
    QTest::newRow("without CNAS element every element counts")
        << Elements {salaireBase(s30000), ordinary(QStringLiteral("1000"), QStringLiteral("2"))} << 32000.0 << 0.0
        << 32000.0 << 32000.0;
    // With CNAS first, no gain precedes it, so the CNAS base is 0 while the deduction still uses
    // the CNAS element's base text.
    QTest::newRow("CNAS first") << Elements {cnas(filled), salaireBase(s30000)} << 30000.0 << 2700.0 << 27300.0 << 0.0;
    // -0 amounts come out as 0.0 in every total and in the CNAS base.
    QTest::newRow("negative zero counts as 0")
        << Elements {salaireBase(QStringLiteral("-0")), cnas(QStringLiteral("-0"))} << 0.0 << 0.0 << 0.0 << 0.0;
    // 9% of 1e308 would overflow on the way (1e308 * 9) to an infinite deduction: 1e308 reads as 0.
    QTest::newRow("1e308 counts as 0") << Elements {salaireBase(QStringLiteral("1e308")), cnas(QStringLiteral("1e308"))}
                                       << 0.0 << 0.0 << 0.0 << 0.0;
    // Every base is 1e12, but the last product of 1e24 is over the limit and counts as 0. Gains
    // are therefore 1e12 - 1e12 = 0, the deduction is 9e10 and the net is -9e10. The CNAS base of
    // the two gains before CNAS is 0.
    QTest::newRow("largest amounts") << Elements {salaireBase(QStringLiteral("1e12")),
                                                  ordinary(QStringLiteral("1e12"), QStringLiteral("-1")),
                                                  cnas(QStringLiteral("1e12")),
                                                  ordinary(QStringLiteral("1e12"), QStringLiteral("1e12"))}
                                     << 0.0 << 9e10 << -9e10 << 0.0;
    // Unreadable base texts give 0 amounts rather than an error.
    QTest::newRow("unreadable texts count as 0")
        << Elements {salaireBase(QStringLiteral("abc")), ordinary(QStringLiteral("1 500")), cnas(QStringLiteral("x"))}
        << 0.0 << 0.0 << 0.0 << 0.0;
}

void PayCalculationTest::totalsAndCnasBase()
{
    QFETCH(Elements, elements);
    QFETCH(double, totalGains);
    QFETCH(double, totalDeductions);
    QFETCH(double, netBeforeIrg);
    QFETCH(double, cnasBase);

    // calculateTotals yields rounded totals. cnasBase is a free function called with :: because
    // the QFETCH variable of that name hides it.
    const PayTotals totals = calculateTotals(elements);
    QCOMPARE(exactly(totals.totalGains), exactly(totalGains));
    QCOMPARE(exactly(totals.totalDeductions), exactly(totalDeductions));
    QCOMPARE(exactly(totals.netBeforeIrg), exactly(netBeforeIrg));
    QCOMPARE(exactly(::cnasBase(elements)), exactly(cnasBase));
}

void PayCalculationTest::documentSumsStayUnrounded()
{
    const GainDeduction sum = sumGainsAndDeductions(
        {salaireBase(QStringLiteral("0.125")), cnas(QStringLiteral("1")), ordinary(QStringLiteral("0.001"))});
    // sumGainsAndDeductions keeps unrounded sums, so 0.125 + 0.001 stays as added, and the CNAS
    // deduction, 9% of 1, matches the double 0.09.
    QCOMPARE(exactly(sum.gain), exactly(0.125 + 0.001));
    QCOMPARE(exactly(sum.deduction), exactly(0.09));
}

// The worked payslips: the default list with the base salary typed and the CNAS base as given,
// totalled, then taxed on its net before IRG.
void PayCalculationTest::payslipFromBaseSalary_data()
{
    // Amounts shown through formatAmount are text columns, while grossTax and abatement are
    // compared as doubles.
    QTest::addColumn<QString>("baseSalary");
    QTest::addColumn<QString>("cnasBase");
    QTest::addColumn<QString>("totalGains");
    QTest::addColumn<QString>("totalDeductions");
    QTest::addColumn<QString>("netBeforeIrg");
    QTest::addColumn<double>("grossTax");
    QTest::addColumn<double>("abatement");
    QTest::addColumn<QString>("irg");
    QTest::addColumn<QString>("netPay");

    const QString empty;
    // A typed 30000 leaves a net of 27300, taxed 1679 less an abatement of 671.6. That gives an
    // IRG of 1007.40 and a net pay of 26292.60.
    QTest::newRow("30000, CNAS base filled") << QStringLiteral("30000") << QStringLiteral("30000.00") << "30000.00"
                                             << "2700.00"
                                             << "27300.00" << 1679.0 << 671.6 << "1007.40"
                                             << "26292.60";
    // The same payslip with the salary and CNAS base in other digit scripts, the Eastern one with
    // a comma, gives identical figures.
    QTest::newRow("30000 in Arabic-Indic digits") << QStringLiteral("٣٠٠٠٠") << QStringLiteral("٣٠٠٠٠.٠٠") << "30000.00"
                                                  << "2700.00"
                                                  << "27300.00" << 1679.0 << 671.6 << "1007.40"
                                                  << "26292.60";
    QTest::newRow("30000 in Eastern Arabic-Indic digits")
        << QStringLiteral("۳۰۰۰۰") << QStringLiteral("۳۰۰۰۰,۰۰") << "30000.00"
        << "2700.00"
        << "27300.00" << 1679.0 << 671.6 << "1007.40"
        << "26292.60";
    // A net of exactly 20000 pays no IRG under the original scheme, while 0.5 more is already
    // taxed.
    QTest::newRow("net 20000, bound of the free bracket") << QStringLiteral("20000") << empty << "20000.00"
                                                          << "0.00"
                                                          << "20000.00" << 0.0 << 0.0 << "0.00"
                                                          << "20000.00";
    // Gross 0.115 less 0.046 leaves an IRG of 0.069, shown as 0.07, and a net pay of 20000.431,
    // shown as 20000.43.
    QTest::newRow("net just above 20000") << QStringLiteral("20000.5") << empty << "20000.50"
                                          << "0.00"
                                          << "20000.50" << 0.115 << 0.046 << "0.07"
                                          << "20000.43";
    QTest::newRow("net 30000") << QStringLiteral("30000") << empty << "30000.00"
                               << "0.00"
                               << "30000.00" << 2300.0 << 920.0 << "1380.00"
                               << "28620.00";
    // From a net of 40000 the abatement stays at 1500 while the gross tax keeps growing.
    QTest::newRow("net 40000, abatement capped") << QStringLiteral("40000") << empty << "40000.00"
                                                 << "0.00"
                                                 << "40000.00" << 4600.0 << 1500.0 << "3100.00"
                                                 << "36900.00";
    QTest::newRow("net 80000") << QStringLiteral("80000") << empty << "80000.00"
                               << "0.00"
                               << "80000.00" << 15400.0 << 1500.0 << "13900.00"
                               << "66100.00";
    QTest::newRow("net 100000") << QStringLiteral("100000") << empty << "100000.00"
                                << "0.00"
                                << "100000.00" << 21400.0 << 1500.0 << "19900.00"
                                << "80100.00";
    QTest::newRow("net 160000") << QStringLiteral("160000") << empty << "160000.00"
                                << "0.00"
                                << "160000.00" << 39400.0 << 1500.0 << "37900.00"
                                << "122100.00";
    QTest::newRow("net 320000") << QStringLiteral("320000") << empty << "320000.00"
                                << "0.00"
                                << "320000.00" << 92200.0 << 1500.0 << "90700.00"
                                << "229300.00";
    QTest::newRow("net 500000") << QStringLiteral("500000") << empty << "500000.00"
                                << "0.00"
                                << "500000.00" << 155200.0 << 1500.0 << "153700.00"
                                << "346300.00";
    // A zero net gives zero tax.
    QTest::newRow("net 0") << QStringLiteral("0.00") << empty << "0.00"
                           << "0.00"
                           << "0.00" << 0.0 << 0.0 << "0.00"
                           << "0.00";
    // A 20000 CNAS base deducts 1800 from a 1000 salary, making the net negative. No IRG is
    // charged, and the net pay stays negative.
    QTest::newRow("negative net") << QStringLiteral("1000") << QStringLiteral("20000") << "1000.00"
                                  << "1800.00"
                                  << "-800.00" << 0.0 << 0.0 << "0.00"
                                  << "-800.00";
}

void PayCalculationTest::payslipFromBaseSalary()
{
    QFETCH(QString, baseSalary);
    QFETCH(QString, cnasBase);
    QFETCH(QString, totalGains);
    QFETCH(QString, totalDeductions);
    QFETCH(QString, netBeforeIrg);
    QFETCH(double, grossTax);
    QFETCH(double, abatement);
    QFETCH(QString, irg);
    QFETCH(QString, netPay);

    Elements elements = defaultElements(baseSalary);
    // Element 1 is the CNAS element of the default list, and its base is set as given, which is
    // empty in most rows.
    elements[1].base = cnasBase;
    const PayTotals totals = calculateTotals(elements);
    QCOMPARE(formatAmount(totals.totalGains), totalGains);
    QCOMPARE(formatAmount(totals.totalDeductions), totalDeductions);
    QCOMPARE(formatAmount(totals.netBeforeIrg), netBeforeIrg);

    // Every payslip row uses the original scheme and the ordinary regime.
    const IncomeTax tax = incomeTax(totals.netBeforeIrg, IrgScheme::Original, IrgRegime::Ordinary);
    // grossTax and abatement go through QCOMPARE's fuzzy double match, unlike the text comparisons
    // around them.
    QCOMPARE(tax.grossTax, grossTax);
    QCOMPARE(tax.abatement, abatement);
    QCOMPARE(formatAmount(tax.irg), irg);
    // round2 of the IRG must be the very double that the displayed IRG text reads back as.
    QCOMPARE(exactly(round2(tax.irg)), exactly(readNumber(irg)));
    QCOMPARE(formatAmount(tax.netPay), netPay);
}

// The net before IRG taxed under each scheme, for an ordinary and for a special worker.
void PayCalculationTest::incomeTaxUnderEachScheme_data()
{
    QTest::addColumn<double>("netBeforeIrg");
    QTest::addColumn<IrgScheme>("scheme");
    QTest::addColumn<QString>("ordinary");
    QTest::addColumn<QString>("special");

    const IrgScheme law = IrgScheme::FinanceLaw2022;
    const IrgScheme original = IrgScheme::Original;
    // The law's worked figures.
    QTest::newRow("law, 27300") << 27300.0 << law << "0.00" << "0.00";
    QTest::newRow("law, 30000") << 30000.0 << law << "0.00" << "0.00";
    // Under the law scheme the two regimes part: a special worker pays less at 32000 and 40000,
    // but the same at 100000.
    QTest::newRow("law, 32000") << 32000.0 << law << "957.85" << "543.92";
    QTest::newRow("law, 40000") << 40000.0 << law << "3100.00" << "2745.42";
    QTest::newRow("law, 100000") << 100000.0 << law << "19900.00" << "19900.00";
    // Just above the exemption the smoothing starts from almost nothing, never below 0.
    QTest::newRow("law, 30000.01") << 30000.01 << law << "1.54" << "1.17";
    // Each smoothing meets the plain scale at its bound, which the plain scale takes.
    QTest::newRow("law, just below 35000") << 34999.99 << law << "2069.96" << "1175.09";
    QTest::newRow("law, 35000") << 35000.0 << law << "2070.00" << "1175.10";
    QTest::newRow("law, just below 42500") << 42499.99 << law << "3775.00" << "3774.52";
    // At 42500 both regimes give 3775.00.
    QTest::newRow("law, 42500") << 42500.0 << law << "3775.00" << "3775.00";
    // A zero or negative net is never taxed under either scheme.
    QTest::newRow("law, 0") << 0.0 << law << "0.00" << "0.00";
    QTest::newRow("law, negative") << -800.0 << law << "0.00" << "0.00";
    // The original arithmetic taxes from 20000 and knows no regime.
    QTest::newRow("original, 27300") << 27300.0 << original << "1007.40" << "1007.40";
    QTest::newRow("original, 32000") << 32000.0 << original << "1656.00" << "1656.00";
    // At 40000 both schemes give 3100.00 for an ordinary worker.
    QTest::newRow("original, 40000") << 40000.0 << original << "3100.00" << "3100.00";
    QTest::newRow("original, 0") << 0.0 << original << "0.00" << "0.00";
    QTest::newRow("original, negative") << -800.0 << original << "0.00" << "0.00";
}

void PayCalculationTest::incomeTaxUnderEachScheme()
{
    QFETCH(double, netBeforeIrg);
    QFETCH(IrgScheme, scheme);
    QFETCH(QString, ordinary);
    QFETCH(QString, special);

    // Each row is checked under both regimes, the ordinary expectation first.
    for (const auto &[regime, expected] : {std::pair {IrgRegime::Ordinary, ordinary}, std::pair {IrgRegime::Special, special}}) {
        const IncomeTax tax = incomeTax(netBeforeIrg, scheme, regime);
        QCOMPARE(formatAmount(tax.irg), expected);
        // The IRG is never negative, and the net pay is exactly the net before IRG minus the
        // unrounded IRG.
        QVERIFY(tax.irg >= 0);
        QCOMPARE(exactly(tax.netPay), exactly(netBeforeIrg - tax.irg));
    }
}

QTEST_APPLESS_MAIN(PayCalculationTest)
#include "pay_calculation_test.moc"
