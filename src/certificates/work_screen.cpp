/*
 * Builds the work section as a frame of two entries, each a title and icon paired with a factory
 * that makes its page.
 */
#include "certificates/work_screen.h"

#include "certificates/pdf_viewer_screen.h"
#include "certificates/work_certificate_page.h"
#include "components/theme.h"

WorkScreen::WorkScreen()
    : SectionFrame({
        {{QStringLiteral("شهادة العمل"), theme::icon::work}, [] { return new WorkCertificatePage; }},
        {{QStringLiteral("شهادة العمل والاجر"), theme::icon::archive, true}, [] { return new PdfViewerScreen; }},
    })
{
}
