/*
 * Spells a dinar amount in French. frenchAmountInWords rounds the amount and splits it into whole
 * dinars and centimes. wholeNumber cuts the dinars into groups of thousands, and each group goes
 * through belowThousand and belowHundred, whose plural flag decides whether a final "cent" or
 * "quatre-vingt" takes an s.
 */
#include "payroll/amount_in_words.h"

#include "payroll/money.h"

#include <QStringList>

#include <cmath>

namespace {

constexpr double largestAmount = 999999999999.99;

const char *const belowSeventeen[] = {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit",
                                      "neuf", "dix", "onze", "douze", "treize", "quatorze", "quinze", "seize"};
// The tens from 20 to 60; 70 and 90 are said on 60 and 80.
const char *const tensWords[] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};

QString word(const char *text)
{
    return QString::fromUtf8(text);
}

// 0 < n < 100. plural: whether "quatre-vingts" takes its plural when it ends n.
QString belowHundred(int n, bool plural)
{
    if (n < 17)
        return word(belowSeventeen[n]);
    if (n < 20)
        return QStringLiteral("dix-") + word(belowSeventeen[n - 10]);
    int tens = n / 10;
    int units = n % 10;
    // Example: 71 becomes tens 6 and units 11, giving "soixante et onze"; 91 becomes tens 8 and
    // units 11, giving "quatre-vingt-onze", since "et" never follows quatre-vingt.
    if (tens == 7 || tens == 9) {
        // soixante-dix ... soixante-dix-neuf, quatre-vingt-dix ... quatre-vingt-dix-neuf
        --tens;
        units += 10;
    }
    const QString tensText = tens == 8 ? QStringLiteral("quatre-vingt") : word(tensWords[tens]);
    if (units == 0)
        return tens == 8 && plural ? tensText + QLatin1Char('s') : tensText;
    if ((units == 1 || units == 11) && tens != 8)
        return tensText + QStringLiteral(" et ") + belowHundred(units, false);
    return tensText + QLatin1Char('-') + belowHundred(units, false);
}

// 0 < n < 1000. plural: whether "cents" and "quatre-vingts" take their plural when they end it (at
// the end of the number and before "millions" and "milliards", not before "mille").
QString belowThousand(int n, bool plural)
{
    const int hundreds = n / 100;
    const int rest = n % 100;
    QString text;
    if (hundreds > 0) {
        // A hundreds digit of 1 gives "cent", never "un cent". The rest gets the same plural flag,
        // so 280 at the end of a number gives "deux cent quatre-vingts".
        text = hundreds == 1 ? QStringLiteral("cent") : belowHundred(hundreds, false) + QStringLiteral(" cent");
        if (rest == 0) {
            if (hundreds > 1 && plural)
                text += QLatin1Char('s');
            return text;
        }
        text += QLatin1Char(' ');
    }
    return text + belowHundred(rest, plural);
}

// 0 <= n <= 999 999 999 999
QString wholeNumber(qint64 n)
{
    if (n == 0)
        return QStringLiteral("zéro");
    // Within the accepted range milliards are at most 999, so every group fits an int. Thousands
    // are spelled without plural: 80 000 gives "quatre-vingt mille" and 200 000 gives "deux cent
    // mille".
    const int milliards = int(n / 1000000000);
    const int millions = int(n / 1000000 % 1000);
    const int thousands = int(n / 1000 % 1000);
    const int units = int(n % 1000);
    QStringList parts;
    if (milliards > 0)
        parts << belowThousand(milliards, true) + (milliards > 1 ? QStringLiteral(" milliards") : QStringLiteral(" milliard"));
    if (millions > 0)
        parts << belowThousand(millions, true) + (millions > 1 ? QStringLiteral(" millions") : QStringLiteral(" million"));
    if (thousands > 0)
        parts << (thousands == 1 ? QStringLiteral("mille") : belowThousand(thousands, false) + QStringLiteral(" mille"));
    if (units > 0)
        parts << belowThousand(units, true);
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString frenchAmountInWords(double amount)
{
    if (!std::isfinite(amount))
        return {};
    const double rounded = round2(amount);
    if (rounded < 0 || rounded > largestAmount)
        return {};
    // Working in whole centimes through llround keeps 0.29, whose product by 100 falls just under
    // 29, from giving 28 centimes. The top of the range times 100 stays well inside 64 bits.
    const qint64 allCentimes = std::llround(rounded * 100);
    const qint64 dinars = allCentimes / 100;
    const int centimes = int(allCentimes % 100);

    QString text = wholeNumber(dinars);
    // A number that ends on "million(s)" or "milliard(s)" names its unit through "de".
    if (dinars >= 1000000 && dinars % 1000000 == 0)
        text += QStringLiteral(" de");
    // 0 and 1 take the singular, as in "zéro dinar algérien".
    text += dinars >= 2 ? QStringLiteral(" dinars algériens") : QStringLiteral(" dinar algérien");
    if (centimes > 0)
        text += QStringLiteral(" et ") + belowThousand(centimes, true)
                + (centimes >= 2 ? QStringLiteral(" centimes") : QStringLiteral(" centime"));
    return text;
}
