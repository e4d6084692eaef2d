/*
 * Builds the certificates section from two entries, each an Arabic caption and an icon together
 * with a lambda that makes its page.
 */
#include "screens/certificates/work_screen.h"

#include "components/theme.h"
#include "screens/certificates/pdf_viewer_screen.h"
#include "screens/certificates/work_certificate_page.h"

WorkScreen::WorkScreen()
    : SectionFrame({
        {{QStringLiteral("شهادة العمل"), theme::icon::work}, [] { return new WorkCertificatePage; }},
        {{QStringLiteral("شهادة العمل والاجر"), theme::icon::archive, true}, [] { return new PdfViewerScreen; }},
    })
{
}
