/*
 * Lays out and paints payslips as A4 portrait PDF pages. payslipContentOf turns a worker, company,
 * branch and archived salary into a PayslipContent of ready-made texts and table rows.
 * paintPayslip builds a pdf::Column from that content inside a framed box under a title band, and
 * shrinks the whole payslip when it is taller than the page. PayslipDocument paints one payslip,
 * and PayslipRunDocument paints one per page, restoring the painter between pages.
 */
#include "documents/payslip_document.h"

#include "documents/pdf_page.h"
#include "payroll/money.h"
#include "payroll/pay_calculation.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal pageMargin = 56.69; // 2 cm
constexpr qreal frameBorder = 1;
constexpr qreal contentPadding = 20;
constexpr qreal blockGap = 20;

const QColor frameGrey(0x61, 0x61, 0x61);
const QColor bandBlueGrey(0x26, 0x32, 0x38);
const QColor headerBlueGrey(0x37, 0x47, 0x4F);
const QColor dividerGrey(0xBD, 0xBD, 0xBD);
const QColor netGreen(0x2E, 0x7D, 0x32);

// A zero amount leaves the cell blank, so an element with no gain or no deduction shows nothing in
// that column.
QString amountOrEmpty(double amount)
{
    return amount == 0 ? QString() : formatAmount(amount);
}

QString quantityOrEmpty(double quantity)
{
    // A zero, negative, infinite or NaN quantity gives an empty text, which addInformationRows
    // takes as nothing to show.
    return quantity > 0 && std::isfinite(quantity) ? formatQuantity(quantity) : QString();
}

// A stored hire date (yyyy-MM-dd) as the payslip writes it, dd/MM/yyyy; a text that is no such date
// prints as it is stored.
QString hireDateText(const QString &stored)
{
    // The stored text is trimmed first, so surrounding spaces neither spoil the parse nor reach
    // the page.
    const QDate date = QDate::fromString(stored.trimmed(), Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : stored.trimmed();
}

// Two blocks of lines side by side: one on the left, one on the right, centred on each other.
void addSideBySide(pdf::Column &column, const QStringList &leftLines, const QStringList &rightLines, qreal width)
{
    const QFont font = pdf::sans(12);
    const pdf::TextBlock left {leftLines, font, 3};
    const pdf::TextBlock right {rightLines, font, 3};
    // Each block gets at most half the width less the gap: with a width of 470, each block is
    // capped at 225 points. A narrower block keeps its natural width.
    const qreal widest = (width - blockGap) / 2;
    const qreal leftWidth = qMin(left.naturalWidth(), widest);
    const qreal rightWidth = qMin(right.naturalWidth(), widest);
    const qreal leftHeight = left.height(leftWidth);
    const qreal rightHeight = right.height(rightWidth);
    const qreal height = qMax(leftHeight, rightHeight);
    // Captures by value because the column draws after this function returns. The left block sits
    // at the left edge and the right block against the right edge, each centred vertically within
    // the taller height.
    column.add(height, [=](QPainter &painter, QPointF topLeft) {
        left.draw(painter, QRectF(topLeft.x(), topLeft.y() + (height - leftHeight) / 2, leftWidth, leftHeight));
        right.draw(painter,
                   QRectF(topLeft.x() + width - rightWidth, topLeft.y() + (height - rightHeight) / 2, rightWidth,
                          rightHeight));
    });
}

// The information rows: the worker's post on the left and the worker's identity on the right; under
// them the matricule and hire date on the left, the month's absences and overtime on the right.
void addInformationRows(pdf::Column &column, const PayslipContent &content, qreal width)
{
    // The family-situation label is always written with no value after it. An empty NSS prints a
    // blank rule instead, to be filled in by hand.
    addSideBySide(column,
                  {QStringLiteral("Fonction: ") + content.position,
                   QStringLiteral("Affectation: ") + content.branchName,
                   QStringLiteral("N compte: ") + content.ccpAccount},
                  {QStringLiteral("Nom: ") + content.name, QStringLiteral("Sit Familiale: "),
                   QStringLiteral("N ss: ") + (content.nss.isEmpty() ? QStringLiteral("__________") : content.nss),
                   QStringLiteral("Date: ") + content.date},
                  width);
    QStringList employment {QStringLiteral("Matricule: ") + content.matricule};
    // The second row lists only the facts that are present. Without a hire date, absences or
    // overtime, those lines are left out, and the right block can be empty.
    if (!content.hireDate.isEmpty())
        employment.append(QStringLiteral("Date d'entrée: ") + content.hireDate);
    QStringList month;
    if (!content.absenceDays.isEmpty())
        month.append(QStringLiteral("Absences: ") + content.absenceDays + QStringLiteral(" j"));
    if (!content.overtimeHours.isEmpty())
        month.append(QStringLiteral("Heures sup.: ") + content.overtimeHours + QStringLiteral(" h"));
    column.addSpace(3);
    addSideBySide(column, employment, month, width);
}

void addTable(pdf::Column &column, const PayslipContent &content, qreal width)
{
    // Weights 3, 2, 2, 2, 2 give the element column 3/11 of the width and each other column 2/11.
    const pdf::Table table({3, 2, 2, 2, 2}, width, 5, 1);
    const pdf::Table::RowStyle header {pdf::sans(14, true), Qt::white, headerBlueGrey};
    const pdf::Table::RowStyle body {pdf::sans(12), Qt::black, QColor()};
    const QStringList titles {QStringLiteral("Élément"), QStringLiteral("Base"), QStringLiteral("Taux"),
                              QStringLiteral("Gains"), QStringLiteral("Retenues")};
    column.add(table.rowHeight(titles, header.font),
               [=](QPainter &painter, QPointF topLeft) { table.drawRow(painter, topLeft, titles, header); });
    for (const QStringList &row : content.rows) {
        column.add(table.rowHeight(row, body.font),
                   [=](QPainter &painter, QPointF topLeft) { table.drawRow(painter, topLeft, row, body); });
    }
}

void addNetBox(pdf::Column &column, const PayslipContent &content, qreal width)
{
    const QFont font = pdf::sans(16, true);
    const QString text = QStringLiteral("Net à payer: ") + formatAmountDA(content.netToPay);
    // The text is measured at a width of 1e6 so it stays on one line. The box adds 12 points of
    // padding on each side and 6 above and below.
    const QSizeF box(pdf::textWidth(text, font) + 2 * 12, pdf::textHeight(text, font, 1e6) + 2 * 6);
    column.add(box.height(), [=](QPainter &painter, QPointF topLeft) {
        // Right-aligned: the box's left edge sits at the column width minus the box's own width.
        const QRectF rect(QPointF(topLeft.x() + width - box.width(), topLeft.y()), box);
        pdf::drawBox(painter, rect, QColor(), netGreen, 1, pdf::Corners::all(6));
        pdf::drawText(painter, rect, text, font, netGreen, Qt::AlignCenter);
    });
}

// Everything inside the band's padding, from the divider to the net box.
pdf::Column body(const PayslipContent &content, qreal width)
{
    pdf::Column column;
    column.add(1, [=](QPainter &painter, QPointF topLeft) {
        // The line is drawn half a point into its one-point row, so the one-point stroke fills
        // that row.
        pdf::drawHorizontalLine(painter, topLeft.x(), topLeft.x() + width, topLeft.y() + 0.5, dividerGrey, 1);
    });
    column.addSpace(10);
    addInformationRows(column, content, width);
    column.addSpace(20);
    QStringList companyLines {
        QStringLiteral("Activité: ") + content.activity, QStringLiteral("Société: ") + content.entrepriseName,
        QStringLiteral("Branche: ") + content.branchName, QStringLiteral("N° Adhérent: ") + content.adherentNumber};
    // The NIF and NIS lines appear only when the company has them. The other four lines always
    // print, even with empty values.
    if (!content.nif.isEmpty())
        companyLines.append(QStringLiteral("NIF: ") + content.nif);
    if (!content.nis.isEmpty())
        companyLines.append(QStringLiteral("NIS: ") + content.nis);
    const pdf::TextBlock company {companyLines, pdf::sans(12)};
    const qreal companyHeight = company.height(width);
    column.add(companyHeight, [=](QPainter &painter, QPointF topLeft) {
        company.draw(painter, QRectF(topLeft, QSizeF(width, companyHeight)));
    });
    column.addSpace(20);
    addTable(column, content, width);
    column.addSpace(20);
    addNetBox(column, content, width);
    return column;
}

// One payslip on the page whose printable area, in points, is `page`: the painter draws in points
// from its top-left corner.
void paintPayslip(QPainter &painter, QSizeF page, const PayslipContent &content)
{
    const qreal width = page.width();
    const QFont bandFont = pdf::sans(18, true);
    const QString bandText = QStringLiteral("Fiche de paie - ") + content.monthTitle;
    // The band sits inside the frame border on both sides. Its text gets 10 points of padding all
    // round, so the band is the text height plus 20.
    const qreal bandWidth = width - 2 * frameBorder;
    const qreal bandHeight = pdf::textHeight(bandText, bandFont, bandWidth - 2 * 10) + 2 * 10;
    // The body is laid out at the band width less the content padding on both sides.
    const pdf::Column inner = body(content, bandWidth - 2 * contentPadding);
    // For example, a band 45 high and a body 600 high give 2 + 45 + 40 + 600 = 687 points.
    const qreal height = 2 * frameBorder + bandHeight + 2 * contentPadding + inner.height();

    // Only a payslip taller than the page is shrunk, and it is then centred horizontally. A
    // shorter payslip keeps its full size at the top of the page.
    if (height > page.height()) {
        const qreal scale = page.height() / height;
        painter.translate(width * (1 - scale) / 2, 0);
        painter.scale(scale, scale);
    }
    pdf::drawBox(painter, QRectF(0, 0, width, height), QColor(), frameGrey, 1, pdf::Corners::all(10));
    const QRectF band(frameBorder, frameBorder, bandWidth, bandHeight);
    pdf::drawBox(painter, band, bandBlueGrey, QColor(), 0, pdf::Corners::top(8));
    pdf::drawText(painter, band.adjusted(10, 10, -10, -10), bandText, bandFont, Qt::white, Qt::AlignCenter);
    // The body starts one padding below the band and one padding in from the frame.
    inner.draw(painter, QPointF(frameBorder + contentPadding, frameBorder + bandHeight + contentPadding));
}

} // namespace

PayslipContent payslipContentOf(const RowMap &worker, const RowMap &entreprise, const RowMap &branch,
                                const SalaryArchive &archive, double absenceDays, double overtimeHours, double advances)
{
    const auto text = [](const RowMap &row, const char *column) { return row.value(QLatin1String(column)).toString(); };
    // The printed date is the local day the archive was issued. The month title and the document
    // title use the paid period instead.
    const QDate issued = archive.issued.local.date();
    const PayPeriod paid = archive.paidPeriod();
    PayslipContent content;
    content.monthTitle = paid.frenchTitle();
    content.date = issued.toString(QStringLiteral("dd/MM/yyyy"));
    content.position = text(worker, "position");
    content.branchName = text(branch, "name");
    content.ccpAccount = text(worker, "ccp_account");
    content.name = text(worker, "name");
    content.nss = text(worker, "nss");
    content.matricule = text(worker, "matricule");
    content.hireDate = hireDateText(text(worker, "hire_date"));
    // A quantity of zero leaves the absences or overtime line off the payslip.
    content.absenceDays = quantityOrEmpty(absenceDays);
    content.overtimeHours = quantityOrEmpty(overtimeHours);
    content.activity = text(entreprise, "activity");
    content.entrepriseName = text(entreprise, "name");
    content.adherentNumber = text(entreprise, "adherent_number");
    content.nif = text(entreprise, "nif");
    content.nis = text(entreprise, "nis");
    content.rows = payslipTableRows(archive.elements, archive.irg, advances);
    content.advances = advances;
    // The net to pay deducts the advances from the archive's net salary, matching the advance row
    // that payslipTableRows adds.
    content.netToPay = archive.netSalary() - advances;
    content.title = payslipTitle(text(worker, "name"), paid.firstDay());
    return content;
}

QList<QStringList> payslipTableRows(const QList<ElementSalaire> &elements, double irgAmount, double advances)
{
    QList<QStringList> rows;
    for (const ElementSalaire &element : elements) {
        const GainDeduction amounts = gainAndDeduction(element);
        // The base salary shows "-" as its rate; every other element prints its taux text as
        // stored.
        rows.append({element.name, amountOrEmpty(readBase(element.base)),
                     element.isSalaireBase ? QStringLiteral("-") : element.taux, amountOrEmpty(amounts.gain),
                     amountOrEmpty(amounts.deduction)});
    }
    // The TOTAL row sums the elements alone through sumGainsAndDeductions. The IRG and advance
    // rows are added separately from their own arguments.
    const GainDeduction totals = sumGainsAndDeductions(elements);
    rows.append({QStringLiteral("IRG"), QString(), QString(), QString(), formatAmount(irgAmount)});
    // The advance row is added only for a positive advance.
    if (advances > 0)
        rows.append({QStringLiteral("Avance sur salaire"), QString(), QString(), QString(), formatAmount(advances)});
    rows.append(
        {QStringLiteral("TOTAL"), QString(), QString(), formatAmount(totals.gain), formatAmount(totals.deduction)});
    return rows;
}

QString payslipFileName(const QString &workerName, QDate month)
{
    // safeFileName is applied to the whole name, worker name and yyyy-MM month included.
    return safeFileName(QStringLiteral("fiche_paie_%1_%2.pdf").arg(workerName, month.toString(QStringLiteral("yyyy-MM"))));
}

QString payslipTitle(const QString &workerName, QDate month)
{
    return QStringLiteral("Fiche de paie - %1 - %2").arg(workerName, month.toString(QStringLiteral("yyyy-MM")));
}

PayslipDocument::PayslipDocument(PayslipContent content) : m_content(std::move(content)) { }

QPageLayout PayslipDocument::pageLayout() const
{
    return pdf::a4Portrait(pageMargin);
}

void PayslipDocument::paint(QPainter &painter, QPagedPaintDevice &device) const
{
    // Paints the single payslip with the printable size that usePoints returns.
    paintPayslip(painter, pdf::usePoints(painter, device), m_content);
}

PayslipRunDocument::PayslipRunDocument(QList<PayslipContent> pages, QString title, QString author)
    : m_pages(std::move(pages)), m_title(std::move(title)), m_author(std::move(author))
{
}

QPageLayout PayslipRunDocument::pageLayout() const
{
    return pdf::a4Portrait(pageMargin);
}

void PayslipRunDocument::paint(QPainter &painter, QPagedPaintDevice &device) const
{
    const QSizeF page = pdf::usePoints(painter, device);
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        // Each payslip after the first starts a new page. If newPage fails, the remaining payslips
        // are not painted.
        if (i > 0 && !device.newPage())
            return;
        // save and restore undo any translation and scale that paintPayslip applies, so each page
        // starts unscaled.
        painter.save();
        paintPayslip(painter, page, m_pages[i]);
        painter.restore();
    }
}
