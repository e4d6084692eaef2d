/*
 * The payslip screen's behaviour: the worker cascade, the pay table, the totals and income tax,
 * and the issue of the payslip. m_elements and m_sources are parallel lists, one source per
 * element, and every insert or removal changes both at once. followChosenWorker swaps the chosen
 * worker's own rows (IEP and standing elements) in and out while keeping the rows the user typed.
 * Table edits go through _calculate, "Calculer" adds the income tax, and the PDF button issues the
 * payslip after re-reading the advances. Each asynchronous load through whenReady is tagged with
 * m_workerChoices or the worker id, so an answer that arrives after another choice is ignored.
 */
#include "screens/fiche_paie_screen.h"

#include "components/accessibility.h"
#include "components/action_button.h"
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/theme.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "components/worker_cascade.h"
#include "data/db_helper.h"
#include "data/payroll_settings.h"
#include "data/salary_archive.h"
#include "data/worker_pay_rows.h"
#include "documents/payslip_document.h"
#include "payroll/money.h"
#include "payroll/pay_period.h"
#include "platform/services.h"
#include "screens/pay_table.h"
#include "screens/payroll/pay_run_table.h"
#include "screens/payroll/settings_page.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The starting text of the base salary. fillBaseSalary treats a base still equal to it as not
// typed, so a chosen worker's recorded salary may replace it.
const QString baseSalaryStart = QStringLiteral("0.00");

// Gives empty text when nothing is chosen, so callers can pass the cascade's optional selections
// directly.
QString textOf(const std::optional<RowMap> &row, const QString &column)
{
    return row ? row->value(column).toString() : QString();
}

// Gives nullopt when no row is chosen. followChosenWorker compares the result with m_workerId, so
// "no worker" on both sides counts as no change.
std::optional<qint64> idOf(const std::optional<RowMap> &row)
{
    if (!row)
        return std::nullopt;
    return row->value(QStringLiteral("id")).toLongLong();
}

QLabel *selectionLine(const QString &objectName)
{
    auto *line = new QLabel;
    line->setObjectName(objectName);
    line->setFont(theme::cairo(16));
    return line;
}

// The last day of this month, as the store writes dates: the payslip pays this month.
QString lastDayOfThisMonth()
{
    // daysInMonth makes the date valid for any month length. Advances dated up to this day count
    // as still to deduct.
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), today.daysInMonth()).toString(Qt::ISODate);
}

double sumOfAdvances(const QList<RowMap> &pending)
{
    // The sum is rounded to two decimals, so the comparison with the net salary in _generatePdf
    // and the amount shown agree. For example, 1500 and 2500.5 give 4000.5.
    double sum = 0;
    for (const RowMap &advance : pending)
        sum += advance.value(QStringLiteral("amount")).toDouble();
    return round2(sum);
}

QList<qint64> idsOf(const QList<RowMap> &pending)
{
    // The ids keep the order of the pending rows. _generatePdf passes them to issuePayslips as the
    // advances this payslip deducts.
    QList<qint64> ids;
    for (const RowMap &advance : pending)
        ids.append(advance.value(QStringLiteral("id")).toLongLong());
    return ids;
}

QString advancesRefusal(double advances, double netSalary)
{
    const QString text = QStringLiteral(
        "⚠️ التسبيقات (%1) أكبر من صافي الراتب (%2): لم يصدر كشف الراتب");
    return text.arg(formatAmountDA(advances), formatAmountDA(netSalary));
}

// A line naming a choice, shown only while something is chosen.
void showSelectionLine(QLabel *line, const QString &label, const std::optional<RowMap> &row)
{
    // The text is set even with no choice, with an empty name. The line is then hidden.
    line->setText(label + textOf(row, QStringLiteral("name")));
    line->setVisible(row.has_value());
}

} // namespace

FichePaieScreen::FichePaieScreen()
    : TitledPage(QStringLiteral("🔹 إنشاء و طباعة كشف الراتب / Générer et imprimer la fiche de paie")),
      m_elements(defaultElements(baseSalaryStart)),
      m_add(actionButton(QStringLiteral("Ajouter un élément"), theme::icon::add)),
      m_cascade(
          new WorkerCascade({QStringLiteral(" اختر شركة"), QStringLiteral(" اختر فرع"), QStringLiteral("اختر موظف")})),
      m_entrepriseLine(selectionLine(QStringLiteral("entrepriseLine"))),
      m_branchLine(selectionLine(QStringLiteral("branchLine"))),
      m_workerLine(selectionLine(QStringLiteral("workerLine"))), m_minimumWageFlag(new QLabel),
      m_advancesLine(selectionLine(QStringLiteral("advancesLine"))), m_table(new PayTable),
      m_netField(new OutlinedField(QStringLiteral("Salaire Net (avant IRG)"))), m_irgSchemeLine(new QLabel),
      m_calculer(actionButton(QStringLiteral("Calculer"))),
      m_pdf(actionButton(QStringLiteral("طباعة و عرض PDF"), theme::icon::pictureAsPdf))
{
    setObjectName(QStringLiteral("fichePaieScreen"));
    m_add->setObjectName(QStringLiteral("addElement"));
    m_netField->setObjectName(QStringLiteral("netField"));
    // The net field only shows results of _calculate and _calculateIncomeTax; typing in it would
    // change nothing.
    m_netField->lineEdit()->setReadOnly(true);
    m_calculer->setObjectName(QStringLiteral("calculer"));
    m_pdf->setObjectName(QStringLiteral("generatePdf"));
    // The PDF button stays hidden until _calculateIncomeTax first runs.
    m_pdf->setVisible(false);
    m_cascade->setMinimumWidth(320);
    // Every default element starts as typed by the user. removeWorkerRows and
    // refreshMinimumWageFlag index both lists with the same i, so their sizes must stay equal.
    m_sources = QList<RowSource>(m_elements.size(), RowSource::Typed);
    m_minimumWageFlag->setObjectName(QStringLiteral("minimumWageFlag"));
    m_minimumWageFlag->setFont(theme::cairo(14));
    QPalette red = m_minimumWageFlag->palette();
    red.setColor(QPalette::WindowText, theme::errorColor);
    m_minimumWageFlag->setPalette(red);
    m_minimumWageFlag->hide();
    m_advancesLine->hide();

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("fichePaieContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    column->addWidget(m_add, 0, Qt::AlignLeft | Qt::AlignAbsolute);
    column->addWidget(m_cascade, 0, Qt::AlignLeft);
    column->addSpacing(16);
    column->addWidget(m_entrepriseLine, 0, Qt::AlignLeft);
    column->addWidget(m_branchLine, 0, Qt::AlignLeft);
    column->addWidget(m_workerLine, 0, Qt::AlignLeft);
    column->addWidget(m_minimumWageFlag, 0, Qt::AlignLeft);
    column->addWidget(m_advancesLine, 0, Qt::AlignLeft);
    column->addSpacing(20);
    column->addWidget(m_table);
    column->addSpacing(20);
    auto *netRow = new QHBoxLayout;
    netRow->setSpacing(10);
    netRow->addWidget(m_netField, 1);
    netRow->addWidget(m_calculer, 0, Qt::AlignTop);
    column->addLayout(netRow);
    column->addWidget(m_irgSchemeLine, 0, Qt::AlignLeft);
    column->addSpacing(20);
    column->addWidget(m_pdf, 0, Qt::AlignLeft);
    column->addStretch(1);

    setScrollingBody(content)->setObjectName(QStringLiteral("fichePaieScroll"));

    connect(m_add, &QPushButton::clicked, this, &FichePaieScreen::_addElement);
    // The result is announced after computing, so screen-reader users hear the net and the IRG.
    connect(m_calculer, &QPushButton::clicked, this, [this] {
        _calculateIncomeTax();
        Announcement::announce(this, m_netField->text());
    });
    connect(m_pdf, &QPushButton::clicked, this, &FichePaieScreen::_generatePdf);
    connect(m_cascade, &WorkerCascade::selectionChanged, this, &FichePaieScreen::followChosenWorker);
    // A name change alters no amount, so nothing is recomputed. A base-salary edit is first copied
    // to the IEP rows, so their amounts follow the new base in _calculate.
    connect(m_table, &PayTable::elementEdited, this, [this](int row, PayTable::Field field, const QString &text) {
        applyEdit(m_elements[row], field, text);
        if (field == PayTable::Field::Name)
            return;
        if (field == PayTable::Field::Base && m_elements[row].isSalaireBase)
            followBaseSalary(text);
        _calculate();
        refreshMinimumWageFlag();
    });
    connect(m_table, &PayTable::removeRequested, this, &FichePaieScreen::_removeElement);
    connect(m_table, &PayTable::cnasRefreshRequested, this, &FichePaieScreen::_fillCnasBase);

    // The lines and table are filled once with the default elements before any worker is chosen.
    refreshSelectionLines();
    rebuildTable();
    m_table->showAmounts(m_elements, m_totals, m_irgAmount);

    m_irgSchemeLine->setObjectName(QStringLiteral("irgSchemeLine"));
    m_irgSchemeLine->setFont(theme::cairo(12));
    QPalette grey = m_irgSchemeLine->palette();
    grey.setColor(QPalette::WindowText, theme::hintColor);
    m_irgSchemeLine->setPalette(grey);
    m_irgSchemeLine->hide(); // named once the stored choice is read
    // Until this answer arrives, m_irgScheme keeps its declared default, and a "Calculer" made
    // before then uses that default.
    whenReady(this, payroll_settings::irgScheme(), QStringLiteral("تعذّر تحميل الإعدادات"), [this](IrgScheme scheme) {
        m_irgScheme = scheme;
        m_irgSchemeLine->setText(QStringLiteral("IRG: ") + irg_scheme_text::shortName(scheme));
        m_irgSchemeLine->show();
    });
    // The minimum wages are read once per screen. The flag is re-evaluated when they arrive, since
    // it stays off while none are known.
    _loadMinimumWages();
}

void FichePaieScreen::_calculate()
{
    // m_irgAmount is not touched, so after an edit the table shows the IRG of the last "Calculer"
    // until it is pressed again.
    m_totals = calculateTotals(m_elements);
    m_netField->setText(formatAmount(m_totals.netBeforeIrg));
    m_table->showAmounts(m_elements, m_totals, m_irgAmount);
}

void FichePaieScreen::_calculateIncomeTax()
{
    // Each CNAS row is refilled before the totals, so the tax works on the CNAS base of the
    // elements as they stand now.
    for (int i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].isCnas)
            setCnasBase(i);
    }
    _calculate();
    const std::optional<RowMap> worker = m_cascade->selectedWorker();
    // The regime is read from the chosen worker's row.
    const IrgRegime regime = irgRegimeOf(textOf(worker, QStringLiteral("irg_regime")));
    const IncomeTax tax = incomeTax(m_totals.netBeforeIrg, m_irgScheme, regime);
    // The stored IRG is rounded to two decimals; this is the figure the archive and the table
    // carry.
    m_irgAmount = round2(tax.irg);
    m_netField->setText(QStringLiteral("Salaire Net: ") + formatAmount(tax.netPay) + QStringLiteral(" DA | IRG: ")
                        + formatAmount(tax.irg) + QStringLiteral(" DA"));
    m_calculated = true;
    m_pdf->setVisible(true);
    m_table->showAmounts(m_elements, m_totals, m_irgAmount);
}

void FichePaieScreen::_addElement()
{
    // addNewElement returns the index where it inserted. The source goes in at the same index to
    // keep the two lists aligned.
    m_sources.insert(addNewElement(m_elements), RowSource::Typed);
    rebuildTable();
    _calculate();
}

void FichePaieScreen::_removeElement(int index)
{
    // The base salary and CNAS rows are refused here. In that case m_sources and the table stay as
    // they are.
    if (!removeElement(m_elements, index))
        return;
    m_sources.removeAt(index);
    rebuildTable();
    _calculate();
    refreshMinimumWageFlag();
}

void FichePaieScreen::_fillCnasBase(int index)
{
    setCnasBase(index);
    _calculate();
}

void FichePaieScreen::setCnasBase(int index)
{
    // Only this cell is redrawn, not the whole table, so the row's editor state survives.
    m_elements[index].base = filledCnasBase(m_elements, index);
    m_table->showBase(index, m_elements[index].base);
}

void FichePaieScreen::_generatePdf()
{
    const std::optional<RowMap> worker = m_cascade->selectedWorker();
    // With no worker chosen, nothing is recalculated or written.
    if (!worker)
        return;
    // The income tax follows the elements as they are now, not as they were at the last "Calculer":
    // the screen, the archive and the paper carry the same figures.
    _calculateIncomeTax();

    const std::optional<RowMap> entreprise = m_cascade->selectedEntreprise();
    const std::optional<RowMap> branch = m_cascade->selectedBranch();
    const IssueTime issued = IssueTime::now();
    const SalaryArchive archive {worker->value(QStringLiteral("id")).toLongLong(),
                                 idOf(entreprise),
                                 idOf(branch),
                                 m_totals.netBeforeIrg,
                                 m_irgAmount,
                                 cnasBase(m_elements),
                                 m_elements,
                                 issued,
                                 std::nullopt}; // the month of the issue

    const QString fileName = payslipFileName(textOf(worker, QStringLiteral("name")), issued.local.date());
    const QString failure = QStringLiteral("تعذّر إصدار كشف الراتب");
    // The id is copied out because `archive` is captured by value in the first callback.
    const qint64 workerId = archive.employeeId;
    // The advances are read again: the payslip deducts those still to deduct as it is written.
    whenReady(this, DBHelper().getPendingAdvancesOfEmployee(workerId, lastDayOfThisMonth()), failure,
              [this, worker = *worker, entreprise, branch, archive, fileName, failure](const QList<RowMap> &pending) {
                  // The advances line is refreshed only if the same worker is still chosen, since
                  // the user may pick another while the read runs.
                  if (m_workerId == archive.employeeId)
                      showAdvances(pending);
                  const double advances = sumOfAdvances(pending);
                  // Example: a net of 30000.00 with advances of 35000.00 is refused. Nothing is
                  // archived and no preview opens.
                  if (advances > round2(archive.netSalary())) {
                      TransientMessage::show(this, advancesRefusal(advances, archive.netSalary()));
                      return;
                  }
                  const PayslipContent content = payslipContentOf(worker, entreprise.value_or(RowMap()),
                                                                  branch.value_or(RowMap()), archive, 0, 0, advances);
                  // One archive row goes with one list of advance ids, written in a single request
                  // so the payslip and its deductions are stored together.
                  whenReady(this, DBHelper().issuePayslips({salaryArchiveRow(archive)}, {idsOf(pending)}), failure,
                            [this, content, fileName, workerId = archive.employeeId](const QList<qint64> &) {
                                // After the write, the advances are read again for the
                                // still-chosen worker, so the line shows what the store now holds.
                                if (m_workerId == workerId)
                                    _loadAdvances(workerId);
                                services::printPreview().preview(QStringLiteral("Document"),
                                                                 std::make_shared<PayslipDocument>(content), fileName);
                            });
              });
}

void FichePaieScreen::_loadAdvances(qint64 workerId)
{
    // The current choice count is remembered. If the user picks another worker before the answer
    // arrives, the counts differ and the answer is dropped.
    const int choice = m_workerChoices;
    whenReady(this, DBHelper().getPendingAdvancesOfEmployee(workerId, lastDayOfThisMonth()),
              QStringLiteral("تعذّر تحميل التسبيقات"), [this, choice](const QList<RowMap> &pending) {
                  if (choice == m_workerChoices)
                      showAdvances(pending);
              });
}

void FichePaieScreen::showAdvances(const QList<RowMap> &pending)
{
    // With no pending advances, the text is empty and the line hidden.
    const QString line
        = pending.isEmpty() ? QString() : QStringLiteral("تسبيقات للاقتطاع: ") + formatAmountDA(sumOfAdvances(pending));
    m_advancesLine->setText(line);
    m_advancesLine->setAccessibleName(line);
    m_advancesLine->setVisible(!pending.isEmpty());
}

void FichePaieScreen::_loadWorkerElements(qint64 workerId)
{
    const int choice = m_workerChoices;
    whenReady(this, DBHelper().getEmployeeElements(workerId), QStringLiteral("تعذّر تحميل عناصر أجر الموظف"),
              [this, choice](const QList<RowMap> &rows) {
                  // An empty answer leaves the table alone, avoiding a pointless rebuild.
                  if (choice != m_workerChoices || rows.isEmpty())
                      return;
                  insertStandingRows(worker_pay_rows::standingElementsOf(rows));
                  rebuildTable();
                  _calculate();
                  refreshMinimumWageFlag();
              });
}

void FichePaieScreen::_loadMinimumWages()
{
    whenReady(this, DBHelper().getMinimumWages(), QStringLiteral("تعذّر تحميل الأجر الوطني الأدنى المضمون"),
              [this](const QList<RowMap> &rows) {
                  m_minimumWages = worker_pay_rows::minimumWagesOf(rows);
                  refreshMinimumWageFlag();
              });
}

// The cascade tells of every change of its lists and choices; the table changes only when the chosen
// worker does.
void FichePaieScreen::followChosenWorker()
{
    // The selection lines follow every cascade change, even when the chosen worker stays the same.
    refreshSelectionLines();
    const std::optional<RowMap> worker = m_cascade->selectedWorker();
    // The same worker, or still none, leaves the table and the user's edits untouched.
    if (idOf(worker) == m_workerId)
        return;
    m_workerId = idOf(worker);
    // Bumping the count invalidates the element and advance loads still running for the previous
    // worker.
    ++m_workerChoices;
    // The snapshot lets the rebuild be skipped when the swap changed nothing, for example a worker
    // with no salary and no IEP rate replacing another such worker.
    const QList<ElementSalaire> before = m_elements;
    // The order matters. The old worker's rows go first, so only the user's rows remain.
    // fillBaseSalary then runs before insertIepRow, so the IEP row copies the new base.
    removeWorkerRows();
    fillBaseSalary(worker);
    if (worker)
        insertIepRow(*worker, m_cascade->selectedEntreprise().value_or(RowMap()));
    if (m_elements != before) {
        rebuildTable();
        _calculate();
    }
    refreshMinimumWageFlag();
    // The advances line is cleared at once and refilled when _loadAdvances answers for this
    // worker.
    showAdvances({});
    if (m_workerId) {
        _loadWorkerElements(*m_workerId);
        _loadAdvances(*m_workerId);
    }
}

void FichePaieScreen::removeWorkerRows()
{
    // The loop walks backwards, so removeAt never shifts an index still to be visited.
    for (qsizetype i = m_elements.size() - 1; i >= 0; --i) {
        if (m_sources[i] != RowSource::Typed) {
            m_elements.removeAt(i);
            m_sources.removeAt(i);
        }
    }
}

// A base salary the user has not typed (empty, the starting "0.00", or the salary an earlier choice
// wrote) takes the worker's recorded salary; one the user typed stays.
void FichePaieScreen::fillBaseSalary(const std::optional<RowMap> &worker)
{
    // A reference into the element, so the assignments below write straight into the table's data.
    QString &base = m_elements[baseSalaryIndex()].base;
    // Trace: a first worker with salary "40000" wrote base "40000" and m_filledBaseSalary "40000".
    // A second worker with "45000" finds the base equal to the filled value, so it is not typed
    // and becomes "45000". Had the user typed "42000", the base stays and the filled value is
    // forgotten.
    const bool typed = !base.trimmed().isEmpty() && base != baseSalaryStart && base != m_filledBaseSalary;
    if (typed) {
        m_filledBaseSalary.reset();
        return;
    }
    const QString recorded = textOf(worker, QStringLiteral("salary")).trimmed();
    if (!recorded.isEmpty())
        base = recorded;
    else if (base == m_filledBaseSalary)
        base = baseSalaryStart;
    m_filledBaseSalary = recorded.isEmpty() ? std::nullopt : std::optional<QString>(recorded);
}

// The IEP of this month, as the month's run works it out; none when the company has no rate.
void FichePaieScreen::insertIepRow(const RowMap &worker, const RowMap &entreprise)
{
    const qsizetype base = baseSalaryIndex();
    // The month is worked out as the run does for the current pay period, from the base salary as
    // typed now.
    const WorkerMonth month = worker_pay_rows::workerMonthOf(worker, readBase(m_elements[base].base),
                                                             worker_pay_rows::iepRuleOf(entreprise),
                                                             PayPeriod::of(QDate::currentDate()), {});
    // A company rule giving no percent means no IEP row is added.
    if (!month.iepPercent)
        return;
    // The row goes right below the base salary. It takes the base salary's text as its base and
    // the percent as its quantity.
    m_elements.insert(base + 1,
                      {iepElementName, m_elements[base].base, formatQuantity(*month.iepPercent) + QLatin1Char('%')});
    m_sources.insert(base + 1, RowSource::Iep);
}

// In the order of the month's run (workerElements): those inside the CNAS base last above the CNAS
// row, those outside it last of all.
void FichePaieScreen::insertStandingRows(const QList<StandingElement> &standing)
{
    // cnas is the index of the first CNAS row, or the list's size when there is none. In that case
    // the inside-CNAS rows simply go at the end.
    qsizetype cnas = 0;
    while (cnas < m_elements.size() && !m_elements[cnas].isCnas)
        ++cnas;
    for (const StandingElement &element : standing) {
        if (element.insideCnas) {
            m_elements.insert(cnas, element.element);
            m_sources.insert(cnas, RowSource::StandingInsideCnas);
            // Advancing the index keeps the standing elements in their given order, each above the
            // CNAS row.
            ++cnas;
        } else {
            m_elements.append(element.element);
            m_sources.append(RowSource::StandingOutsideCnas);
        }
    }
}

void FichePaieScreen::followBaseSalary(const QString &text)
{
    for (qsizetype i = 0; i < m_elements.size(); ++i) {
        // Only the cells of IEP rows are redrawn; the rest of the table is left as is.
        if (m_sources[i] == RowSource::Iep) {
            m_elements[i].base = text;
            m_table->showBase(int(i), text);
        }
    }
}

// Compared with the minimum wage in force on the first day of this month: the base salary as typed
// and the worker's standing elements in the table. A base salary not given yet (0 or unreadable)
// raises no flag.
void FichePaieScreen::refreshMinimumWageFlag()
{
    QList<StandingElement> standing;
    for (qsizetype i = 0; i < m_elements.size(); ++i) {
        if (m_sources[i] == RowSource::StandingInsideCnas || m_sources[i] == RowSource::StandingOutsideCnas)
            standing.append({m_elements[i], m_sources[i] == RowSource::StandingInsideCnas});
    }
    const std::optional<double> base = tryReadBase(m_elements[baseSalaryIndex()].base);
    const std::optional<double> minimum = minimumWageOn(m_minimumWages, PayPeriod::of(QDate::currentDate()).firstDay());
    // The flag needs four things: a chosen worker, a readable base above 0, and a minimum in
    // force. Then minimumWageBase of the base and standing rows must fall below that minimum.
    const bool below = m_workerId && base && *base > 0 && minimum && minimumWageBase(*base, standing) < *minimum;
    const QString flag = below ? ::minimumWageFlag(*minimum) : QString();
    // An unchanged flag returns early, so the announcement is not repeated on every keystroke.
    if (flag == m_minimumWageFlag->text())
        return;
    m_minimumWageFlag->setText(flag);
    m_minimumWageFlag->setAccessibleName(flag);
    m_minimumWageFlag->setVisible(below);
    // Read again with the worker's choice when the focus comes back to it.
    m_cascade->workerChoice()->setAccessibleDescription(flag);
    if (below)
        Announcement::announce(this, flag);
}

qsizetype FichePaieScreen::baseSalaryIndex() const
{
    for (qsizetype i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].isSalaireBase)
            return i;
    }
    // With no element marked as base salary, the first row is used.
    return 0;
}

void FichePaieScreen::refreshSelectionLines()
{
    showSelectionLine(m_entrepriseLine, QStringLiteral("الشركة: "), m_cascade->selectedEntreprise());
    showSelectionLine(m_branchLine, QStringLiteral("الفرع: "), m_cascade->selectedBranch());
    showSelectionLine(m_workerLine, QStringLiteral("الموظف: "), m_cascade->selectedWorker());
}

void FichePaieScreen::rebuildTable()
{
    m_table->setElements(m_elements);
}

// The controls Tab visits, in reading order: the rows of the pay table are made anew after the
// rest, so the order in which the widgets were made cannot serve.
QList<QWidget *> FichePaieScreen::tabRound() const
{
    QList<QWidget *> round {titleBar()->backButton(), m_add, m_cascade->entrepriseChoice(), m_cascade->branchChoice(),
                            m_cascade->workerChoice()};
    round += m_table->focusChain();
    round += {m_netField->lineEdit(), m_calculer, m_pdf};
    // Hidden or disabled controls are skipped, such as the PDF button before the first "Calculer".
    round.removeIf([](const QWidget *widget) { return !widget->isVisible() || !widget->isEnabled(); });
    return round;
}

// Tab and Shift+Tab go round the screen's controls, from the last back to the first.
bool FichePaieScreen::focusNextPrevChild(bool next)
{
    const QList<QWidget *> round = tabRound();
    const qsizetype at = round.indexOf(QApplication::focusWidget());
    // When focus is outside the round, for example in a dialog part, Qt's own order applies.
    if (at < 0)
        return TitledPage::focusNextPrevChild(next);
    // Adding size−1 instead of subtracting 1 keeps the index non-negative. With 8 controls, Tab at
    // index 7 goes to (7+1)%8 = 0, and Shift+Tab at 0 goes to (0+7)%8 = 7.
    QWidget *target = round[(at + (next ? 1 : round.size() - 1)) % round.size()];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
