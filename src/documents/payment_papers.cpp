/*
 * Sorts a month's payment rows into four lists: CCP transfers, bank transfers, cash, and accounts
 * to correct. It then turns those lists into screen cells, CSV lines and printed table reports.
 * monthPaymentsOf fills MonthPayments.lists, which is indexed by the List enum, and every other
 * function here reads those lists. amountColumnOf, the title lists and the per-list arrays in
 * paymentListReport all follow that same enum order. PaymentOrderDocument paints a one-page
 * transfer order from the CCP and bank figures, then adds a printed list for each of those two
 * lists that has payments.
 */
#include "documents/payment_papers.h"

#include "documents/pdf_page.h"
#include "payroll/amount_in_words.h"
#include "payroll/bank_accounts.h"
#include "payroll/money.h"

#include <QPainter>

namespace {

// The stored method is compared with this text exactly, so any other spelling or spacing sends the
// payment to the ToCorrect list with a problem text.
const QString cashMethod = QStringLiteral("Espèces");
constexpr qreal pageMargin = 42.5; // 1.5 cm

QString textOf(const RowMap &row, const char *column)
{
    // A missing or null column gives an empty text, because QVariant::toString returns an empty
    // string for an invalid value.
    return row.value(QLatin1String(column)).toString();
}

QString shownText(const QString &text, CellStyle style)
{
    // Only the screen style turns an empty text into "-". A CSV cell stays empty, so its field is
    // blank.
    return style == CellStyle::Shown && text.isEmpty() ? QStringLiteral("-") : text;
}

QString amountText(double amount, CellStyle style)
{
    // Screen cells go through formatAmount, while CSV cells use a decimal comma. The same amount
    // is therefore written differently in the two outputs.
    return style == CellStyle::Shown ? formatAmount(amount) : formatAmountDecimalComma(amount);
}

// The column of the amount to pay in each list.
int amountColumnOf(MonthPayments::List list)
{
    // Each index is the position of the amount title in shownTitles and frenchTitles. CCP is
    // matricule, name, number, key, amount, so 4. Bank is 3. Cash is 2, before the signature
    // column. The list to correct is 5, its last column.
    switch (list) {
    case MonthPayments::Ccp:
        return 4;
    case MonthPayments::Bank:
        return 3;
    case MonthPayments::Cash:
        return 2;
    default:
        return 5;
    }
}

} // namespace

double MonthPayments::total(List list) const
{
    // Sums the raw toPay values and rounds once at the end with round2, not payment by payment.
    double sum = 0;
    for (const Payment &payment : lists[list])
        sum += payment.toPay;
    return round2(sum);
}

double MonthPayments::monthTotal() const
{
    double sum = 0;
    // Adds the already rounded list totals, the list to correct included, then rounds again. The
    // loop relies on ListCount being the last enumerator.
    for (int list = 0; list < ListCount; ++list)
        sum += total(List(list));
    return round2(sum);
}

bool MonthPayments::isEmpty() const
{
    // True only when no list holds a payment, the list to correct included.
    for (const QList<Payment> &list : lists) {
        if (!list.isEmpty())
            return false;
    }
    return true;
}

QStringList MonthPayments::shownTitles(List list)
{
    const QString matricule = QStringLiteral("الرقم");
    const QString name = QStringLiteral("الاسم");
    const QString amount = QStringLiteral("المبلغ للدفع");
    // The Arabic screen titles have the same count and order of columns as frenchTitles, which
    // amountColumnOf and totalCells rely on.
    switch (list) {
    case Ccp:
        return {matricule, name, QStringLiteral("رقم CCP"), QStringLiteral("المفتاح"), amount};
    case Bank:
        return {matricule, name, QStringLiteral("RIB"), amount};
    case Cash:
        return {matricule, name, amount, QStringLiteral("الإمضاء")};
    default:
        return {matricule, name, QStringLiteral("طريقة الدفع"), QStringLiteral("رقم الحساب"), QStringLiteral("السبب"),
                amount};
    }
}

QStringList MonthPayments::frenchTitles(List list)
{
    const QString matricule = QStringLiteral("Matricule");
    const QString name = QStringLiteral("Nom et prénom");
    const QString amount = QStringLiteral("Net à payer");
    switch (list) {
    case Ccp:
        return {matricule, name, QStringLiteral("N° CCP"), QStringLiteral("Clé"), amount};
    case Bank:
        return {matricule, name, QStringLiteral("RIB"), amount};
    case Cash:
        return {matricule, name, amount, QStringLiteral("Émargement")};
    default:
        return {matricule, name, QStringLiteral("Mode de paiement"), QStringLiteral("Compte"), QStringLiteral("Motif"),
                amount};
    }
}

QStringList MonthPayments::cells(List list, const Payment &payment, CellStyle style)
{
    const QString matricule = shownText(payment.matricule, style);
    const QString name = shownText(payment.name, style);
    const QString amount = amountText(payment.toPay, style);
    // Builds one line in the column order of the titles. The CCP account is split into number and
    // key, and the bank account is grouped as a RIB. The list to correct shows the method and
    // account as stored, so a malformed account appears as it is.
    switch (list) {
    case Ccp: {
        const bank_accounts::CcpParts parts = bank_accounts::ccpParts(payment.account);
        return {matricule, name, parts.number, parts.key, amount};
    }
    case Bank:
        return {matricule, name, bank_accounts::groupedRib(payment.account), amount};
    case Cash:
        return {matricule, name, amount, QString()};
    default:
        return {matricule,
                name,
                shownText(payment.method, style),
                shownText(payment.account, style),
                payment.problem,
                amount};
    }
}

QStringList MonthPayments::totalCells(List list, CellStyle style) const
{
    // Sized from the screen titles so the totals line has as many cells as every other line; cells
    // left unfilled stay empty. For the bank list that is 4 cells: the label at 0, the count at 1
    // and the total at 3.
    QStringList cells(shownTitles(list).size());
    cells[0] = style == CellStyle::Shown ? QStringLiteral("المجموع") : QStringLiteral("Total");
    cells[1] = style == CellStyle::Shown ? QStringLiteral("العدد: %1").arg(count(list))
                                         : QStringLiteral("Nombre: %1").arg(count(list));
    cells[amountColumnOf(list)] = amountText(total(list), style);
    return cells;
}

MonthPayments monthPaymentsOf(const QList<RowMap> &rows)
{
    MonthPayments payments;
    // Each row lands in exactly one list. A row goes to ToCorrect unless one of the checks below
    // moves it.
    for (const RowMap &row : rows) {
        MonthPayments::Payment payment;
        payment.matricule = textOf(row, "matricule");
        payment.name = textOf(row, "name");
        payment.method = textOf(row, "payment_method");
        payment.account = textOf(row, "ccp_account");
        // The net salary less the advances, rounded to two decimals: a net of 45000 with 5000 of
        // advances gives 40000. The result is negative when the advances exceed the net.
        payment.toPay = round2(row.value(QStringLiteral("net_salary")).toDouble()
                               - row.value(QStringLiteral("advances")).toDouble());
        MonthPayments::List list = MonthPayments::ToCorrect;
        // Tests the raw values, because toString would turn a null column into the same empty text
        // as an empty one. When both columns are null, the payment is marked with this problem
        // instead of having its method checked.
        if (row.value(QStringLiteral("payment_method")).isNull() && row.value(QStringLiteral("name")).isNull()) {
            payment.problem = QStringLiteral("العامل محذوف");
        } else if (payment.method == bank_accounts::ccpMethod || payment.method == bank_accounts::bankMethod) {
            // A transfer needs an account that passes checkStored for its method. When the check
            // fails, the payment stays out of the transfer lists and carries the check's problem
            // text.
            const bank_accounts::Checked checked = bank_accounts::checkStored(payment.method, payment.account);
            if (checked.isValid())
                list = payment.method == bank_accounts::ccpMethod ? MonthPayments::Ccp : MonthPayments::Bank;
            else
                payment.problem = checked.problem;
        } else if (payment.method == cashMethod) {
            list = MonthPayments::Cash;
        } else {
            // An empty or unknown method leaves the payment in the list to correct.
            payment.problem = QStringLiteral("طريقة الدفع غير محددة");
        }
        payments.lists[list].append(payment);
    }
    return payments;
}

QList<QStringList> paymentListCsv(const MonthPayments &payments, MonthPayments::List list)
{
    // The French titles come first, then one CSV-styled line per payment in list order, then the
    // totals line, so the file has a single header row.
    QList<QStringList> lines {MonthPayments::frenchTitles(list)};
    for (const MonthPayments::Payment &payment : payments.lists[list])
        lines.append(MonthPayments::cells(list, payment, CellStyle::Csv));
    lines.append(payments.totalCells(list, CellStyle::Csv));
    return lines;
}

TableReport paymentListReport(const MonthPayments &payments, MonthPayments::List list, const PaperCompany &company,
                              PayPeriod period)
{
    // Both arrays are indexed by List in enum order: Ccp, Bank, Cash, ToCorrect. The list must be
    // below ListCount. Each weight list has one entry per column of frenchTitles: 5, 4, 4 and 6.
    static const QString titles[] = {QStringLiteral("Liste des virements CCP"),
                                     QStringLiteral("Liste des virements bancaires"),
                                     QStringLiteral("État d'émargement"), QStringLiteral("Comptes à corriger")};
    static const QList<qreal> weights[] = {{5, 14, 7, 3, 7}, {5, 13, 12, 7}, {5, 14, 7, 10}, {5, 11, 6, 9, 10, 7}};
    TableReport report;
    report.title = titles[list] + QStringLiteral(" - ") + period.frenchTitle();
    report.entrepriseName = company.name;
    report.nif = company.nif;
    report.nis = company.nis;
    report.adherentNumber = company.adherentNumber;
    report.orientation = QPageLayout::Portrait;
    report.columnTitles = MonthPayments::frenchTitles(list);
    report.columnWeights = weights[list];
    report.totals = true;
    // Tells the report which column receives the totals of the per-line amounts.
    report.amountColumn = amountColumnOf(list);
    for (const MonthPayments::Payment &payment : payments.lists[list]) {
        QStringList cells = MonthPayments::cells(list, payment, CellStyle::Shown);
        if (list == MonthPayments::Cash)
            cells.last() = QStringLiteral(" \n "); // room to sign
        // The single amount feeds the report totals. The flag marks a negative amount to pay, the
        // same field the DAS report sets for a worker without NSS.
        report.lines.append({cells, {payment.toPay}, payment.toPay < 0});
    }
    return report;
}

OrderingCompany OrderingCompany::of(const RowMap &entreprise)
{
    return {textOf(entreprise, "name"), textOf(entreprise, "nif"), textOf(entreprise, "address"),
            textOf(entreprise, "bank_account"), textOf(entreprise, "paying_institution")};
}

PaymentOrderDocument::PaymentOrderDocument(MonthPayments payments, OrderingCompany company, PaperCompany paperCompany,
                                           PayPeriod period)
    : m_payments(std::move(payments)), m_company(std::move(company)), m_paperCompany(std::move(paperCompany)),
      m_period(period)
{
    // An empty name or NIF on the ordering company falls back to the paper company's value. This
    // also fills author(), which returns m_company.name.
    if (m_company.name.isEmpty())
        m_company.name = m_paperCompany.name;
    if (m_company.nif.isEmpty())
        m_company.nif = m_paperCompany.nif;
}

QPageLayout PaymentOrderDocument::pageLayout() const
{
    return pdf::a4Portrait(pageMargin);
}

QString PaymentOrderDocument::title() const
{
    return QStringLiteral("Ordre de virement - ") + m_period.frenchTitle();
}

void PaymentOrderDocument::paint(QPainter &painter, QPagedPaintDevice &device) const
{
    // The order goes on the current page. Each list that follows starts with newPage, and a failed
    // newPage ends painting.
    paintOrder(painter, device);
    for (const MonthPayments::List list : {MonthPayments::Ccp, MonthPayments::Bank}) {
        if (m_payments.lists[list].isEmpty())
            continue;
        if (!device.newPage())
            return;
        // save and restore keep the table report's painter changes from reaching the next list.
        painter.save();
        TableReportDocument(paymentListReport(m_payments, list, m_paperCompany, m_period)).paint(painter, device);
        painter.restore();
    }
}

void PaymentOrderDocument::paintOrder(QPainter &painter, QPagedPaintDevice &device) const
{
    painter.save();
    // usePoints sets the painter to draw in points and returns the printable size. The layout
    // below is queued first and drawn at the end, so its total height is known before anything is
    // painted.
    const QSizeF page = pdf::usePoints(painter, device);
    const qreal width = page.width();
    // A value that is empty or blank after trimming prints as an em dash rather than leaving a
    // bare label.
    const auto orNone = [](const QString &text) { return text.trimmed().isEmpty() ? QStringLiteral("—") : text; };

    pdf::Column column;
    // Measures the text at the full width now and queues a draw at that height. Heights are known
    // up front so that column.height() can decide the scale.
    const auto addText = [&column, width](const QString &text, const QFont &font, Qt::Alignment alignment) {
        const qreal height = pdf::textHeight(text, font, width);
        column.add(height, [text, font, alignment, width, height](QPainter &p, QPointF topLeft) {
            pdf::drawText(p, QRectF(topLeft, QSizeF(width, height)), text, font, Qt::black, alignment);
        });
    };

    const pdf::TextBlock company {{m_company.name, QStringLiteral("NIF : ") + orNone(m_company.nif),
                                   QStringLiteral("Adresse : ") + orNone(m_company.address),
                                   QStringLiteral("Compte n° : ") + orNone(m_company.bankAccount)},
                                  pdf::sans(11),
                                  3};
    // The company block takes only the left half of the width and is measured at that width.
    const qreal companyHeight = company.height(width / 2);
    column.add(companyHeight, [company, width, companyHeight](QPainter &p, QPointF topLeft) {
        company.draw(p, QRectF(topLeft, QSizeF(width / 2, companyHeight)));
    });
    column.addSpace(24);
    addText(QStringLiteral("À l'attention de : ") + orNone(m_company.payingInstitution), pdf::sans(12, true),
            Qt::AlignRight | Qt::AlignTop);
    column.addSpace(30);
    addText(QStringLiteral("ORDRE DE VIREMENT"), pdf::sans(18, true), Qt::AlignHCenter | Qt::AlignTop);
    column.addSpace(6);
    addText(QStringLiteral("Salaires du mois de ") + m_period.frenchTitle(), pdf::sans(12),
            Qt::AlignHCenter | Qt::AlignTop);
    column.addSpace(24);
    addText(QStringLiteral("Nous vous prions de bien vouloir, par le débit de notre compte n° %1, virer les "
                           "salaires du mois de %2 aux bénéficiaires figurant sur les listes ci-jointes.")
                .arg(orNone(m_company.bankAccount), m_period.frenchTitle()),
            pdf::sans(11), Qt::AlignLeft | Qt::AlignTop);
    column.addSpace(16);

    // Weights 3, 1 and 2 split the width into a half, a sixth and a third.
    const pdf::Table table({3, 1, 2}, width, 4, 0.75);
    const pdf::Table::RowStyle titles {pdf::sans(10, true), Qt::white, QColor(0x37, 0x47, 0x4F)};
    const pdf::Table::RowStyle body {pdf::sans(10), Qt::black, QColor()};
    const pdf::Table::RowStyle total {pdf::sans(10, true), Qt::black, QColor(0xCF, 0xD8, 0xDC)};
    // The queued rows capture table by reference. This is valid only because column.draw runs
    // before paintOrder returns.
    const auto addRow = [&column, &table](const QStringList &cells, const pdf::Table::RowStyle &style) {
        column.add(table.rowHeight(cells, style.font),
                   [&table, cells, style](QPainter &p, QPointF topLeft) { table.drawRow(p, topLeft, cells, style); });
    };
    addRow({QStringLiteral("Nature"), QStringLiteral("Nombre"), QStringLiteral("Montant (DA)")}, titles);
    addRow({QStringLiteral("Virements CCP"), QString::number(m_payments.count(MonthPayments::Ccp)),
            formatAmount(m_payments.total(MonthPayments::Ccp))},
           body);
    addRow({QStringLiteral("Virements bancaires"), QString::number(m_payments.count(MonthPayments::Bank)),
            formatAmount(m_payments.total(MonthPayments::Bank))},
           body);
    // The total row uses transfers() and transfersTotal(), which cover the CCP and bank lists
    // only. Cash and accounts to correct are not part of the order.
    addRow({QStringLiteral("Total"), QString::number(m_payments.transfers()), formatAmount(m_payments.transfersTotal())},
           total);
    column.addSpace(20);
    // The amount in words comes from the same transfersTotal as the total row above it.
    addText(QStringLiteral("Arrêté le présent ordre à la somme de : ")
                + frenchAmountInWords(m_payments.transfersTotal()),
            pdf::sans(11, true), Qt::AlignLeft | Qt::AlignTop);
    column.addSpace(12);
    addText(QStringLiteral("Pièces jointes : liste(s) de %1 virement(s).").arg(m_payments.transfers()), pdf::sans(11),
            Qt::AlignLeft | Qt::AlignTop);
    column.addSpace(40);
    addText(QStringLiteral("Fait à ...................., le ....................\n\nSignature et cachet"),
            pdf::sans(11), Qt::AlignRight | Qt::AlignTop);

    // One page: a long address or name is drawn smaller rather than pushed onto a second page.
    if (column.height() > page.height()) {
        // For example, a column 900 points high on a 760-point page gives a scale of about 0.84.
        // The translation then moves the drawing right by about 8% of the width, so the shrunk
        // order stays centred.
        const qreal scale = page.height() / column.height();
        painter.translate(width * (1 - scale) / 2, 0);
        painter.scale(scale, scale);
    }
    column.draw(painter, QPointF(0, 0));
    painter.restore();
}
