/*
 * Groups the company pages into one section with three entries, each page built by its own lambda:
 * the add-company form, the company list and the add-branch form.
 */
#include "screens/company_management/entreprise_screen.h"

#include "components/theme.h"
#include "screens/company_management/add_branch_page.h"
#include "screens/company_management/add_entreprise_screen.h"
#include "screens/company_management/entreprises_list_screen.h"

EntrepriseScreen::EntrepriseScreen()
    : SectionFrame({
          {{QStringLiteral("إضافة شركة"), theme::icon::add}, [] { return new AddEntrepriseScreen; }},
          {{QStringLiteral("قائمة الشركات"), theme::icon::archive, true}, [] { return new EntreprisesListScreen; }},
          {{QStringLiteral("إدارة الفروع"), theme::icon::accountTree}, [] { return new AddBranchPage; }},
      })
{
}
