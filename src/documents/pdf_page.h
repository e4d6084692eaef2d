#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>

class QPainter;
class QPaintDevice;

// Drawing helpers for documents laid out in points: they work on any paged device (PDF writer,
// printer) whatever its resolution, so that the PDF, the preview and the printed page are the same.

// The standard A4 portrait page with margins of 2 cm on every side.
QPageLayout a4WithTwoCentimetreMargins();

// Converts points to the units of a device (1/72 inch to 1/resolution).
class PointScale {
public:
    explicit PointScale(const QPaintDevice &device);
    qreal operator()(qreal points) const { return points * m_factor; }

private:
    qreal m_factor;
};

// A paragraph of text in one font, right to left (Arabic) unless told otherwise, wrapped to the
// width it is drawn in and aligned as asked: Qt::AlignJustify justifies every line but the last,
// which goes to the start of the line.
struct Paragraph {
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignAbsolute;
    Qt::LayoutDirection direction = Qt::RightToLeft;
};

// Lays the paragraph out for the painter's device in a box `width` device units wide whose top-left
// corner is `topLeft`, draws it and gives the height it took.
qreal drawParagraph(QPainter &painter, const Paragraph &paragraph, QPointF topLeft, qreal width);

// The width the text takes on the device on one line, in device units.
qreal textWidth(const QPaintDevice &device, const QFont &font, const QString &text);
