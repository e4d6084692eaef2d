/*
 * Shows a PDF through a page row under a centred teal title bar with white text, above a strip
 * announcing that the feature is coming. Opening the document is put off until the screen is first
 * shown.
 */
#include "screens/certificates/pdf_viewer_screen.h"

#include "components/accessibility.h"
#include "components/coming_soon_strip.h"
#include "components/pdf_page_row.h"
#include "components/theme.h"

#include <QLabel>
#include <QVBoxLayout>

PdfViewerScreen::PdfViewerScreen(const QString &documentPath, QWidget *parent)
    : TitledPage(QStringLiteral("عرض شهادة العمل"), TitlePlacement::Centre, parent), m_documentPath(documentPath),
      m_pdfController(new PdfPageRow)
{
    setObjectName(QStringLiteral("pdfViewerScreen"));
    titleBar()->setBackground(theme::teal);
    titleBar()->setForeground(Qt::white);

    auto *strip = comingSoonStrip(QStringLiteral("🛠️ سيتوفر قريبًا - قيد التطوير"));
    strip->setObjectName(QStringLiteral("comingSoonStrip"));
    // With no margins or spacing the viewer and the strip fill the body edge to edge, and the
    // stretch factor gives the viewer all the spare height.
    body()->setContentsMargins(0, 0, 0, 0);
    body()->setSpacing(0);
    body()->addWidget(m_pdfController, 1);
    body()->addWidget(strip);
}

void PdfViewerScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag makes the document open only on the first show, so hiding and showing the screen
    // again does not reopen it.
    if (!m_opened) {
        m_opened = true;
        m_pdfController->open(m_documentPath);
    }
}
