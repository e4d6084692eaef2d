/*
 * Runs a month's payroll for one company or branch, from choosing the workers to issuing their
 * payslips. Every read goes through whenReady and captures the company, branch or period it was
 * asked for. An answer that no longer matches the current choice is dropped. Edits to the template
 * and the workers' texts are saved as a draft, and a save asked for during another save is merged
 * into one follow-up save. Issuing copies the checked lines into a RunInput, builds the archive
 * rows and the PDF on a worker thread with cancellable progress, then writes the rows and opens
 * the print preview. m_running blocks a second issue until the write is answered or the run is
 * cancelled.
 */
#include "screens/payroll/pay_run_page.h"

#include "components/accessibility.h"
#include "components/action_button.h"
#include "components/confirm_dialog.h"
#include "components/outlined_field.h"
#include "components/period_chooser.h"
#include "components/row_combo_box.h"
#include "components/theme.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "data/payroll_settings.h"
#include "data/salary_archive.h"
#include "data/worker_pay_rows.h"
#include "documents/payslip_document.h"
#include "payroll/pay_run_draft.h"
#include "platform/services.h"
#include "screens/employees_management/advances_dialog.h"
#include "screens/pay_table.h"
#include "screens/payroll/pay_run_table.h"
#include "screens/payroll/settings_page.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// How long the run may work before its progress is shown.
constexpr int progressDelayMilliseconds = 500;

// A null column gives no id at all rather than 0, so the archive gets no company or branch id for
// a missing one.
std::optional<qint64> idIn(const RowMap &row, const QString &column)
{
    const QVariant value = row.value(column);
    if (value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

// One payslip of a run, as the interface hands it to the thread that makes the document.
struct RunSlip {
    // Each field is a value copy, so the worker thread never reads the page's members.
    RowMap worker;
    RowMap branch; // empty for a worker without a branch
    WorkerPay pay;
    WorkerMonth month;
    double advances;
    QList<qint64> advanceIds;
};

struct RunInput {
    RowMap entreprise;
    PayPeriod period;
    IssueTime issued;
    QList<RunSlip> slips;
};

struct IssuedRun {
    QList<RowMap> archiveRows;
    QList<QList<qint64>> advanceIds; // per row
    std::shared_ptr<const PayslipRunDocument> document;
    QString fileName;
};

// Makes the archive rows and the document's bytes of a run, telling the pages done; gives nothing
// when cancelled.
void generateRun(QPromise<IssuedRun> &promise, const RunInput &input)
{
    // Progress counts pages, one per slip, so the maximum matches the dialog's range set in
    // _generateRun.
    promise.setProgressRange(0, int(input.slips.size()));
    QList<RowMap> rows;
    QList<PayslipContent> pages;
    QList<QList<qint64>> advanceIds;
    rows.reserve(input.slips.size());
    advanceIds.reserve(input.slips.size());
    pages.reserve(input.slips.size());
    for (const RunSlip &slip : input.slips) {
        // Every slip of a run shares the same issue time and period, so the run's archive rows
        // carry one timestamp.
        const SalaryArchive archive {slip.worker.value(QStringLiteral("id")).toLongLong(),
                                     idIn(input.entreprise, QStringLiteral("id")),
                                     idIn(slip.worker, QStringLiteral("branch_id")),
                                     slip.pay.totals.netBeforeIrg,
                                     slip.pay.irgAmount,
                                     slip.pay.cnasBase,
                                     slip.pay.elements,
                                     input.issued,
                                     input.period};
        rows.append(salaryArchiveRow(archive));
        advanceIds.append(slip.advanceIds);
        pages.append(payslipContentOf(slip.worker, input.entreprise, slip.branch, archive, slip.month.absenceDays,
                                      slip.month.overtimeHours, slip.advances));
    }
    const QString name = input.entreprise.value(QStringLiteral("name")).toString();
    const QDate month = input.period.firstDay();
    auto document = std::make_shared<PayslipRunDocument>(std::move(pages), payslipTitle(name, month), name);
    // The page callback reports progress and returns false once the run is cancelled, which stops
    // pdfBytes early. Without a value, no result is added.
    const bool made = document
                          ->pdfBytes([&promise](int pagesDone) {
                              promise.setProgressValue(pagesDone);
                              return !promise.isCanceled();
                          })
                          .has_value();
    if (made)
        promise.addResult(
            IssuedRun {std::move(rows), std::move(advanceIds), std::move(document), payslipFileName(name, month)});
}

// The last day of the month paid, as the store writes dates.
QString lastDayText(PayPeriod period)
{
    // One month after the first day, less one day, is the month's last day, whatever the month's
    // length.
    return period.firstDay().addMonths(1).addDays(-1).toString(Qt::ISODate);
}

QString heldByAdvancesText(const QStringList &names)
{
    return QStringLiteral(
               "⚠️ لم يصدر كشف راتب لـ %1: التسبيقات أكبر من صافي الراتب")
        .arg(names.join(QStringLiteral("، ")));
}

QString progressText(int done, qsizetype total)
{
    return QStringLiteral("إعداد كشوف الرواتب: %1 من %2").arg(done).arg(total);
}

// Returns the combo it was given, so the call can be used inline. The constructor ignores the
// return value.
QComboBox *choiceList(const QString &objectName, QComboBox *combo)
{
    combo->setObjectName(objectName);
    combo->setFrame(false);
    combo->setFont(theme::cairo(16));
    return combo;
}

} // namespace

PayRunPage::PayRunPage(QWidget *parent)
    : TitledPage(QStringLiteral("رواتب الشهر"), TitlePlacement::Centre, parent), m_elements(runTemplateElements()),
      m_entreprise(new RowComboBox({}, QStringLiteral("بدون اسم"))), m_branch(new QComboBox),
      m_period(new PeriodChooser), m_add(actionButton(QStringLiteral("Ajouter un élément"), theme::icon::add)),
      m_template(new PayTable(PayTable::Use::RunTemplate)), m_irgSchemeLine(new QLabel), m_model(new PayRunModel(this)),
      m_view(new PayRunView(m_model)), m_totals(new PayRunTotalsRow(m_view, m_model)), m_noWorkers(new QLabel),
      m_issue(actionButton(QStringLiteral("إصدار كشوف الرواتب"), theme::icon::pictureAsPdf)),
      m_advances(actionButton(QStringLiteral("تسبيق على الراتب")))
{
    setObjectName(QStringLiteral("payRunPage"));
    choiceList(QStringLiteral("entrepriseChoice"), m_entreprise);
    choiceList(QStringLiteral("branchChoice"), m_branch);
    // This first item carries no data, so selectedBranchId reads it as "all branches".
    m_branch->addItem(QStringLiteral("كل الفروع"));
    m_add->setObjectName(QStringLiteral("addElement"));
    m_issue->setObjectName(QStringLiteral("issuePayslips"));
    m_advances->setObjectName(QStringLiteral("openAdvances"));
    m_advances->setAccessibleName(m_advances->text());
    m_advances->setToolTip(QStringLiteral("تسبيقات العامل المحدد في الجدول"));
    m_noWorkers->setObjectName(QStringLiteral("noWorkers"));
    m_noWorkers->setFont(theme::cairo(16));
    m_noWorkers->hide();
    m_irgSchemeLine->setObjectName(QStringLiteral("irgSchemeLine"));
    m_irgSchemeLine->setFont(theme::cairo(12));
    QPalette grey = m_irgSchemeLine->palette();
    grey.setColor(QPalette::WindowText, theme::hintColor);
    m_irgSchemeLine->setPalette(grey);
    m_irgSchemeLine->hide(); // named once the stored choice is read
    m_view->setMinimumHeight(320);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("payRunContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto *choices = new QHBoxLayout;
    choices->setSpacing(12);
    choices->addWidget(new OutlinedFrame(QStringLiteral("الشركة"), m_entreprise), 1);
    choices->addWidget(new OutlinedFrame(QStringLiteral("الفرع"), m_branch), 1);
    choices->addWidget(m_period, 1);
    column->addLayout(choices);
    column->addSpacing(12);
    column->addWidget(m_add, 0, Qt::AlignLeft | Qt::AlignAbsolute);
    column->addWidget(m_template);
    column->addWidget(m_irgSchemeLine, 0, Qt::AlignLeft);
    column->addSpacing(12);
    column->addWidget(m_view, 1);
    column->addWidget(m_totals);
    column->addWidget(m_noWorkers);
    column->addSpacing(12);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addWidget(m_advances);
    actions->addStretch(1);
    actions->addWidget(m_issue);
    column->addLayout(actions);
    setScrollingBody(content)->setObjectName(QStringLiteral("payRunScroll"));

    connect(m_entreprise, &RowComboBox::chosen, this, [this](qint64 id) {
        m_entrepriseId = id;
        // Changing the company empties the branch list back to its single "all branches" item, so
        // the workers load for the whole company. Paid marks and advances of the previous company
        // are dropped before the new ones arrive.
        m_branches.clear();
        m_paid.clear();
        m_branch->clear();
        m_branch->addItem(QStringLiteral("كل الفروع"));
        const std::optional<RowMap> entreprise = selectedEntreprise();
        // The rule is set with no standing elements for now. _loadStandingElements fills them in
        // when its answer comes.
        m_model->setEntrepriseRules(worker_pay_rows::iepRuleOf(entreprise.value_or(RowMap())), {});
        _loadBranches(id);
        // The store answers in the order asked: the draft and the standing elements are there
        // before the workers are shown.
        _loadDraft();
        _loadStandingElements();
        _loadWorkers();
        _loadPaidWorkers();
        m_model->setAdvances({});
        _loadAdvances();
    });
    // Only the workers depend on the branch. Draft, paid marks and advances are read per company
    // and month.
    connect(m_branch, &QComboBox::activated, this, &PayRunPage::_loadWorkers);
    // The workers list does not depend on the month, so it is not read again here.
    connect(m_period, &PeriodChooser::periodChanged, this, [this] {
        m_model->setPeriod(m_period->period());
        _loadDraft();
        _loadPaidWorkers();
        _loadAdvances();
    });
    connect(m_model, &PayRunModel::draftEdited, this, &PayRunPage::_saveDraft);
    connect(m_model, &PayRunModel::refused, this, [this](const QString &message) { TransientMessage::show(this, message); });
    connect(m_add, &QPushButton::clicked, this, &PayRunPage::_addElement);
    connect(m_issue, &QPushButton::clicked, this, &PayRunPage::_issuePayslips);
    connect(m_advances, &QPushButton::clicked, this, &PayRunPage::_openAdvances);
    connect(m_template, &PayTable::elementEdited, this, [this](int row, PayTable::Field field, const QString &text) {
        // applyEdit changes the element in place. templateEdited then pushes the template to the
        // model and saves the draft.
        applyEdit(m_elements[row], field, text);
        templateEdited();
    });
    connect(m_template, &PayTable::removeRequested, this, &PayRunPage::_removeElement);
    // The CNAS base is each worker's own: filling it marks it so, and new elements then land below it.
    connect(m_template, &PayTable::cnasRefreshRequested, this, [this](int row) {
        m_elements[row].perWorker = true;
        m_template->showBase(row, PayTable::perWorkerText);
        templateEdited();
    });

    // The model gets the period first, so rules and workers that arrive later are worked out for
    // the month shown.
    m_model->setPeriod(m_period->period());
    rebuildTemplate();
    _loadRules();
    _loadEntreprises();
}

void PayRunPage::_loadRules()
{
    const QString failure = QStringLiteral("تعذّر تحميل الإعدادات");
    // Each setting arrives on its own. m_rules gathers them, and the whole struct is handed to the
    // model each time, so the model works with the rules as read so far.
    whenReady(this, payroll_settings::irgScheme(), failure, [this](IrgScheme scheme) {
        m_rules.scheme = scheme;
        m_model->setRules(m_rules);
        m_irgSchemeLine->setText(QStringLiteral("IRG: ") + irg_scheme_text::shortName(scheme));
        m_irgSchemeLine->show();
    });
    whenReady(this, payroll_settings::absenceDivisor(), failure, [this](int days) {
        m_rules.absenceDivisor = days;
        m_model->setRules(m_rules);
    });
    whenReady(this, payroll_settings::overtimeRate(), failure, [this](const QString &rate) {
        m_rules.overtimeRate = parseValue(rate, 1);
        m_model->setRules(m_rules);
    });
    whenReady(this, DBHelper().getMinimumWages(), failure,
              [this](const QList<RowMap> &rows) { m_model->setMinimumWages(worker_pay_rows::minimumWagesOf(rows)); });
}

PayRunPage::~PayRunPage()
{
    // Cancelling lets the worker thread stop at its next page, through the cancel check in
    // generateRun.
    if (m_generation)
        m_generation->cancel();
}

void PayRunPage::_loadEntreprises()
{
    whenReady(this, DBHelper().getEntreprises(), QStringLiteral("تعذّر تحميل الشركات"),
              [this](const QList<RowMap> &rows) {
                  m_entreprises = rows;
                  m_entreprise->setRows(rows);
              });
}

void PayRunPage::_loadBranches(qint64 entrepriseId)
{
    whenReady(this, DBHelper().getBranches(entrepriseId), QStringLiteral("تعذّر تحميل الفروع"),
              [this, entrepriseId](const QList<RowMap> &rows) {
                  // An answer for a company no longer chosen is dropped, so its branches never mix
                  // into the list. Each item stores the branch id as its data.
                  if (m_entrepriseId != entrepriseId)
                      return;
                  m_branches = rows;
                  for (const RowMap &branch : rows)
                      m_branch->addItem(branch.value(QStringLiteral("name")).toString(),
                                        branch.value(QStringLiteral("id")));
              });
}

void PayRunPage::_loadWorkers()
{
    if (!m_entrepriseId)
        return;
    const qint64 entrepriseId = *m_entrepriseId;
    const std::optional<qint64> branchId = selectedBranchId();
    whenReady(this, DBHelper().getEmployeesForPayRun(entrepriseId, branchId), QStringLiteral("تعذّر تحميل العمال"),
              [this, entrepriseId, branchId](const QList<RowMap> &rows) {
                  // Both the company and the branch must still match. m_paid is whatever has been
                  // read so far, and _loadPaidWorkers updates the model when its own answer comes.
                  if (m_entrepriseId != entrepriseId || selectedBranchId() != branchId)
                      return;
                  m_model->setWorkers(rows, m_paid);
                  m_noWorkers->setText(branchId ? QStringLiteral("لا يوجد عمال في هذا الفرع")
                                                : QStringLiteral("لا يوجد عمال في هذه الشركة"));
                  showWorkers(!rows.isEmpty());
              });
}

void PayRunPage::_loadPaidWorkers()
{
    if (!m_entrepriseId)
        return;
    const qint64 entrepriseId = *m_entrepriseId;
    const PayPeriod period = m_period->period();
    whenReady(this, DBHelper().getPaidEmployees(entrepriseId, period.isoText()),
              QStringLiteral("تعذّر تحميل الكشوف الصادرة"), [this, entrepriseId, period](const QList<RowMap> &rows) {
                  if (m_entrepriseId != entrepriseId || !(m_period->period() == period))
                      return;
                  m_paid.clear();
                  for (const RowMap &row : rows) {
                      m_paid.insert(
                          row.value(QStringLiteral("employee_id")).toLongLong(),
                          readArchiveTime(row.value(QStringLiteral("created_at")).toString()).value_or(QDateTime()));
                  }
                  m_model->setPaid(m_paid);
              });
}

void PayRunPage::_loadStandingElements()
{
    // This is called only from the company-chosen handler, after m_entrepriseId is set.
    const qint64 entrepriseId = *m_entrepriseId;
    whenReady(this, DBHelper().getEmployeeElementsOfEntreprise(entrepriseId), QStringLiteral("تعذّر تحميل عناصر الأجر"),
              [this, entrepriseId](const QList<RowMap> &rows) {
                  if (m_entrepriseId != entrepriseId)
                      return;
                  m_model->setEntrepriseRules(worker_pay_rows::iepRuleOf(selectedEntreprise().value_or(RowMap())),
                                              worker_pay_rows::standingElementsByWorker(rows));
              });
}

void PayRunPage::_loadAdvances()
{
    if (!m_entrepriseId)
        return;
    const qint64 entrepriseId = *m_entrepriseId;
    const PayPeriod period = m_period->period();
    // Advances are read up to the last day of the chosen month, so later advances are not deducted
    // from this run.
    whenReady(this, DBHelper().getPendingAdvances(entrepriseId, lastDayText(period)),
              QStringLiteral("تعذّر تحميل التسبيقات"), [this, entrepriseId, period](const QList<RowMap> &rows) {
                  if (m_entrepriseId != entrepriseId || !(m_period->period() == period))
                      return;
                  m_model->setAdvances(rows);
              });
}

void PayRunPage::_openAdvances()
{
    // Without a worker at the table's current row, no dialog opens.
    const std::optional<RowMap> worker = m_model->workerAt(m_view->currentIndex().row());
    if (!worker) {
        TransientMessage::show(this, QStringLiteral("⚠️ اختر عاملًا في الجدول"));
        return;
    }
    auto *dialog = new AdvancesDialog(*worker, this);
    // The dialog is non-blocking. Advances are read again however it closes, so anything added or
    // removed in it shows in the run.
    connect(dialog, &QDialog::finished, this, &PayRunPage::_loadAdvances);
    dialog->open();
}

void PayRunPage::_loadDraft()
{
    if (!m_entrepriseId)
        return;
    // Saves are blocked until this answer comes. Otherwise the default template could be written
    // over the draft stored for the new company or month.
    m_draftLoaded = false;
    const qint64 entrepriseId = *m_entrepriseId;
    const PayPeriod period = m_period->period();
    whenReady(this, DBHelper().getPayRunDraft(entrepriseId, period.isoText()), QStringLiteral("تعذّر تحميل المسودة"),
              [this, entrepriseId, period](const std::optional<QString> &saved) {
                  // A stale answer leaves m_draftLoaded false. The load made for the current
                  // choice sets it.
                  if (m_entrepriseId != entrepriseId || !(m_period->period() == period))
                      return;
                  // A draft that fails to decode, or whose template is not a run template, gives
                  // the default template. Without a draft, the workers' texts are cleared.
                  const std::optional<PayRunDraft> draft = saved ? decodeDraft(*saved) : std::nullopt;
                  m_elements = draft && isRunTemplate(draft->templateElements) ? draft->templateElements
                                                                               : runTemplateElements();
                  rebuildTemplate();
                  m_model->setDrafts(draft ? draft->workers : QHash<qint64, WorkerDraft>());
                  m_draftLoaded = true;
              });
}

void PayRunPage::_saveDraft()
{
    if (!m_entrepriseId || !m_draftLoaded)
        return;
    if (m_savingDraft) {
        m_draftDirty = true;
        return;
    }
    m_savingDraft = true;
    m_draftDirty = false;
    // The content is read when the save starts. Three edits made during one save set the flag
    // once, and bring a single follow-up save of the latest content.
    const QString content = encodeDraft({m_elements, m_model->drafts()});
    // The last callback given to whenReady ends this save and starts the follow-up save, if one
    // was asked for.
    whenReady(
        this, DBHelper().savePayRunDraft(*m_entrepriseId, m_period->period().isoText(), content),
        QStringLiteral("تعذّر حفظ المسودة"), [] {},
        [this] {
            m_savingDraft = false;
            if (m_draftDirty)
                _saveDraft();
        });
}

void PayRunPage::_addElement()
{
    addNewElement(m_elements);
    rebuildTemplate();
    _saveDraft();
}

void PayRunPage::_removeElement(int index)
{
    // An index that removeElement refuses leaves the template and the draft untouched.
    if (!removeElement(m_elements, index))
        return;
    rebuildTemplate();
    _saveDraft();
}

void PayRunPage::_issuePayslips()
{
    // The flag stays set from the start of generation until the archive write is answered, or
    // until a cancel.
    if (m_running)
        return;
    if (!selectedEntreprise()) {
        TransientMessage::show(this, QStringLiteral("⚠️ اختر الشركة"));
        return;
    }
    const QList<PayRunLine> lines = m_model->checkedLines();
    // The list is rebuilt on each attempt. It is kept in a member so _saveRun can repeat it in its
    // closing message.
    m_heldByAdvances.clear();
    for (const PayRunLine &line : m_model->linesHeldByAdvances())
        m_heldByAdvances.append(line.worker.value(QStringLiteral("name")).toString());
    if (lines.isEmpty()) {
        TransientMessage::show(this,
                               m_heldByAdvances.isEmpty() ? QStringLiteral(
                                   "⚠️ لا يوجد عامل محدد للدفع في هذه الفترة")
                                                          : heldByAdvancesText(m_heldByAdvances));
        return;
    }
    if (!m_heldByAdvances.isEmpty())
        TransientMessage::show(this, heldByAdvancesText(m_heldByAdvances));
    QStringList paidNames;
    for (const PayRunLine &line : lines) {
        if (line.paidAt)
            paidNames.append(line.worker.value(QStringLiteral("name")).toString());
    }
    if (paidNames.isEmpty()) {
        _generateRun(lines);
        return;
    }
    // The lines are captured by value, so the run issues them as checked at the click, even if the
    // table changes while the dialog is open.
    ConfirmDialog::ask(this,
                       QStringLiteral("سبق إصدار كشف راتب لهذا الشهر لـ:\n") + paidNames.join(QLatin1Char('\n'))
                           + QStringLiteral("\nإصدار كشف آخر لهم؟"),
                       QStringLiteral("إصدار مرة أخرى"), QStringLiteral("إلغاء"),
                       [this, lines] { _generateRun(lines); });
}

void PayRunPage::_generateRun(const QList<PayRunLine> &lines)
{
    // A confirmation answered after another run has started is ignored.
    if (m_running)
        return;
    m_running = true;
    // Everything the thread needs is copied here, on the interface thread. One issue time stamps
    // the whole run.
    RunInput input {*selectedEntreprise(), m_period->period(), IssueTime::now(), {}};
    input.slips.reserve(lines.size());
    for (const PayRunLine &line : lines)
        input.slips.append({line.worker, branchOf(line.worker), line.pay, line.month, line.advances, line.advanceIds});
    const qsizetype total = lines.size();

    m_progress = new QProgressDialog(progressText(0, total), QStringLiteral("إلغاء"), 0, int(total), this);
    m_progress->setObjectName(QStringLiteral("payRunProgress"));
    m_progress->setWindowTitle(QStringLiteral("إصدار كشوف الرواتب"));
    m_progress->setAccessibleName(m_progress->windowTitle());
    m_progress->setWindowModality(Qt::WindowModal);
    // Without autoClose and autoReset, reaching the maximum would hide or reset the dialog on its
    // own. closeProgress decides when it goes.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(progressDelayMilliseconds);
    m_progress->setValue(0); // shown once the run has lasted that long

    auto *watcher = new QFutureWatcher<IssuedRun>(this);
    m_generation = watcher;
    // The captured total gives the label its "of N" without reading the slips again.
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this, total](int done) {
        if (QProgressDialog *progress = m_progress) {
            progress->setLabelText(progressText(done, total));
            progress->setValue(done); // may run the event loop, and end the run: nothing after it
        }
    });
    // A cancel before the archive is written stops the run at once: nothing is written.
    connect(m_progress, &QProgressDialog::canceled, this, [this, watcher] {
        // Dropping every connection to this page keeps the finished handler below from reading the
        // result of a cancelled future. The watcher then deletes itself once its thread stops.
        watcher->disconnect(this);
        connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
        watcher->cancel();
        m_generation = nullptr;
        m_running = false;
        closeProgress();
        TransientMessage::show(this,
                               QStringLiteral("⚠️ تم إلغاء الإصدار: لم يُحفظ أي كشف"));
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // deleteLater leaves the watcher alive until the event loop returns, so its result can
        // still be read just below.
        watcher->deleteLater();
        m_generation = nullptr;
        closeProgress();
        const IssuedRun run = watcher->result();
        _saveRun(run.archiveRows, run.advanceIds, run.document, run.fileName);
    });
    // Because generateRun takes a QPromise first, this is the promise-based run. The input is
    // moved into the task.
    watcher->setFuture(QtConcurrent::run(&generateRun, std::move(input)));
}

void PayRunPage::_saveRun(const QList<RowMap> &rows, const QList<QList<qint64>> &advanceIds,
                          const std::shared_ptr<const PayslipRunDocument> &document, const QString &fileName)
{
    const qsizetype count = rows.size();
    whenReady(
        this, DBHelper().issuePayslips(rows, advanceIds), QStringLiteral("تعذّر حفظ كشوف الرواتب"),
        [this, count, document, fileName](const QList<qint64> &) {
            // Reading the paid marks and advances again shows these workers as paid and their
            // advances as deducted.
            _loadPaidWorkers();
            _loadAdvances();
            QString done = QStringLiteral("✅ تم إصدار %1 كشف راتب").arg(count);
            if (!m_heldByAdvances.isEmpty())
                done += QLatin1Char('\n') + heldByAdvancesText(m_heldByAdvances);
            TransientMessage::show(this, done);
            services::printPreview().preview(document->title(), document, fileName);
        },
        [this] { m_running = false; });
}

void PayRunPage::templateChanged()
{
    // Called whenever the elements change. The template's amounts and the model's template are
    // both brought up to date from m_elements.
    m_template->showTemplateAmounts(m_elements);
    m_model->setTemplate(m_elements);
}

void PayRunPage::templateEdited()
{
    templateChanged();
    _saveDraft();
}

void PayRunPage::rebuildTemplate()
{
    // Used when rows are added, removed or replaced. Rows made anew go to the end of the focus
    // chain, hence the tab order is restored.
    m_template->setElements(m_elements);
    templateChanged();
    restoreTabOrder();
}

void PayRunPage::showWorkers(bool any)
{
    // The table and its totals give way to the "no workers" line, and the other way round.
    m_view->setVisible(any);
    m_totals->setVisible(any);
    m_noWorkers->setVisible(!any);
}

void PayRunPage::closeProgress()
{
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater(); // this may run inside one of its own signals
        // Clearing the pointer makes the progress handler's check skip a dialog that is already
        // going away.
        m_progress = nullptr;
    }
}

// The rows of the template are made anew at the end of the window's focus chain, after the controls
// read below the template: these go after its last control again. (Moving the template's own
// controls would leave their outlined boxes, which hand the focus to them, behind.)
void PayRunPage::restoreTabOrder()
{
    // Chains the template's last control to the table, then the totals row, then the advances
    // button, then Issue.
    const QList<QWidget *> order {m_template->focusChain().last(), m_view, m_totals, m_advances, m_issue};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

std::optional<RowMap> PayRunPage::selectedEntreprise() const
{
    // Scans the loaded companies. It gives nothing when no company is chosen, or when the chosen
    // one is not in the loaded list.
    for (const RowMap &row : m_entreprises) {
        if (m_entrepriseId && row.value(QStringLiteral("id")).toLongLong() == *m_entrepriseId)
            return row;
    }
    return std::nullopt;
}

std::optional<qint64> PayRunPage::selectedBranchId() const
{
    // The "all branches" item has no data, so its QVariant is invalid.
    const QVariant id = m_branch->currentData();
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

RowMap PayRunPage::branchOf(const RowMap &worker) const
{
    // An empty map comes back for a worker without a branch id, or whose branch is not in the
    // loaded list.
    const std::optional<qint64> id = idIn(worker, QStringLiteral("branch_id"));
    for (const RowMap &branch : m_branches) {
        if (id && branch.value(QStringLiteral("id")).toLongLong() == *id)
            return branch;
    }
    return {};
}
