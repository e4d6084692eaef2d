/*
 * Reads and writes each payroll setting under its own key through DBHelper's getSetting and
 * setSetting, turning the stored text into a typed value in a continuation on the read. A key that
 * holds nothing, or text that does not read, gives that setting's default: the Original scheme,
 * the ContributionRates defaults, the first offered absence divisor, or defaultOvertimeRate. The
 * setters write the text they are given and check nothing. Each call makes its own DBHelper, since
 * DBHelper holds no state.
 */
#include "data/payroll_settings.h"

#include "data/db_helper.h"

#include <algorithm>
#include <iterator>

namespace {

// The two texts the scheme is stored as; any other text reads as Original.
const QString financeLaw2022Text = QStringLiteral("finance_law_2022");
const QString originalText = QStringLiteral("original");

} // namespace

namespace payroll_settings {

QFuture<IrgScheme> irgScheme()
{
    return DBHelper().getSetting(irgSchemeKey).then([](const std::optional<QString> &stored) {
        // An empty optional never equals a QString, so a key that holds nothing also reads as
        // Original.
        return stored == financeLaw2022Text ? IrgScheme::FinanceLaw2022 : IrgScheme::Original;
    });
}

QFuture<void> setIrgScheme(IrgScheme scheme)
{
    return DBHelper().setSetting(irgSchemeKey,
                                 scheme == IrgScheme::FinanceLaw2022 ? financeLaw2022Text : originalText);
}

QFuture<ContributionRates> contributionRates()
{
    const auto readable = [](const std::optional<QString> &stored, const QString &fallback) {
        return stored && isReadableRate(*stored) ? *stored : fallback;
    };
    // Each rate falls back to its own default, so an unreadable employer rate still keeps a
    // readable social-works rate.
    const ContributionRates defaults;
    // The store answers its requests in the order they were made: when the second has its answer,
    // the first has had its own.
    const QFuture<std::optional<QString>> employer = DBHelper().getSetting(employerRateKey);
    return DBHelper().getSetting(socialWorksRateKey).then([=](const std::optional<QString> &socialWorks) {
        return ContributionRates {readable(employer.result(), defaults.employer),
                                  readable(socialWorks, defaults.socialWorks)};
    });
}

QFuture<void> setEmployerRate(const QString &rate)
{
    return DBHelper().setSetting(employerRateKey, rate);
}

QFuture<void> setSocialWorksRate(const QString &rate)
{
    return DBHelper().setSetting(socialWorksRateKey, rate);
}

QFuture<int> absenceDivisor()
{
    return DBHelper().getSetting(absenceDivisorKey).then([](const std::optional<QString> &stored) {
        // toInt gives 0 for text that is not a number, and 0 is not offered: "26" reads as 26,
        // while "abc" or nothing reads as 30.
        const int days = stored ? stored->toInt() : 0;
        return std::ranges::find(offeredAbsenceDivisors, days) != std::end(offeredAbsenceDivisors)
            ? days
            : offeredAbsenceDivisors[0];
    });
}

QFuture<void> setAbsenceDivisor(int days)
{
    // Written as decimal digits, which absenceDivisor reads back; a day count not offered is
    // stored but reads back as 30.
    return DBHelper().setSetting(absenceDivisorKey, QString::number(days));
}

QFuture<QString> overtimeRate()
{
    return DBHelper().getSetting(overtimeRateKey).then([](const std::optional<QString> &stored) {
        return stored && isReadableRate(*stored) ? *stored : defaultOvertimeRate;
    });
}

QFuture<void> setOvertimeRate(const QString &rate)
{
    return DBHelper().setSetting(overtimeRateKey, rate);
}

} // namespace payroll_settings
