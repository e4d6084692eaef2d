#pragma once

#include "payroll/pay_calculation.h"
#include "payroll/pay_register.h"

#include <QFuture>
#include <QString>

// The settings of the file (its settings table), each read and written with its own type. Each has
// a key of its own; a key that holds nothing, or a text this program does not know, reads as the
// setting's default.
namespace payroll_settings {

inline const QString irgSchemeKey = QStringLiteral("irg_scheme");

// The income-tax scheme: "original" (the default) or "finance_law_2022".
QFuture<IrgScheme> irgScheme();
QFuture<void> setIrgScheme(IrgScheme scheme);

inline const QString employerRateKey = QStringLiteral("cnas_employer_rate");
inline const QString socialWorksRateKey = QStringLiteral("social_works_rate");

// The rates of the employer's and the social-works fund's CNAS shares, as typed ("25%" and "0.5%"
// by default). A stored rate that isReadableRate refuses reads as the default.
QFuture<ContributionRates> contributionRates();
// Stores a rate as typed; the caller has checked it with isReadableRate.
QFuture<void> setEmployerRate(const QString &rate);
QFuture<void> setSocialWorksRate(const QString &rate);

inline const QString absenceDivisorKey = QStringLiteral("absence_divisor");
inline const QString overtimeRateKey = QStringLiteral("overtime_rate");

// The days a month's base salary is divided by for a day of absence: 30 (the default), 26 or 22.
inline constexpr int offeredAbsenceDivisors[] = {30, 26, 22};
QFuture<int> absenceDivisor();
QFuture<void> setAbsenceDivisor(int days);

// The rate overtime adds to the hourly pay, as typed ("50%" by default, the law's least); a stored
// rate that isReadableRate refuses reads as the default.
inline const QString defaultOvertimeRate = QStringLiteral("50%");
QFuture<QString> overtimeRate();
QFuture<void> setOvertimeRate(const QString &rate);

} // namespace payroll_settings
