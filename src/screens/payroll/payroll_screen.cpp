/*
 * Assembles the payroll section from six pages. Each page is given as a label, an icon and a
 * lambda that creates it, and the entries are listed in the order they are passed to SectionFrame.
 */
#include "screens/payroll/payroll_screen.h"

#include "components/theme.h"
#include "screens/cnas/das.h"
#include "screens/payroll/monthly_declarations_page.h"
#include "screens/payroll/pay_run_page.h"
#include "screens/payroll/payment_page.h"
#include "screens/payroll/payroll_register_page.h"
#include "screens/payroll/settings_page.h"

// The annual declaration page comes from the CNAS screens; the other five come from this folder.
PayrollScreen::PayrollScreen()
    : SectionFrame({
          {{QStringLiteral("رواتب الشهر"), theme::icon::payments}, [] { return new PayRunPage; }},
          {{QStringLiteral("سجل الأجور"), theme::icon::receiptLong}, [] { return new PayrollRegisterPage; }},
          {{QStringLiteral("التصريحات الشهرية"), theme::icon::description},
           [] { return new MonthlyDeclarationsPage; }},
          {{QStringLiteral("التصريح السنوي DAS"), theme::icon::archive}, [] { return new Das; }},
          {{QStringLiteral("الدفع"), theme::icon::business}, [] { return new PaymentPage; }},
          {{QStringLiteral("الإعدادات"), theme::icon::settings}, [] { return new SettingsPage; }},
      })
{
}
