/*
 * Builds the workers section from two entries, adding a worker and the employee directory, each
 * given as a label and icon with a function that makes its page.
 */
#include "screens/employees_management/employees_screen.h"

#include "components/theme.h"
#include "screens/employees_management/all_employees_screen.h"
#include "screens/employees_management/workers_page.h"

EmployeesScreen::EmployeesScreen()
    : SectionFrame({
          {{QStringLiteral("إضافة موظف"), theme::icon::add}, [] { return new WorkersPage; }},
          {{QStringLiteral("قائمة الموظفين"), theme::icon::archive, true}, [] { return new AllEmployeesScreen; }},
      })
{
}
