#include "support/fuzz_checks.h"

#include "data/stored_time.h"
#include "documents/dates.h"
#include "payroll/elements_codec.h"
#include "payroll/money.h"
#include "payroll/pay_calculation.h"

#include <cmath>
#include <cstring>

namespace {

// The archived-elements decoder: whatever it reads survives encoding and reading again.
QString checkElementsCodec(QByteArrayView input)
{
    const auto decoded = decodeElements(QString::fromUtf8(input));
    if (!decoded)
        return {};
    const QString encoded = encodeElements(*decoded);
    const auto again = decodeElements(encoded);
    if (!again || *again != *decoded)
        return QStringLiteral("a decoded list reads differently once encoded: ") + encoded;
    if (encodeElements(*again) != encoded)
        return QStringLiteral("encoding a list twice gives two texts: ") + encoded;
    return {};
}

bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The text with each ASCII digit replaced by the digit of the same value that starts at zero.
QString withDigitsFrom(QString text, char16_t zero)
{
    for (QChar &c : text) {
        if (c >= u'0' && c <= u'9')
            c = QChar(zero + (c.unicode() - u'0'));
    }
    return text;
}

// The number readers: a finite number, whatever the text; the same number whichever of the three
// sets of digits it is written in; what is read is read again from its own text; a rate applied to
// a base gives a finite number.
QString checkNumbers(QByteArrayView input)
{
    const QString text = QString::fromUtf8(input);
    const double number = readNumber(text);
    if (!std::isfinite(number))
        return QStringLiteral("readNumber gave %1").arg(number);
    for (const char16_t zero : {u'\u0660', u'\u06F0'}) {
        if (!sameDouble(readNumber(withDigitsFrom(text, zero)), number))
            return QStringLiteral("the same number in other digits reads differently");
    }
    if (!sameDouble(readNumber(formatStoredAmount(number)), number))
        return QStringLiteral("%1 does not read back").arg(formatStoredAmount(number));
    const double base = readBase(text);
    if (!std::isfinite(base))
        return QStringLiteral("readBase gave %1").arg(base);
    const double amount = parseValue(text, base);
    if (!std::isfinite(amount))
        return QStringLiteral("parseValue gave %1").arg(amount);
    return {};
}

// The date readers: the certificate reads every stored time (the archive's among them) and the
// stored days besides; both read the fields as they are written.
QString checkDates(QByteArrayView input)
{
    const QString text = QString::fromUtf8(input);
    const auto time = readStoredTime(text);
    const auto day = readStoredDay(text);
    const auto date = certificateDate(text);
    if ((time.has_value() || day.has_value()) != date.has_value())
        return QStringLiteral("the certificate date of %1 is not that of a time or a day").arg(text);
    if (!date)
        return {};
    const QString writtenDate = text.mid(8, 2) + u'-' + text.mid(5, 2) + u'-' + text.left(4);
    if (*date != writtenDate)
        return QStringLiteral("%1 gives the certificate date %2").arg(text, *date);
    if (!time)
        return {};
    if (time->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) != text.left(10) + u' ' + text.mid(11, 8)
        || time->time().msec() != (text.size() > 19 ? text.mid(20, 3).toInt() : 0))
        return QStringLiteral("%1 gives the archive time %2").arg(text, time->toString(Qt::ISODateWithMs));
    return {};
}

} // namespace

const QList<FuzzTarget> &fuzzTargets()
{
    static const QList<FuzzTarget> targets = {
        {"elements_codec", &checkElementsCodec},
        {"numbers", &checkNumbers},
        {"dates", &checkDates},
    };
    return targets;
}
