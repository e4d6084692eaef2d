#pragma once

#include "payroll/pay_calculation.h"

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

} // namespace payroll_settings
