#include "payroll/pay_calculation.h"

#include "payroll/money.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

QString withAsciiDigits(QString text)
{
    for (QChar &c : text) {
        const char16_t code = c.unicode();
        if (code >= 0x0660 && code <= 0x0669)
            c = QChar(u'0' + (code - 0x0660));
        else if (code >= 0x06F0 && code <= 0x06F9)
            c = QChar(u'0' + (code - 0x06F0));
    }
    return text;
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips a run of ASCII digits from position; returns how many there were.
qsizetype skipDigits(const QByteArray &text, qsizetype &position)
{
    const qsizetype start = position;
    while (position < text.size() && isDigit(text[position]))
        ++position;
    return position - start;
}

// Whether the whole text is a decimal number: [+-] digits [. [digits]] | [+-] . digits, then an
// optional exponent [eE] [+-] digits.
bool isDecimalNumber(const QByteArray &text)
{
    qsizetype position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        ++position;
    qsizetype mantissaDigits = skipDigits(text, position);
    if (position < text.size() && text[position] == '.') {
        ++position;
        mantissaDigits += skipDigits(text, position);
    }
    if (mantissaDigits == 0)
        return false;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-'))
            ++position;
        if (skipDigits(text, position) == 0)
            return false;
    }
    return position == text.size();
}

struct TaxBracket {
    double upperBound; // included in the bracket
    double lowerBound;
    double rate;
    double taxOnLowerBound;
};

// A thousand billion dinars: far above any pay, and far below where a double stops holding every
// cent (about 9e13). A number or an amount beyond it reads as unreadable text does, so that no
// total grows to infinity.
constexpr double largestAmount = 1e12;

double withinLargestAmount(double value)
{
    return std::abs(value) <= largestAmount ? value : 0;
}

constexpr double taxFreeUpTo = 20000;
constexpr std::array<TaxBracket, 5> taxBrackets {{
    {40000, 20000, 0.23, 0},
    {80000, 40000, 0.27, 4600},
    {160000, 80000, 0.30, 15400},
    {320000, 160000, 0.33, 39400},
    {std::numeric_limits<double>::infinity(), 320000, 0.35, 92200},
}};
constexpr double abatementRate = 0.4;
constexpr double abatementCeiling = 1500;

// Loi de finances 2022, art. 104 CIDTA.
constexpr double lawTaxFreeUpTo = 30000;
constexpr double lawAbatementFloor = 1000;
// Above the exemption, the tax is smoothed up to a bound: IRG1 * factor - offset. Each formula
// meets the plain scale at its bound (2069.96 against 2070 at 35000, 3774.52 against 3775 at 42500).
struct Smoothing {
    double below;
    double factor;
    double offset;
};
constexpr Smoothing ordinarySmoothing {35000, 137.0 / 51, 27925.0 / 8};
constexpr Smoothing specialSmoothing {42500, 93.0 / 61, 81213.0 / 41};

double grossTax(double b)
{
    if (b <= taxFreeUpTo)
        return 0;
    for (const TaxBracket &bracket : taxBrackets) {
        if (b <= bracket.upperBound)
            return (b - bracket.lowerBound) * bracket.rate + bracket.taxOnLowerBound;
    }
    return 0; // only a not-a-number net gets here
}

enum class ElementKind { SalaireBase, Cnas, Ordinary };

// The one place that decides how the two flags combine.
ElementKind kindOf(const ElementSalaire &element)
{
    if (element.isSalaireBase)
        return ElementKind::SalaireBase;
    return element.isCnas ? ElementKind::Cnas : ElementKind::Ordinary;
}

// The number the text holds by the decimal rule, or nullopt when it holds none (or one beyond the
// largest amount).
std::optional<double> numberIn(const QString &text)
{
    // std::from_chars reads the C locale's form whatever the process locale is; a leading '+' is
    // ours to skip. Characters outside Latin-1 become '?', which no number holds.
    QByteArray latin = withAsciiDigits(text.trimmed()).toLatin1();
    if (!isDecimalNumber(latin))
        return std::nullopt;
    if (latin.startsWith('+'))
        latin.remove(0, 1);
    double value = 0;
    const auto result = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (result.ec != std::errc() || std::abs(value) > largestAmount)
        return std::nullopt;
    return value;
}

} // namespace

double readNumber(const QString &text)
{
    return numberIn(text).value_or(0);
}

std::optional<double> tryReadBase(const QString &baseText)
{
    QString text = baseText;
    return numberIn(text.replace(u',', u'.'));
}

double readBase(const QString &baseText)
{
    return tryReadBase(baseText).value_or(0);
}

double parseValue(const QString &tauxText, double base)
{
    const QString rate = tauxText.trimmed();
    if (rate.isEmpty())
        return base;
    if (rate.endsWith(u'%'))
        return withinLargestAmount(base * readNumber(rate.chopped(1)) / 100);
    return withinLargestAmount(base * readNumber(rate));
}

bool isReadableRate(const QString &tauxText)
{
    const QString rate = tauxText.trimmed();
    return !rate.isEmpty() && numberIn(rate.endsWith(u'%') ? rate.chopped(1) : rate).has_value();
}

double elementAmount(const ElementSalaire &element)
{
    return parseValue(element.taux, readBase(element.base));
}

GainDeduction gainAndDeduction(const ElementSalaire &element)
{
    switch (kindOf(element)) {
    case ElementKind::SalaireBase:
        return {readBase(element.base), 0};
    case ElementKind::Cnas:
        return {0, elementAmount(element)};
    case ElementKind::Ordinary:
        break;
    }
    return {elementAmount(element), 0};
}

GainDeduction sumGainsAndDeductions(const QList<ElementSalaire> &elements)
{
    GainDeduction sum;
    for (const ElementSalaire &element : elements) {
        const GainDeduction part = gainAndDeduction(element);
        sum.gain += part.gain;
        sum.deduction += part.deduction;
    }
    return sum;
}

PayTotals calculateTotals(const QList<ElementSalaire> &elements)
{
    const GainDeduction sum = sumGainsAndDeductions(elements);
    PayTotals totals;
    totals.totalGains = round2(sum.gain);
    totals.totalDeductions = round2(sum.deduction);
    totals.netBeforeIrg = round2(totals.totalGains - totals.totalDeductions);
    return totals;
}

double cnasBase(const QList<ElementSalaire> &elements)
{
    double base = 0;
    for (const ElementSalaire &element : elements) {
        if (kindOf(element) == ElementKind::Cnas)
            break;
        base += gainAndDeduction(element).gain;
    }
    return base;
}

QString filledCnasBase(const QList<ElementSalaire> &elements, qsizetype cnasIndex)
{
    const double base = cnasBase(elements.first(cnasIndex));
    return base > 0 ? formatAmount(base) : QString();
}

IrgRegime irgRegimeOf(const QString &stored)
{
    return stored == specialIrgRegimeText ? IrgRegime::Special : IrgRegime::Ordinary;
}

IncomeTax incomeTax(double netBeforeIrg, IrgScheme scheme, IrgRegime regime)
{
    IncomeTax tax;
    tax.grossTax = grossTax(netBeforeIrg);
    tax.abatement = std::min(abatementRate * tax.grossTax, abatementCeiling);
    if (scheme == IrgScheme::Original) {
        tax.irg = tax.grossTax - tax.abatement;
    } else if (netBeforeIrg > lawTaxFreeUpTo) {
        tax.abatement = std::max(tax.abatement, lawAbatementFloor);
        const double plain = std::max(0.0, tax.grossTax - tax.abatement);
        const Smoothing &smoothing = regime == IrgRegime::Special ? specialSmoothing : ordinarySmoothing;
        const double smoothed
            = netBeforeIrg < smoothing.below ? plain * smoothing.factor - smoothing.offset : plain;
        tax.irg = std::max(0.0, smoothed);
    }
    tax.netPay = netBeforeIrg - tax.irg;
    return tax;
}
