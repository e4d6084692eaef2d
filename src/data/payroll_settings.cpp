#include "data/payroll_settings.h"

#include "data/db_helper.h"

namespace {

const QString financeLaw2022Text = QStringLiteral("finance_law_2022");
const QString originalText = QStringLiteral("original");

} // namespace

namespace payroll_settings {

QFuture<IrgScheme> irgScheme()
{
    return DBHelper().getSetting(irgSchemeKey).then([](const std::optional<QString> &stored) {
        return stored == financeLaw2022Text ? IrgScheme::FinanceLaw2022 : IrgScheme::Original;
    });
}

QFuture<void> setIrgScheme(IrgScheme scheme)
{
    return DBHelper().setSetting(irgSchemeKey,
                                 scheme == IrgScheme::FinanceLaw2022 ? financeLaw2022Text : originalText);
}

} // namespace payroll_settings
