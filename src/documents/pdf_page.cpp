#include "documents/pdf_page.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

QPageLayout a4WithTwoCentimetreMargins()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                       QPageLayout::Millimeter);
}

PointScale::PointScale(const QPaintDevice &device) : m_factor(device.logicalDpiY() / 72.0) { }

qreal drawParagraph(QPainter &painter, const Paragraph &paragraph, QPointF topLeft, qreal width)
{
    QPaintDevice *device = painter.device();
    QTextLayout layout(paragraph.text, QFont(paragraph.font, device), device);
    QTextOption option(paragraph.alignment);
    option.setTextDirection(paragraph.direction);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    layout.draw(&painter, topLeft);
    return height;
}

qreal textWidth(const QPaintDevice &device, const QFont &font, const QString &text)
{
    auto *target = const_cast<QPaintDevice *>(&device); // QFontMetricsF only reads it
    return QFontMetricsF(QFont(font, target), target).horizontalAdvance(text);
}
