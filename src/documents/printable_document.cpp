#include "documents/printable_document.h"

#include <QBuffer>
#include <QPdfWriter>

QByteArray PrintableDocument::pdfBytes() const
{
    if (!m_pdfBytes) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageLayout(pageLayout());
            writer.setCreator(QStringLiteral("payroll"));
            QPainter painter(&writer);
            paint(painter, writer);
        }
        m_pdfBytes = buffer.data();
    }
    return *m_pdfBytes;
}
