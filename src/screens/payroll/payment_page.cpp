/*
 * Builds the payment page: one section per payment list, each with a caption, a table and, except
 * for the accounts to correct, export buttons, all under a label with the month's net total.
 * _loadPaper reads the month's payments for the chosen period and company, groups them on a worker
 * thread, then showPayments fills every section and keeps the result in m_payments. The period and
 * company behind that result are kept as well. The three exports read only these kept values, so
 * they print what is on screen rather than what the chooser now holds. Sections and buttons are
 * hidden or disabled while their list is empty.
 */
#include "screens/payroll/payment_page.h"

#include "components/action_button.h"
#include "components/page_scroll_area.h"
#include "components/period_chooser.h"
#include "components/theme.h"
#include "data/db_helper.h"
#include "payroll/money.h"
#include "platform/services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// These three tables are indexed by MonthPayments::List, so their order must follow the list
// values and each needs at least ListCount entries, since the loops below read every index up to
// ListCount - 1.
const QString listTitles[] = {QStringLiteral("قائمة التحويلات CCP"), QStringLiteral("قائمة التحويلات البنكية"),
                              QStringLiteral("قائمة الدفع نقدًا"), accountsToCorrectTitle};
const char *const listNames[] = {"ccp", "bank", "cash", "toCorrect"};
// There is no CSV name for the accounts to correct: that list gets no CSV button, so exportListCsv
// is never reached with it.
const QString csvPrefixes[] = {QStringLiteral("virements_ccp"), QStringLiteral("virements_bancaires"),
                               QStringLiteral("emargement"), QString()};

QString amountDA(double amount)
{
    return formatAmount(amount) + QStringLiteral(" دج");
}

// The caption of a list joins its title, its number of payments and their total with dashes; the
// same text heads each table and, for lists that are not empty, goes into the page's summary.
QString captionText(const MonthPayments &payments, MonthPayments::List list)
{
    return QStringLiteral("%1 — العدد: %2 — المجموع: %3")
        .arg(listTitles[list])
        .arg(payments.count(list))
        .arg(amountDA(payments.total(list)));
}

} // namespace

// The cash PDF button is made here rather than in the loop because it is kept as a member; it is
// connected once below, and the loop then places it in the cash section's button row.
PaymentPage::PaymentPage(QWidget *parent)
    : PaperPage(QStringLiteral("الدفع"), Exports::PdfOnly, parent), m_monthTotal(new QLabel),
      m_cashPdf(actionButton(QStringLiteral("ورقة الدفع نقدًا PDF"), theme::icon::pictureAsPdf))
{
    setObjectName(QStringLiteral("paymentPage"));
    pdfButton()->setText(QStringLiteral("أمر بالتحويل"));
    pdfButton()->setAccessibleName(QStringLiteral("أمر بالتحويل PDF"));

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_monthTotal->setObjectName(QStringLiteral("monthTotalLabel"));
    m_monthTotal->setFont(theme::cairo(17, true));
    m_monthTotal->setWordWrap(true);
    m_monthTotal->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_monthTotal->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_monthTotal);

    m_cashPdf->setObjectName(QStringLiteral("cashPdfButton"));
    connect(m_cashPdf, &QPushButton::clicked, this, &PaymentPage::exportCashPdf);

    // Builds one section per list and fills every member array at the same index; m_csvButtons
    // keeps its null start for the accounts to correct.
    for (int index = 0; index < MonthPayments::ListCount; ++index) {
        const auto list = MonthPayments::List(index);
        const QString name = QString::fromLatin1(listNames[list]);
        auto *section = new QWidget;
        section->setObjectName(name + QStringLiteral("Section"));
        auto *sectionLayout = new QVBoxLayout(section);
        sectionLayout->setContentsMargins(0, 8, 0, 0);
        sectionLayout->setSpacing(6);

        auto *caption = new QLabel(listTitles[list]);
        caption->setObjectName(name + QStringLiteral("Caption"));
        caption->setFont(theme::cairo(16, true));
        caption->setWordWrap(true);
        caption->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        caption->setFocusPolicy(Qt::StrongFocus);
        if (list == MonthPayments::ToCorrect) {
            QPalette red = caption->palette();
            red.setColor(QPalette::WindowText, theme::errorColor);
            caption->setPalette(red);
        }

        // Each model starts with only its column titles, so an empty table still shows its header
        // before any load.
        auto *model = new PaperTableModel(this);
        model->setContent({MonthPayments::shownTitles(list), {}, {}, 0, {}});
        auto *view = new PaperTableView(model);
        view->setObjectName(name + QStringLiteral("Table"));
        view->setAccessibleName(listTitles[list]);
        view->setMinimumHeight(150);

        sectionLayout->addWidget(caption);
        sectionLayout->addWidget(view);
        if (list != MonthPayments::ToCorrect) {
            auto *buttons = new QHBoxLayout;
            buttons->setSpacing(12);
            QPushButton *csv = actionButton(QStringLiteral("CSV ") + listTitles[list], theme::icon::description);
            csv->setObjectName(name + QStringLiteral("CsvButton"));
            // The list is captured by value, so each CSV button exports its own list.
            connect(csv, &QPushButton::clicked, this, [this, list] { exportListCsv(list); });
            buttons->addWidget(csv);
            if (list == MonthPayments::Cash)
                buttons->addWidget(m_cashPdf);
            buttons->addStretch(1);
            sectionLayout->addLayout(buttons);
            m_csvButtons[list] = csv;
        }
        layout->addWidget(section);
        m_sections[list] = section;
        m_captions[list] = caption;
        m_models[list] = model;
        m_tables[list] = view;
    }
    layout->addStretch(1);

    buildLayout(new PageScrollArea(content));
    // This must run last because it touches every section, caption and model, so all of them must
    // already exist. With empty payments it hides every section and the total label, and disables
    // every export button until a load.
    showPayments({});
}

void PaymentPage::_loadPaper()
{
    // The period and company are read once and captured, so the result is stored against the
    // values it was asked for even if the chooser changes while it loads.
    const PayPeriod period = periodChooser()->period();
    const qint64 entreprise = *entrepriseId();
    // The grouping of the fetched rows into lists is launched asynchronously, off the calling
    // thread; only the second callback touches the page.
    load(DBHelper()
             .getMonthPayments(entreprise, period.isoText())
             .then(QtFuture::Launch::Async, [](const QList<RowMap> &rows) { return monthPaymentsOf(rows); }),
         [this, period, entreprise](const MonthPayments &payments) {
             m_shownPeriod = period;
             m_shownEntreprise = entreprise;
             showPayments(payments);
             const int toCorrect = payments.count(MonthPayments::ToCorrect);
             const QString status = toCorrect == 0
                 ? QString()
                 : QStringLiteral("%1: %2 (خارج قوائم التحويل؛ يجب تصحيح حساباتهم قبل الدفع)")
                       .arg(accountsToCorrectTitle)
                       .arg(toCorrect);
             // The summary begins with the month total that showPayments has just written, so that
             // call must come first. One caption follows for each list with at least one payment,
             // joined by Arabic commas.
             QStringList summary {m_monthTotal->text()};
             for (int list = 0; list < MonthPayments::ListCount; ++list) {
                 if (payments.count(MonthPayments::List(list)) > 0)
                     summary.append(captionText(payments, MonthPayments::List(list)));
             }
             showOutcome(!payments.isEmpty(), status, summary.join(QStringLiteral("، ")));
             // Nothing to order when the month is paid in cash only.
             pdfButton()->setEnabled(payments.transfers() > 0);
         });
}

void PaymentPage::showPayments(const MonthPayments &payments)
{
    // The payments are kept for the three exports, which read m_payments rather than the tables.
    m_payments = payments;
    const bool shown = !payments.isEmpty();
    m_monthTotal->setText(shown ? QStringLiteral("مجموع الصافي للدفع لهذا الشهر: %1").arg(amountDA(payments.monthTotal()))
                                : QString());
    m_monthTotal->setAccessibleName(m_monthTotal->text());
    m_monthTotal->setVisible(shown);
    for (int index = 0; index < MonthPayments::ListCount; ++index) {
        const auto list = MonthPayments::List(index);
        PaperTableModel::Content content;
        content.columnTitles = MonthPayments::shownTitles(list);
        for (const MonthPayments::Payment &payment : payments.lists[list]) {
            content.lines.append(MonthPayments::cells(list, payment, CellStyle::Shown));
            // A line is flagged when it belongs to the accounts to correct or when its amount to
            // pay is negative.
            content.flagged.append(list == MonthPayments::ToCorrect || payment.toPay < 0);
        }
        // The flagged column is the last one by default, with a fixed index for the accounts to
        // correct and another for the cash list.
        content.flaggedColumn = list == MonthPayments::ToCorrect ? 4 : int(content.columnTitles.size()) - 1;
        if (list == MonthPayments::Cash)
            content.flaggedColumn = 2;
        // A list gets a totals line only when it has payments, so an empty table shows no zero
        // totals.
        if (!content.lines.isEmpty())
            content.totals = payments.totalCells(list, CellStyle::Shown);
        m_models[list]->setContent(std::move(content));
        m_captions[list]->setText(captionText(payments, list));
        m_captions[list]->setAccessibleName(m_captions[list]->text());
        // A list with no one in it is not shown; the accounts to correct only when there are some.
        m_sections[list]->setVisible(shown && payments.count(list) > 0);
        // The pointer is null for the accounts to correct, which have no CSV button.
        if (m_csvButtons[list])
            m_csvButtons[list]->setEnabled(payments.count(list) > 0);
    }
    // The cash sheet PDF needs at least one cash payment.
    m_cashPdf->setEnabled(payments.count(MonthPayments::Cash) > 0);
}

void PaymentPage::exportPdf()
{
    const QString suggested = fileName(QStringLiteral("ordre_de_virement"), m_shownPeriod.isoText());
    // The company is looked up again by the identifier kept from the last load, and whenReady is
    // given the message to show if that lookup fails.
    whenReady(this, DBHelper().getEntrepriseById(m_shownEntreprise), QStringLiteral("تعذّر تحميل الشركة"),
              [this, suggested](const std::optional<RowMap> &row) {
                  // A company deleted since its payslips were issued is named as the papers name it.
                  const OrderingCompany ordering = row ? OrderingCompany::of(*row) : OrderingCompany();
                  services::printPreview().preview(
                      QStringLiteral("Document"),
                      std::make_shared<PaymentOrderDocument>(m_payments, ordering, company(), m_shownPeriod),
                      suggested + QStringLiteral(".pdf"));
              });
}

void PaymentPage::exportListCsv(MonthPayments::List list)
{
    // The file name pairs the list's prefix with the shown period's ISO text.
    saveCsv(fileName(csvPrefixes[list], m_shownPeriod.isoText()), paymentListCsv(m_payments, list));
}

void PaymentPage::exportCashPdf()
{
    // Like the CSV exports, this reads the kept payments and period, not the chooser.
    previewReport(paymentListReport(m_payments, MonthPayments::Cash, company(), m_shownPeriod),
                  fileName(QStringLiteral("emargement"), m_shownPeriod.isoText()));
}
