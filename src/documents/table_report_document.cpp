/*
 * Lays out a TableReport on paged devices in points. Sheet measures once what every page repeats:
 * the heading, the company block, the column titles, the page-total row and the "N / M" foot.
 * paginate splits the report's lines into pages with those measures, and drawPage turns one page's
 * lines into a pdf::Column and paints it. pages() and paint() both build a Sheet and call
 * paginate: pages() measures on the layout's paint rectangle in points, and paint() on the size
 * pdf::usePoints gives for the device.
 */
#include "documents/table_report_document.h"

#include "documents/pdf_page.h"
#include "payroll/money.h"

#include <QPainter>

namespace {

constexpr qreal pageMargin = 28.35; // 1 cm
constexpr qreal cellPadding = 3;
constexpr qreal headerGap = 8;
constexpr qreal footerGap = 6;

const QColor headerBlueGrey(0x37, 0x47, 0x4F);
const QColor pageTotalGrey(0xEC, 0xEF, 0xF1);
const QColor grandTotalGrey(0xCF, 0xD8, 0xDC);
const QColor flaggedRed(0xC6, 0x28, 0x28);

const QString pageTotalLabel = QStringLiteral("Total page");
const QString grandTotalLabel = QStringLiteral("Total général");

// The measures of a report's pages, in points, and the pieces every page repeats.
class Sheet {
public:
    // With totals, the page-total row's height is measured on the grand sums of all lines, and
    // that height is reserved on every page, whatever that page's own sums are.
    Sheet(const TableReport &report, QSizeF page)
        : m_report(report), m_page(page),
          m_table(report.columnWeights, page.width(), cellPadding, 0.75), m_heading {{report.title},
                                                                                     pdf::sans(14, true)},
          m_company {{report.entrepriseName,
                      QStringLiteral("NIF: %1    NIS: %2    N° adhérent: %3")
                          .arg(report.nif, report.nis, report.adherentNumber)},
                     pdf::sans(10),
                     2},
          m_columnTitles {pdf::sans(8, true), Qt::white, headerBlueGrey}, m_body {pdf::sans(8), Qt::black, QColor()},
          m_flagged {pdf::sans(8), flaggedRed, QColor()}, m_pageTotal {pdf::sans(8, true), Qt::black, pageTotalGrey},
          m_grandTotal {pdf::sans(8, true), Qt::black, grandTotalGrey}, m_footerFont(pdf::sans(9))
    {
        // Must add up the same stack pageColumn builds (heading, 4, company, headerGap, column
        // titles), or the room given to lines would differ from what is drawn above them.
        m_headHeight = m_heading.height(page.width()) + 4 + m_company.height(page.width()) + headerGap
            + m_table.rowHeight(report.columnTitles, m_columnTitles.font);
        m_footHeight = footerGap + pdf::textHeight(QStringLiteral("1 / 1"), m_footerFont, page.width());
        if (report.totals) {
            QList<double> all;
            for (const TableReport::Line &line : report.lines)
                addAmounts(all, line.amounts);
            m_grandTotalCells = totalCells(grandTotalLabel, all);
            // A page's totals are at most as long as the report's.
            m_pageTotalHeight = m_table.rowHeight(totalCells(pageTotalLabel, all), m_pageTotal.font);
        }
    }

    // Room for lines on a page, below the head and above the page's totals and the foot.
    qreal roomForLines() const { return m_page.height() - m_headHeight - m_pageTotalHeight - m_footHeight; }
    // Zero without totals, so paginate's grand-total check then only asks that the lines fit.
    qreal grandTotalHeight() const
    {
        return m_report.totals ? m_table.rowHeight(m_grandTotalCells, m_grandTotal.font) : 0;
    }
    qreal lineHeight(qsizetype line) const
    {
        const TableReport::Line &l = m_report.lines[line];
        return m_table.rowHeight(l.cells, l.flagged ? m_flagged.font : m_body.font);
    }

    void drawPage(QPainter &painter, const QList<qsizetype> &lines, bool last, int number, int count) const
    {
        const pdf::Column column = pageColumn(lines, last);
        const qreal room = m_page.height() - m_footHeight;
        painter.save();
        // A page is shrunk only when its content passes the room above the foot, as when paginate
        // put a line taller than the room alone on a page. Example: room 800 and column 1000 give
        // scale 0.8 and a shift of 10% of the width, which centres the column while it stays at
        // the top.
        if (column.height() > room) {
            const qreal scale = room / column.height();
            painter.translate(m_page.width() * (1 - scale) / 2, 0);
            painter.scale(scale, scale);
        }
        column.draw(painter, QPointF(0, 0));
        // Restored before the foot, so the page number is drawn full size and in its own place.
        painter.restore();
        pdf::drawText(painter, QRectF(0, room + footerGap, m_page.width(), m_footHeight - footerGap),
                      QStringLiteral("%1 / %2").arg(number).arg(count), m_footerFont, Qt::black,
                      Qt::AlignHCenter | Qt::AlignBottom);
    }

private:
    // There is one cell per column title. The label goes to the first cell and the sums go from
    // amountColumn on, and sums past the last column are dropped. Example: 6 columns, amountColumn
    // 4 and three sums: cells 4 and 5 get the first two sums, the third is dropped, and cells 1 to
    // 3 stay empty.
    QStringList totalCells(const QString &label, const QList<double> &sums) const
    {
        QStringList cells(m_report.columnTitles.size());
        cells[0] = label;
        for (qsizetype i = 0; i < sums.size() && m_report.amountColumn + i < cells.size(); ++i)
            cells[m_report.amountColumn + i] = formatAmount(sums[i]);
        return cells;
    }

    void addRow(pdf::Column &column, const QStringList &cells, const pdf::Table::RowStyle &style) const
    {
        // cells and style are copied into the drawer because the column draws after this call
        // returns. this is captured, so the column must be drawn while the Sheet lives, as
        // drawPage does.
        column.add(m_table.rowHeight(cells, style.font), [this, cells, style](QPainter &painter, QPointF topLeft) {
            m_table.drawRow(painter, topLeft, cells, style);
        });
    }

    pdf::Column pageColumn(const QList<qsizetype> &lines, bool last) const
    {
        const qreal width = m_page.width();
        pdf::Column column;
        const qreal headingHeight = m_heading.height(width);
        column.add(headingHeight, [this, width, headingHeight](QPainter &painter, QPointF topLeft) {
            pdf::drawText(painter, QRectF(topLeft, QSizeF(width, headingHeight)), m_report.title, m_heading.font,
                          Qt::black, Qt::AlignHCenter | Qt::AlignTop);
        });
        column.addSpace(4);
        const qreal companyHeight = m_company.height(width);
        column.add(companyHeight, [this, width, companyHeight](QPainter &painter, QPointF topLeft) {
            m_company.draw(painter, QRectF(topLeft, QSizeF(width, companyHeight)));
        });
        column.addSpace(headerGap);
        addRow(column, m_report.columnTitles, m_columnTitles);
        // The page's sums come from its own lines, while the grand-total cells were made once in
        // the constructor.
        QList<double> sums;
        for (const qsizetype line : lines) {
            const TableReport::Line &l = m_report.lines[line];
            addRow(column, l.cells, l.flagged ? m_flagged : m_body);
            addAmounts(sums, l.amounts);
        }
        if (m_report.totals) {
            addRow(column, totalCells(pageTotalLabel, sums), m_pageTotal);
            if (last)
                addRow(column, m_grandTotalCells, m_grandTotal);
        }
        return column;
    }

    const TableReport &m_report;
    QSizeF m_page;
    pdf::Table m_table;
    pdf::TextBlock m_heading;
    pdf::TextBlock m_company;
    pdf::Table::RowStyle m_columnTitles;
    pdf::Table::RowStyle m_body;
    pdf::Table::RowStyle m_flagged;
    pdf::Table::RowStyle m_pageTotal;
    pdf::Table::RowStyle m_grandTotal;
    QFont m_footerFont;
    QStringList m_grandTotalCells;
    qreal m_headHeight = 0;
    qreal m_footHeight = 0;
    qreal m_pageTotalHeight = 0;
};

// Greedy split: a line stays on the current page unless that page already has a line and this one
// would pass the room. So every page gets at least one line, and a line taller than the room sits
// alone on its page for drawPage to shrink. A report with no lines gives one empty page.
QList<QList<qsizetype>> paginate(const TableReport &report, const Sheet &sheet)
{
    const qreal room = sheet.roomForLines();
    QList<QList<qsizetype>> pages {QList<qsizetype>()};
    QList<qreal> used {0};
    for (qsizetype line = 0; line < report.lines.size(); ++line) {
        const qreal height = sheet.lineHeight(line);
        if (!pages.last().isEmpty() && used.last() + height > room) {
            pages.append(QList<qsizetype>());
            used.append(0);
        }
        pages.last().append(line);
        used.last() += height;
    }
    // The last page ends with the grand totals too: its last lines go to a page of their own when
    // there is no room left for them.
    const qreal grandTotal = sheet.grandTotalHeight();
    // Lines are taken from the end of the last page, in order, until the grand total fits or one
    // line is left. Example: room 500, ten lines of 48 (480 used) and a grand total of 30: moving
    // one line leaves 432 + 30 = 462, and the new last page holds that line and the grand total.
    if (used.last() + grandTotal > room && pages.last().size() > 1) {
        QList<qsizetype> moved;
        while (used.last() + grandTotal > room && pages.last().size() > 1) {
            const qsizetype line = pages.last().takeLast();
            used.last() -= sheet.lineHeight(line);
            moved.prepend(line);
        }
        pages.append(moved);
    }
    return pages;
}

} // namespace

TableReportDocument::TableReportDocument(TableReport report) : m_report(std::move(report)) { }

QPageLayout TableReportDocument::pageLayout() const
{
    // Any orientation other than Landscape gives portrait; both are A4 with 1 cm margins.
    return m_report.orientation == QPageLayout::Landscape ? pdf::a4Landscape(pageMargin) : pdf::a4Portrait(pageMargin);
}

QList<QList<qsizetype>> TableReportDocument::pages() const
{
    return paginate(m_report, Sheet(m_report, pageLayout().paintRect(QPageLayout::Point).size()));
}

void TableReportDocument::paint(QPainter &painter, QPagedPaintDevice &device) const
{
    const Sheet sheet(m_report, pdf::usePoints(painter, device));
    const QList<QList<qsizetype>> pages = paginate(m_report, sheet);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // newPage comes only between two pages, so a one-page report adds no blank page.
        if (page > 0)
            device.newPage();
        sheet.drawPage(painter, pages[page], page == pages.size() - 1, int(page + 1), int(pages.size()));
    }
}

