#pragma once

#include "documents/printable_document.h"
#include "payroll/pay_register.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

// What a report laid out as one table prints (the payroll register, the annual declaration of
// salaries, the summary of a declaration), every value already a text.
struct TableReport {
    struct Line {
        QStringList cells;
        // The amounts the totals add up, for the columns from amountColumn on; a missing amount adds
        // nothing.
        AmountRow amounts;
        bool flagged = false; // printed in red
    };

    QString title; // "Livre de paie - mars 2026", on every page; the PDF's title too
    QString entrepriseName;
    QString nif;
    QString nis;
    QString adherentNumber;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QStringList columnTitles;
    QList<qreal> columnWeights; // relative widths
    QList<Line> lines;
    // With totals, each page ends with the totals of its lines ("Total page") and the last one with
    // those of the whole report ("Total général") too: the first column names them, the amount
    // columns hold them.
    bool totals = false;
    int amountColumn = 0;
};

// A table report on A4 pages, as many as its lines need. Each page carries the company's name, its
// NIF, NIS and N° adhérent and the report's title, then the table's column titles and its lines,
// and ends with its totals and "N / M" at its foot. Cells wrap their text: a long name takes more
// lines, never less text. A line too tall for a page of its own is drawn smaller, so that it fits.
class TableReportDocument final : public PrintableDocument {
public:
    explicit TableReportDocument(TableReport report);

    const TableReport &report() const { return m_report; }
    // The lines of each page, as indexes into report().lines.
    QList<QList<qsizetype>> pages() const;

    QPageLayout pageLayout() const override;
    void paint(QPainter &painter, QPagedPaintDevice &device) const override;
    QString title() const override { return m_report.title; }
    QString author() const override { return m_report.entrepriseName; }
    // Registers and declarations are kept for years: PDF/A-1b, fonts embedded.
    QPagedPaintDevice::PdfVersion pdfVersion() const override { return QPagedPaintDevice::PdfVersion_A1b; }

private:
    TableReport m_report;
};

