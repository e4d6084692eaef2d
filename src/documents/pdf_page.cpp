/*
 * Gives the printed documents their drawing tools in points: A4 layouts, a painter scaled to
 * points, the embedded sans face, text measuring and drawing, boxes, lines, text blocks, tables
 * and a measured column. Measuring and drawing share one wrap flag and the same widths, so a
 * measured height is the height drawn. A page measures its pieces into a Column, then draws them
 * once the total height is known, after usePoints has scaled the painter.
 */
#include "documents/pdf_page.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <iostream>
#include <numeric>

namespace pdf {

namespace {

// On a 1200 dpi device usePoints scales the painter by 1200 / 72, about 16.7, so one unit drawn is
// one point.
constexpr qreal pointsPerInch = 72.0;
constexpr int wrapFlags = Qt::TextWordWrap;

// The function-local static runs the loader once per process, even when several threads ask for a
// font at once; a font that fails to load is reported on standard output and not tried again.
void loadDocumentFonts()
{
    static const bool loaded = [] {
        for (const char *file : {"PayrollSans-Regular.ttf", "PayrollSans-Bold.ttf"}) {
            const QString path = QStringLiteral(":/assets/fonts/") + QLatin1String(file);
            if (QFontDatabase::addApplicationFont(path) < 0)
                std::cout << "Cannot load the font " << path.toStdString() << std::endl;
        }
        return true;
    }();
    Q_UNUSED(loaded);
}

// The outline runs clockwise from the end of the top-left corner; each arc lies in a square twice
// its radius wide, so a radius of 0 leaves a sharp corner and Corners::top rounds only the upper
// two.
QPainterPath roundedPath(const QRectF &rect, Corners corners)
{
    QPainterPath path;
    path.moveTo(rect.left() + corners.topLeft, rect.top());
    path.lineTo(rect.right() - corners.topRight, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * corners.topRight, rect.top(), 2 * corners.topRight, 2 * corners.topRight), 90,
               -90);
    path.lineTo(rect.right(), rect.bottom() - corners.bottomRight);
    path.arcTo(QRectF(rect.right() - 2 * corners.bottomRight, rect.bottom() - 2 * corners.bottomRight,
                      2 * corners.bottomRight, 2 * corners.bottomRight),
               0, -90);
    path.lineTo(rect.left() + corners.bottomLeft, rect.bottom());
    path.arcTo(
        QRectF(rect.left(), rect.bottom() - 2 * corners.bottomLeft, 2 * corners.bottomLeft, 2 * corners.bottomLeft),
        270, -90);
    path.lineTo(rect.left(), rect.top() + corners.topLeft);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * corners.topLeft, 2 * corners.topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

QPageLayout a4Portrait(qreal marginPoints)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints), QPageLayout::Point);
}

QPageLayout a4Landscape(qreal marginPoints)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints), QPageLayout::Point);
}

// The scale must come before any drawing, since it applies to every later call; the size given is
// the page less its margins, about 515 by 762 points for A4 portrait with 40-point margins.
QSizeF usePoints(QPainter &painter, const QPagedPaintDevice &device)
{
    painter.scale(device.logicalDpiX() / pointsPerInch, device.logicalDpiY() / pointsPerInch);
    painter.setRenderHint(QPainter::Antialiasing);
    return device.pageLayout().paintRect(QPageLayout::Point).size();
}

QFont sans(qreal points, bool bold)
{
    // setPixelSize takes an integer, so the size is rounded: 8.5 points gives a 9-point font.
    loadDocumentFonts();
    QFont font;
    font.setFamily(QStringLiteral("Payroll Sans"));
    // The painter draws in points, so a pixel of the font is a point of the page. Unhinted metrics
    // keep the glyphs' true advances at any scale.
    font.setPixelSize(qRound(points));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

qreal textHeight(const QString &text, const QFont &font, qreal width)
{
    // The million-point-high rectangle never limits the text, so the height is that of all its
    // wrapped lines.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6), wrapFlags, text).height();
}

qreal textWidth(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

void drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
              Qt::Alignment alignment)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, int(alignment) | wrapFlags, text);
    painter.restore();
}

qreal drawParagraph(QPainter &painter, QPointF topLeft, qreal width, const QString &text, const QFont &font,
                    Qt::Alignment alignment, Qt::LayoutDirection direction)
{
    // QTextLayout lets the paragraph's own direction place a right-to-left first line on the
    // right; the lines are stacked at the running height, which is also what the caller gets back
    // to place what follows.
    QTextLayout layout(text, font);
    QTextOption option(alignment);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::WordWrap);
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

void drawBox(QPainter &painter, const QRectF &rect, const QColor &fill, const QColor &border, qreal borderWidth,
             Corners corners)
{
    // strokePath centres the pen on the outline, so half of a border's width falls outside rect.
    const QPainterPath path = roundedPath(rect, corners);
    painter.save();
    if (fill.isValid())
        painter.fillPath(path, fill);
    if (borderWidth > 0)
        painter.strokePath(path, QPen(border, borderWidth));
    painter.restore();
}

void drawHorizontalLine(QPainter &painter, qreal left, qreal right, qreal y, const QColor &color, qreal width)
{
    painter.save();
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    painter.restore();
}

qreal TextBlock::height(qreal width) const
{
    qreal total = 0;
    for (const QString &line : lines)
        total += textHeight(line, font, width);
    // Spacing counts only between lines: three lines with spacing 2 add 4 points; qMax keeps an
    // empty block at 0.
    return total + spacing * qMax(0, int(lines.size()) - 1);
}

qreal TextBlock::naturalWidth() const
{
    qreal widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, textWidth(line, font));
    return widest;
}

// The font and the colour are set once for all the lines: a document of many pages stays small.
void TextBlock::draw(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    qreal y = rect.top();
    // Each line is measured at the rectangle's width, as height() does, so a wrapped line pushes
    // the next one down by its full height; the rectangle's own height is not consulted.
    for (const QString &line : lines) {
        const qreal lineHeight = textHeight(line, font, rect.width());
        painter.drawText(QRectF(rect.left(), y, rect.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop | wrapFlags,
                         line);
        y += lineHeight + spacing;
    }
    painter.restore();
}

Table::Table(const QList<qreal> &weights, qreal width, qreal padding, qreal lineWidth, const QColor &lineColor)
    : m_padding(padding), m_lineWidth(lineWidth), m_lineColor(lineColor)
{
    // Each column gets its weight's share of the width: weights {2, 1, 1} over 400 points give
    // 200, 100 and 100.
    qreal sum = 0;
    for (qreal weight : weights)
        sum += weight;
    for (qreal weight : weights)
        m_widths.append(width * weight / sum);
}

qreal Table::rowHeight(const QStringList &cells, const QFont &font) const
{
    // Starting from an empty text's height keeps an all-empty row from collapsing; missing cells
    // count as empty, extra cells are ignored, and each is measured within its column less the
    // padding on both sides.
    qreal tallest = textHeight(QString(), font, 1e6);
    for (int i = 0; i < m_widths.size(); ++i)
        tallest = qMax(tallest, textHeight(cells.value(i), font, m_widths[i] - 2 * m_padding));
    return tallest + 2 * m_padding;
}

// The row's background, then its outline and the lines between its cells as one path, then the
// texts in one font and colour: the same page as a box per cell, in far fewer drawing operations.
qreal Table::drawRow(QPainter &painter, QPointF topLeft, const QStringList &cells, const RowStyle &style) const
{
    const qreal height = rowHeight(cells, style.font);
    const QRectF row(topLeft, QSizeF(std::accumulate(m_widths.cbegin(), m_widths.cend(), 0.0), height));
    QPainterPath grid;
    grid.addRect(row);
    qreal x = row.left();
    // The outer rectangle is already one subpath, so only the inner separators are added: three
    // columns get two lines.
    for (int i = 0; i + 1 < m_widths.size(); ++i) {
        x += m_widths[i];
        grid.moveTo(x, row.top());
        grid.lineTo(x, row.bottom());
    }
    painter.save();
    if (style.background.isValid())
        painter.fillRect(row, style.background);
    painter.strokePath(grid, QPen(m_lineColor, m_lineWidth));
    painter.setFont(style.font);
    painter.setPen(style.color);
    x = row.left();
    for (int i = 0; i < m_widths.size(); ++i) {
        const QRectF cell(x, row.top(), m_widths[i], height);
        if (!cells.value(i).isEmpty())
            painter.drawText(cell.adjusted(m_padding, m_padding, -m_padding, -m_padding), Qt::AlignCenter | wrapFlags,
                             cells.value(i));
        x += m_widths[i];
    }
    painter.restore();
    return height;
}

void Column::add(qreal height, Draw draw)
{
    // A piece's top is the column's height before it: add(20, a), addSpace(5), add(10, b) puts a
    // at 0 and b at 25, and the column is 35 tall.
    m_pieces.append({m_height, std::move(draw)});
    m_height += height;
}

void Column::addSpace(qreal height)
{
    m_height += height;
}

void Column::draw(QPainter &painter, QPointF topLeft) const
{
    for (const Piece &piece : m_pieces)
        piece.draw(painter, topLeft + QPointF(0, piece.top));
}

} // namespace pdf
