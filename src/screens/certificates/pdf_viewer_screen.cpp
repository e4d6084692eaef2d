#include "screens/certificates/pdf_viewer_screen.h"

#include "components/accessibility.h"
#include "components/pdf_page_row.h"
#include "components/theme.h"
#include "components/title_bar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor teal {0x00, 0x96, 0x88};
const QColor lightTeal {0xE0, 0xF2, 0xF1};

QLabel *comingSoonStrip()
{
    auto *strip = new QLabel(QStringLiteral("🛠️ سيتوفر قريبًا - قيد التطوير"));
    strip->setObjectName(QStringLiteral("comingSoonStrip"));
    strip->setAlignment(Qt::AlignCenter);
    strip->setFixedHeight(50);
    QFont font = theme::cairo(16);
    font.setWeight(QFont::DemiBold);
    strip->setFont(font);
    strip->setAutoFillBackground(true);
    QPalette colours = strip->palette();
    colours.setColor(QPalette::Window, lightTeal);
    colours.setColor(QPalette::WindowText, teal);
    strip->setPalette(colours);
    return strip;
}

} // namespace

PdfViewerScreen::PdfViewerScreen(const QString &documentPath, QWidget *parent)
    : QWidget(parent), m_documentPath(documentPath), m_pdfController(new PdfPageRow)
{
    setObjectName(QStringLiteral("pdfViewerScreen"));
    auto *title = new QLabel(QStringLiteral("عرض شهادة العمل"));
    title->setObjectName(QStringLiteral("titleBarTitle"));
    title->setFont(theme::cairo(20));
    markAsPageTitle(title);
    auto *titleBar = new TitleBar(title, true);
    titleBar->setBackground(teal);
    titleBar->setForeground(Qt::white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(m_pdfController, 1);
    layout->addWidget(comingSoonStrip());
}

void PdfViewerScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        m_pdfController->open(m_documentPath);
    }
}
