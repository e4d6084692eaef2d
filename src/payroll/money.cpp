#include "payroll/money.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// Room for any double written in fixed notation with every digit of its exact value: at most
// 309 integer digits, and 1074 fraction digits for the smallest subnormal.
constexpr int exactFractionDigits = 1074;
using Buffer = std::array<char, 1400>;

std::string_view fixedText(Buffer &buffer, double value)
{
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return {buffer.data(), result.ptr};
}

std::string_view exactText(Buffer &buffer, double value)
{
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      exactFractionDigits);
    return {buffer.data(), result.ptr};
}

// Adds one to the last digit of a string of decimal digits.
void incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

const QString dinarSuffix = QStringLiteral(" DA");

} // namespace

QString formatAmount(double amount)
{
    Buffer buffer;
    if (!std::isfinite(amount))
        return QString::fromLatin1(fixedText(buffer, amount));

    // Round the exact decimal expansion by hand: it has every digit, so the third decimal alone
    // tells whether the rest is at least half a cent, and a tie goes up in magnitude.
    std::string_view exact = exactText(buffer, amount);
    const bool negative = exact.front() == '-';
    if (negative)
        exact.remove_prefix(1);
    const auto point = exact.find('.');
    std::string cents(exact.substr(0, point));
    cents += exact.substr(point + 1, 2);
    if (exact[point + 3] >= '5')
        incrementDigits(cents);

    const bool zero = cents.find_first_not_of('0') == std::string::npos;
    std::string text = (negative && !zero) ? "-" : "";
    text += std::string_view(cents).substr(0, cents.size() - 2);
    text += '.';
    text += std::string_view(cents).substr(cents.size() - 2);
    return QString::fromLatin1(text);
}

QString formatAmountDecimalComma(double amount)
{
    return formatAmount(amount).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString formatAmountDA(double amount)
{
    return formatAmount(amount) + dinarSuffix;
}

double round2(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    const QByteArray text = formatAmount(amount).toLatin1();
    double rounded = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), rounded);
    return rounded;
}

QString formatStoredAmount(double amount)
{
    Buffer buffer;
    QString text = QString::fromLatin1(fixedText(buffer, amount));
    if (std::isfinite(amount) && !text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

QString formatStoredAmountDA(double amount)
{
    return formatStoredAmount(amount) + dinarSuffix;
}

QString formatQuantity(double quantity)
{
    QString text = formatStoredAmount(quantity);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}
