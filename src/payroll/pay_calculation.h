#pragma once

#include "payroll/element_salaire.h"

#include <QList>
#include <QString>

#include <optional>

// The arithmetic of a payslip, read from the element texts as the user typed them. Nothing here
// fails: an empty or unreadable text counts as described for each reading. Results are unrounded
// unless said otherwise; rounding is round2 (money.h).

// The text with every Arabic-Indic (U+0660..U+0669) and Eastern Arabic-Indic (U+06F0..U+06F9) digit
// replaced by the ASCII digit of the same value: an Arabic keyboard types those.
QString withAsciiDigits(QString text);

// Reads a number by the decimal rule: optional sign, digits with an optional point and fraction
// ("5.", ".5" and "5.5" all read), optional exponent ("1e3", "2.5E-2"); blanks around it are
// ignored. A digit is an ASCII digit, an Arabic-Indic digit (U+0660..U+0669, "١٢٣٤") or an Eastern
// Arabic-Indic digit (U+06F0..U+06F9, "۱۲۳۴"), each read as the ASCII digit of the same value. An
// empty or unreadable text, the words for infinity and not-a-number, and a number beyond a thousand
// billion (|x| > 1e12, "1e308" among them) all count as 0: no reading, and so no total, is ever
// infinite or not a number.
double readNumber(const QString &text);

// Reads the base of an element: every ',' becomes '.', then the decimal rule. "1500,50" reads as
// 1500.5; "1.500,50" and "1 500" are unreadable and read as 0.
double readBase(const QString &baseText);

// The base as readBase reads it, or nullopt when the text holds no number by the decimal rule (an
// empty text, letters, a thousands separator, a number beyond a thousand billion): what a screen
// shows as unreadable. readBase counts such a text as 0.
std::optional<double> tryReadBase(const QString &baseText);

// The amount of an element from its rate text and its base. The rate is trimmed; empty gives the
// base itself; ending in '%' gives base * p / 100, p being the text before the '%' read by the
// decimal rule (blanks between number and sign are allowed); otherwise base * m, m being the whole
// text read by the decimal rule. The rate knows no comma rule: "9,5%" reads as 0. An amount beyond a
// thousand billion (|amount| > 1e12) counts as 0, as an unreadable rate does.
double parseValue(const QString &tauxText, double base);

// Whether a rate text, as a setting holds it, is one that parseValue reads: a number by the decimal
// rule, alone or followed by '%'. An empty text is not a rate (parseValue takes it as the base
// itself), and neither is one parseValue would read as 0 for want of a number ("9,5%", "abc%").
bool isReadableRate(const QString &tauxText);

// The amount of an element: parseValue of its rate on its base as read.
double elementAmount(const ElementSalaire &element);

struct GainDeduction {
    double gain = 0;
    double deduction = 0;
};

// What one element adds to the gains and to the deductions:
// - the base-salary element gains its base as read (its rate is never consulted);
// - the CNAS element deducts its amount;
// - any other element gains its amount, a negative amount being a negative gain.
// An element flagged both ways counts as the base-salary element.
GainDeduction gainAndDeduction(const ElementSalaire &element);

// The plain sums of the gains and of the deductions of all elements, unrounded (the payslip
// document prints these).
GainDeduction sumGainsAndDeductions(const QList<ElementSalaire> &elements);

struct PayTotals {
    double totalGains = 0; // round2 of the sum of the gains
    double totalDeductions = 0; // round2 of the sum of the deductions
    double netBeforeIrg = 0; // round2(totalGains - totalDeductions): the base of the income tax
};

// The totals of a payslip; an empty list gives zeros.
PayTotals calculateTotals(const QList<ElementSalaire> &elements);

// The contribution base of the social-security deduction: the elements standing before the first
// CNAS element, the base-salary element counting its base as read and every other element its
// amount; the CNAS element and everything after it are left out. Unrounded. A list without a CNAS
// element has nothing after which to stop, so all its elements count.
double cnasBase(const QList<ElementSalaire> &elements);

// The text the base of the CNAS element at `cnasIndex` is filled with: the CNAS base of the elements
// above it with two decimals, or an empty text when that base is 0 or less (no base to contribute
// on, and none kept from an earlier salary).
QString filledCnasBase(const QList<ElementSalaire> &elements, qsizetype cnasIndex);

// How the income tax is worked out; the settings page chooses it for the whole file.
enum class IrgScheme {
    // The scale and its abatement with no exemption: the program's first arithmetic, the default.
    Original,
    // Loi de finances 2022 (art. 104 CIDTA): no tax up to 30000, an abatement of at least 1000, and
    // a smoothing just above the exemption.
    FinanceLaw2022,
};

// The worker's regime, which matters under the law's arithmetic only: a disabled or retired worker
// (Special) is smoothed up to 42500 instead of 35000.
enum class IrgRegime { Ordinary, Special };

// The text employees.irg_regime holds for the special regime; NULL, or any other text, is the
// ordinary regime.
inline const QString specialIrgRegimeText = QStringLiteral("special");
IrgRegime irgRegimeOf(const QString &stored);

struct IncomeTax {
    double grossTax = 0; // by bracket, each bracket including its upper bound
    // 0.4 * grossTax, at most 1500; under the law at least 1000, under the original arithmetic
    // with no lower limit.
    double abatement = 0;
    double irg = 0; // unrounded, never below 0
    double netPay = 0; // netBeforeIrg - irg, unrounded
};

// The income tax (IRG) on the net before IRG, and the net pay: the one computation of the tax in
// the program, for every scheme and regime.
// - Original: grossTax - abatement; a net of 20000 or less, zero and negative nets included, bears
//   no tax. The regime is not consulted.
// - FinanceLaw2022: no tax on a net of 30000 or less; otherwise IRG1 = max(0, grossTax - abatement),
//   then for an ordinary worker with a net below 35000 IRG1 * 137/51 - 27925/8, for a special one
//   with a net below 42500 IRG1 * 93/61 - 81213/41 (one smoothing or the other, never both), and
//   IRG1 itself above those bounds; never below 0.
IncomeTax incomeTax(double netBeforeIrg, IrgScheme scheme, IrgRegime regime);
