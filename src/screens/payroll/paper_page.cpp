/*
 * Provides the shared frame of the payroll paper pages: the company and period choices, a status
 * line and the export buttons. The constructor connects both choices to reload, which calls the
 * subclass's _loadPaper only while a company is selected, and it starts loading the company list.
 * A subclass calls buildLayout with its content, loads through load() so that only the newest
 * request's result is shown, and reports with showOutcome, which also enables or disables the
 * exports. The export helpers name files from the chosen company and period and hand CSV bytes or
 * a report to the platform services.
 */
#include "screens/payroll/paper_page.h"

#include "components/accessibility.h"
#include "components/action_button.h"
#include "components/outlined_field.h"
#include "components/period_chooser.h"
#include "components/row_combo_box.h"
#include "components/theme.h"
#include "components/transient_message.h"
#include "data/db_helper.h"
#include "documents/csv_file.h"
#include "documents/table_report_document.h"
#include "platform/services.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QString PaperPage::emptyPeriodText = QStringLiteral("لا توجد كشوف رواتب لهذه الفترة");

namespace {

// The only file type the CSV save dialog offers.
const QList<FileTypeGroup> csvFiles = {{QStringLiteral("CSV"), {QStringLiteral("csv")}}};

// The companies as the list offers them: a company deleted since its payslips were archived is
// named by its number.
QList<RowMap> offeredEntreprises(QList<RowMap> rows)
{
    // For example, a row with deleted 1 and id 7 is renamed with "#7"; rows that are not deleted
    // keep their own name.
    for (RowMap &row : rows) {
        if (row.value(QStringLiteral("deleted")).toInt() == 1)
            row.insert(QStringLiteral("name"),
                       QStringLiteral("شركة محذوفة #%1").arg(row.value(QStringLiteral("id")).toLongLong()));
    }
    return rows;
}

// The widget and those inside it that Tab stops on, in the order they were made.
QList<QWidget *> focusableIn(QWidget *widget)
{
    QList<QWidget *> focusable;
    if (!widget)
        return focusable;
    // The widget itself is listed only if Tab stops on it.
    if (widget->focusPolicy() & Qt::TabFocus)
        focusable.append(widget);
    // findChildren searches all descendants; a child with a focus proxy is skipped because focus
    // passes to its proxy.
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy())
            focusable.append(child);
    }
    return focusable;
}

} // namespace

PaperPage::PaperPage(const QString &title, Exports exports, QWidget *parent)
    : TitledPage(title, TitlePlacement::Centre, parent), m_companies(new RowComboBox({}, QStringLiteral("بدون اسم"))),
      m_period(new PeriodChooser), m_status(new QLabel),
      m_pdf(actionButton(QStringLiteral("تصدير PDF"), theme::icon::pictureAsPdf))
{
    m_companies->setObjectName(QStringLiteral("companyChoice"));
    m_companies->setFrame(false);
    m_companies->setFont(theme::cairo(16));
    // Any change of company or period reloads the paper.
    connect(m_companies, &RowComboBox::selectedIdChanged, this, &PaperPage::reload);
    connect(m_period, &PeriodChooser::rangeChanged, this, &PaperPage::reload);

    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setFont(theme::cairo(15));
    m_status->setWordWrap(true);
    m_status->setText(QStringLiteral("اختر الشركة والفترة"));

    m_pdf->setObjectName(QStringLiteral("pdfButton"));
    connect(m_pdf, &QPushButton::clicked, this, [this] { exportPdf(); });
    if (exports == Exports::PdfAndCsv) {
        m_csv = actionButton(QStringLiteral("تصدير CSV"), theme::icon::description);
        m_csv->setObjectName(QStringLiteral("csvButton"));
        connect(m_csv, &QPushButton::clicked, this, [this] { exportCsv(); });
    }
    // The exports stay disabled until a load's outcome enables them.
    setExportsEnabled(false);
    _loadEntreprises();
}

void PaperPage::buildLayout(QWidget *content, QWidget *extraChoice)
{
    auto *choices = new QHBoxLayout;
    choices->setSpacing(12);
    // The company and period choices get stretch 2 each and the extra choice gets 1.
    choices->addWidget(new OutlinedFrame(QStringLiteral("الشركة"), m_companies), 2);
    if (extraChoice)
        choices->addWidget(extraChoice, 1);
    choices->addWidget(m_period, 2);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_pdf);
    if (m_csv)
        buttons->addWidget(m_csv);
    buttons->addStretch(1);

    body()->setContentsMargins(20, 20, 20, 20);
    body()->setSpacing(12);
    body()->addLayout(choices);
    body()->addWidget(m_status);
    body()->addWidget(content, 1);
    body()->addLayout(buttons);

    // Tab follows reading order, whatever order the subclass made its controls in.
    QList<QWidget *> order {m_companies};
    order += focusableIn(extraChoice);
    order += {m_period->monthChoice(), m_period->yearChoice()};
    order += focusableIn(content);
    order += {m_pdf, m_csv};
    // m_csv is null on a PdfOnly page, and extraChoice may add nothing; dropping the nulls keeps
    // setTabOrder from getting a null widget.
    order.removeAll(nullptr);
    // Chains the order in pairs: for a, b, c it sets a before b, then b before c.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void PaperPage::_loadEntreprises()
{
    whenReady(this, DBHelper().getPayrollEntreprises(), QStringLiteral("تعذّر تحميل الشركات"),
              [this](const QList<RowMap> &rows) {
                  // The renamed list is kept so that company() can find the chosen row's data by
                  // the combo box index.
                  m_entreprises = offeredEntreprises(rows);
                  m_companies->setRows(m_entreprises);
              });
}

void PaperPage::reload()
{
    // With no company chosen nothing loads, and the status line keeps its prompt.
    if (entrepriseId())
        _loadPaper();
}

std::optional<qint64> PaperPage::entrepriseId() const
{
    return m_companies->selectedId();
}

PaperCompany PaperPage::company() const
{
    const int index = m_companies->currentIndex();
    // QList::value gives a default row for an index out of range; with no selection the header is
    // a default PaperCompany.
    return index >= 0 ? PaperCompany::of(m_entreprises.value(index)) : PaperCompany();
}

void PaperPage::showOutcome(bool hasLines, const QString &status, const QString &summary)
{
    // With lines and an empty status, the status line is hidden.
    m_status->setText(hasLines ? status : emptyPeriodText);
    m_status->setVisible(!m_status->text().isEmpty());
    setExportsEnabled(hasLines);
    Announcement::announce(this, hasLines ? summary : emptyPeriodText);
}

void PaperPage::setExportsEnabled(bool enabled)
{
    m_pdf->setEnabled(enabled);
    if (m_csv)
        m_csv->setEnabled(enabled);
}

void PaperPage::saveCsv(const QString &suggestedName, const QList<QStringList> &lines)
{
    // The bytes are built before the dialog opens and captured by value for the callback.
    const QByteArray bytes = csvBytes(lines);
    whenReady(this, services::filePicker().pickSaveFile(suggestedName + QStringLiteral(".csv"), csvFiles),
              QStringLiteral("تعذّر حفظ الملف"), [this, bytes](const std::optional<QString> &path) {
                  // Without a path nothing is saved and nothing is shown.
                  if (!path)
                      return;
                  // An empty failure text means the save succeeded; otherwise the text is shown
                  // after the failure message.
                  const QString failure = saveFile(*path, bytes);
                  TransientMessage::show(this,
                                         failure.isEmpty()
                                             ? QStringLiteral("✅ تم حفظ الملف: ") + QFileInfo(*path).fileName()
                                             : QStringLiteral("❌ تعذّر حفظ الملف: ") + failure);
              });
}

void PaperPage::previewReport(const TableReport &report, const QString &suggestedName)
{
    services::printPreview().preview(QStringLiteral("Document"), std::make_shared<TableReportDocument>(report),
                                     suggestedName + QStringLiteral(".pdf"));
}

QString PaperPage::fileName(const QString &prefix, const QString &period) const
{
    // The joined name goes through safeFileName, which makes the final file name.
    return safeFileName(QStringLiteral("%1_%2_%3").arg(prefix, company().name, period));
}
