/*
 * Shows a company's declaration figures for a month or a quarter as seven rows of caption, value
 * and copy button. The kind combo box sets the period chooser's span, and PaperPage calls
 * _loadPaper when the company or period changes. Archived payslips are fetched and turned into
 * figures on a worker thread with the contribution rates, then showDeclaration fills every row.
 * m_declaration and m_shownRange keep the last shown result, so copying and the PDF export use
 * what is on screen.
 */
#include "screens/payroll/monthly_declarations_page.h"

#include "components/copy_button.h"
#include "components/outlined_field.h"
#include "components/period_chooser.h"
#include "components/theme.h"
#include "components/transient_message.h"
#include "data/db_helper.h"
#include "data/payroll_settings.h"
#include "data/salary_archive.h"
#include "payroll/money.h"
#include "platform/services.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Row order of the figures; FigureCount is the number of rows and also the index of the stretch
// row below them.
enum Figure {
    Workers,
    CnasBaseTotal,
    WorkerShare,
    EmployerShare,
    SocialWorksShare,
    TotalDue,
    IrgWithheld,
    FigureCount
};

// The employer's and social-works captions carry their rate from the settings; any index not
// listed, meaning IrgWithheld, falls through to the IRG caption.
QString captionOf(int figure, const ContributionRates &rates)
{
    switch (figure) {
    case Workers:
        return QStringLiteral("عدد العمال المدفوعة أجورهم");
    case CnasBaseTotal:
        return QStringLiteral("مجموع وعاء اشتراكات CNAS");
    case WorkerShare:
        return QStringLiteral("حصة العامل");
    case EmployerShare:
        return QStringLiteral("حصة صاحب العمل (%1)").arg(rates.employer);
    case SocialWorksShare:
        return QStringLiteral("حصة صندوق الخدمات الاجتماعية (%1)").arg(rates.socialWorks);
    case TotalDue:
        return QStringLiteral("المجموع المستحق لـ CNAS");
    default:
        break;
    }
    return QStringLiteral("IRG المقتطع من الأجور (G50)");
}

// The figure as the clipboard takes it: the count, or the amount with two decimals.
QString plainValue(int figure, const DeclarationFigures &figures)
{
    // Any index not listed, meaning IrgWithheld, gives the IRG amount.
    switch (figure) {
    case Workers:
        return QString::number(figures.workers);
    case CnasBaseTotal:
        return formatAmount(figures.cnasBase);
    case WorkerShare:
        return formatAmount(figures.workerShare);
    case EmployerShare:
        return formatAmount(figures.employerShare);
    case SocialWorksShare:
        return formatAmount(figures.socialWorksShare);
    case TotalDue:
        return formatAmount(figures.totalDue);
    default:
        break;
    }
    return formatAmount(figures.irg);
}

QString shownValue(int figure, const DeclarationFigures &figures)
{
    // The same text that the clipboard gets, with a currency suffix on every figure except the
    // worker count.
    return figure == Workers ? plainValue(figure, figures) : plainValue(figure, figures) + QStringLiteral(" دج");
}

} // namespace

MonthlyDeclarationsPage::MonthlyDeclarationsPage(QWidget *parent)
    : PaperPage(QStringLiteral("التصريحات الشهرية"), Exports::PdfOnly, parent), m_kind(new QComboBox)
{
    setObjectName(QStringLiteral("monthlyDeclarationsPage"));
    m_kind->setObjectName(QStringLiteral("kindChoice"));
    m_kind->setFrame(false);
    m_kind->setFont(theme::cairo(16));
    // Each item stores its Span as int data, which the lambda below reads back when the choice
    // changes.
    m_kind->addItem(QStringLiteral("شهري"), int(PayPeriodRange::Span::Month));
    m_kind->addItem(QStringLiteral("فصلي"), int(PayPeriodRange::Span::Quarter));
    connect(m_kind, &QComboBox::currentIndexChanged, this,
            [this](int index) { periodChooser()->setSpan(PayPeriodRange::Span(m_kind->itemData(index).toInt())); });

    auto *figures = new QWidget;
    auto *grid = new QGridLayout(figures);
    grid->setContentsMargins(0, 12, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(14);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, theme::blue);
    // Labels and buttons are appended in figure order, so m_captions[f], m_values[f] and
    // m_copies[f] all belong to figure f, as showDeclaration and copyFigure assume.
    for (int figure = 0; figure < FigureCount; ++figure) {
        auto *caption = new QLabel;
        caption->setFont(theme::cairo(18));
        auto *value = new QLabel(QStringLiteral("-"));
        value->setObjectName(QStringLiteral("figure%1").arg(figure));
        value->setFont(theme::cairo(18, true));
        value->setPalette(blue);
        // Values are selectable and take focus, so a keyboard user can reach and read each one.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setFocusPolicy(Qt::StrongFocus);
        QToolButton *copy = copyButton(QString());
        copy->setObjectName(QStringLiteral("copyFigure%1").arg(figure));
        connect(copy, &QToolButton::clicked, this, [this, figure] { copyFigure(figure); });
        grid->addWidget(caption, figure, 0);
        grid->addWidget(value, figure, 1);
        grid->addWidget(copy, figure, 2);
        m_captions.append(caption);
        m_values.append(value);
        m_copies.append(copy);
    }
    // The empty column 3 and row FigureCount take the spare room, which keeps the figures packed
    // together.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(FigureCount, 1);

    auto *kindField = new OutlinedFrame(QStringLiteral("نوع التصريح"), m_kind);
    buildLayout(figures, kindField);
    // Fills captions, tooltips and accessible names from a default declaration before any load.
    showDeclaration({});
}

void MonthlyDeclarationsPage::_loadPaper()
{
    const PayPeriodRange range = periodChooser()->range();
    // The rates request runs alongside the payslip query; the continuation blocks on
    // rates.result() only on a pool thread, never on the GUI thread.
    const QFuture<ContributionRates> rates = payroll_settings::contributionRates();
    load(DBHelper()
             .getArchivedPayslips(*entrepriseId(), range.first().isoText(), range.last().isoText())
             .then(QtFuture::Launch::Async,
                   [rates](const QList<RowMap> &rows) {
                       const ContributionRates chosen = rates.result();
                       return Declaration {declarationOf(archivedPayslipsOf(rows), chosen), chosen};
                   }),
         [this, range](const Declaration &declaration) {
             // The range is recorded only when its figures are shown, so the export names the
             // period of the figures on screen.
             m_shownRange = range;
             showDeclaration(declaration);
             const DeclarationFigures &figures = declaration.figures;
             // The status line is empty unless some payslips could not be read; with 2 such
             // payslips, it shows 2 and says the worker's share of those is not counted.
             const QString status = figures.unreadable == 0 ? QString()
                                                            : QStringLiteral("⚠️ كشوف لا تُقرأ عناصرها: %1 (حصة "
                                                                             "العامل فيها غير محسوبة)")
                                                                  .arg(figures.unreadable);
             // The summary that is announced is read back from the TotalDue labels, so
             // showDeclaration must run first.
             showOutcome(figures.payslips > 0, status,
                         m_captions[TotalDue]->text() + QStringLiteral(": ") + m_values[TotalDue]->text());
         });
}

void MonthlyDeclarationsPage::showDeclaration(const Declaration &declaration)
{
    m_declaration = declaration;
    // With no payslip every value becomes a dash and copying is disabled, but the captions still
    // take the current rates.
    const bool shown = declaration.figures.payslips > 0;
    for (int figure = 0; figure < FigureCount; ++figure) {
        const QString caption = captionOf(figure, declaration.rates);
        m_captions[figure]->setText(caption);
        m_values[figure]->setText(shown ? shownValue(figure, declaration.figures) : QStringLiteral("-"));
        m_values[figure]->setAccessibleName(caption + QStringLiteral(": ") + m_values[figure]->text());
        m_copies[figure]->setToolTip(QStringLiteral("نسخ ") + caption);
        m_copies[figure]->setAccessibleName(m_copies[figure]->toolTip());
        m_copies[figure]->setEnabled(shown);
    }
}

void MonthlyDeclarationsPage::copyFigure(int index)
{
    // Copies from m_declaration rather than from the label, so the clipboard gets the figure
    // without the currency suffix.
    services::clipboard().setText(plainValue(index, m_declaration.figures));
    TransientMessage::show(this,
                           QStringLiteral("✅ تم نسخ ") + m_captions[index]->text() + QStringLiteral(" إلى الحافظة"));
}

void MonthlyDeclarationsPage::exportPdf()
{
    // Uses the range of the shown figures rather than the chooser's current one.
    previewReport(declarationSummaryReport(m_declaration.figures, m_declaration.rates, company(), m_shownRange),
                  fileName(QStringLiteral("declaration"), m_shownRange.fileText()));
}
