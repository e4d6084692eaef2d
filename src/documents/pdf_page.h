#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QPagedPaintDevice;

// Drawing helpers shared by the printed documents. A document draws in points (1/72 inch) from the
// top-left corner of the page's printable area, whatever the resolution of the device, so that the
// PDF, the preview and the printer get the same page.
namespace pdf {

// An A4 page in portrait orientation with the same margin, in points, on every side.
QPageLayout a4Portrait(qreal marginPoints);
// The same in landscape orientation.
QPageLayout a4Landscape(qreal marginPoints);

// Sets the painter to draw in points from the top-left corner of the printable area; gives the size
// of that area in points.
QSizeF usePoints(QPainter &painter, const QPagedPaintDevice &device);

// The documents' sans-serif face at a size in points: "Payroll Sans", made at build time
// (cmake/document_font.py) from Liberation Sans, which has Helvetica's metrics, and the Arabic
// letters of Cairo, whose Arabic text a PDF reader can extract. It comes from the program's
// resources and is loaded on first use.
QFont sans(qreal points, bool bold = false);

// The height of a text wrapped at word boundaries within a width.
qreal textHeight(const QString &text, const QFont &font, qreal width);
// The width of a text on one line.
qreal textWidth(const QString &text, const QFont &font);
// Draws a text inside a rectangle, wrapped at word boundaries. The letters of each script run in
// their own direction (Arabic right to left, joined), the paragraph from left to right.
void drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
              Qt::Alignment alignment);
// Draws a paragraph whose top-left corner is `topLeft`, wrapped within `width`, in the painter's pen,
// and gives its height. Unlike drawText the paragraph as a whole runs in `direction` (an Arabic
// paragraph right to left, its first line on the right), and Qt::AlignJustify justifies every line
// but the last, which goes to the paragraph's start.
qreal drawParagraph(QPainter &painter, QPointF topLeft, qreal width, const QString &text, const QFont &font,
                    Qt::Alignment alignment, Qt::LayoutDirection direction = Qt::RightToLeft);

// Radii of the corners of a box.
struct Corners {
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;

    static Corners all(qreal radius) { return {radius, radius, radius, radius}; }
    static Corners top(qreal radius) { return {radius, radius, 0, 0}; }
};

// Fills a box (unless fill is invalid) and draws its border (unless borderWidth is 0); the border
// is drawn on the box's edge.
void drawBox(QPainter &painter, const QRectF &rect, const QColor &fill, const QColor &border, qreal borderWidth,
             Corners corners = {});

void drawHorizontalLine(QPainter &painter, qreal left, qreal right, qreal y, const QColor &color, qreal width);

// Text lines one under the other, `spacing` apart, all in one font and colour, left-aligned, each
// wrapped within the block's width.
struct TextBlock {
    QStringList lines;
    QFont font;
    qreal spacing = 0;
    QColor color = Qt::black;

    qreal height(qreal width) const;
    // The width of the longest line, not wrapped.
    qreal naturalWidth() const;
    void draw(QPainter &painter, const QRectF &rect) const;
};

// A table of texts: columns with relative widths over the table's width, lines around and between
// all cells, every cell's text centred within a padding and wrapped when it is too long.
class Table {
public:
    struct RowStyle {
        QFont font;
        QColor color = Qt::black;
        QColor background; // invalid: none
    };

    Table(const QList<qreal> &weights, qreal width, qreal padding, qreal lineWidth,
          const QColor &lineColor = Qt::black);

    qreal rowHeight(const QStringList &cells, const QFont &font) const;
    // Draws one row with its top-left corner at `topLeft`; gives its height.
    qreal drawRow(QPainter &painter, QPointF topLeft, const QStringList &cells, const RowStyle &style) const;

private:
    QList<qreal> m_widths;
    qreal m_padding;
    qreal m_lineWidth;
    QColor m_lineColor;
};

// Pieces laid out from top to bottom: each is measured first, so the whole column's height is
// known before anything is drawn (to scale it, or to place it).
class Column {
public:
    using Draw = std::function<void(QPainter &painter, QPointF topLeft)>;

    void add(qreal height, Draw draw);
    void addSpace(qreal height);

    qreal height() const { return m_height; }
    void draw(QPainter &painter, QPointF topLeft) const;

private:
    struct Piece {
        qreal top;
        Draw draw;
    };
    QList<Piece> m_pieces;
    qreal m_height = 0;
};

} // namespace pdf
