#include "screens/payroll/payroll_screen.h"

#include "components/theme.h"
#include "screens/payroll/settings_page.h"

PayrollScreen::PayrollScreen()
    : SectionFrame({
          {{QStringLiteral("الإعدادات"), theme::icon::settings}, [] { return new SettingsPage; }},
      })
{
}
