/*
 * Builds the CNAS section from two entries, DAC and DAS, each with an icon and a lambda that makes
 * its page.
 */
#include "screens/cnas/cnas_screen.h"

#include "components/theme.h"
#include "screens/cnas/dac.h"
#include "screens/cnas/das.h"

CnasScreen::CnasScreen()
    : SectionFrame({
          {{QStringLiteral("DAC"), theme::icon::add}, [] { return new Dac; }},
          {{QStringLiteral("DAS"), theme::icon::archive, true}, [] { return new Das; }},
      })
{
}
