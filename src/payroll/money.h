#pragma once

#include <QString>

// Amounts of money are Algerian dinars held as doubles. This is the one place where they are
// rounded and written as text.

// The amount with exactly two decimals, a '.' separator, no grouping and a leading '-' when it is
// negative: the two-decimal number nearest to the exact binary value of the double, an exact tie
// going away from zero (0.125 -> "0.13", -0.125 -> "-0.13"; 1.005 -> "1.00" because the double
// lies just below 1.005). An amount that rounds to zero is "0.00", never "-0.00". Infinity and
// not-a-number are written "inf", "-inf" and "nan".
QString formatAmount(double amount);

// formatAmount with a ',' in place of the '.', as a French-locale spreadsheet reads a number
// ("1234,50").
QString formatAmountDecimalComma(double amount);

// formatAmount followed by " DA", as the payroll screens and the payslip show amounts.
QString formatAmountDA(double amount);

// The amount rounded to two decimals: formatAmount's text read back as a double. Infinity and
// not-a-number are returned unchanged.
double round2(double amount);

// A stored amount as the archive shows it: the shortest decimal text that reads back to the same
// double, never in exponent form, with at least one digit after the point (45000 -> "45000.0",
// 27300.5 -> "27300.5").
QString formatStoredAmount(double amount);

// formatStoredAmount followed by " DA", as the archive shows stored amounts.
QString formatStoredAmountDA(double amount);

// A quantity as a label writes it (days, hours, a percentage): the shortest decimal text that reads
// back to the same double, without a trailing ".0" (2 -> "2", 1.5 -> "1.5", 10.5 -> "10.5").
QString formatQuantity(double quantity);
