#include "screens/payroll/payroll_screen.h"

#include "components/theme.h"
#include "screens/payroll/pay_run_page.h"
#include "screens/payroll/settings_page.h"

PayrollScreen::PayrollScreen()
    : SectionFrame({
        {{QStringLiteral("رواتب الشهر"), theme::icon::payments}, [] { return new PayRunPage; }},
        {{QStringLiteral("الإعدادات"), theme::icon::settings}, [] { return new SettingsPage; }},
    })
{
}
