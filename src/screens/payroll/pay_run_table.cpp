/*
 * Builds the model, view and totals row for a month's pay run. Each worker row becomes a
 * PayRunLine: applyDraft() fills its typed texts from the drafts keyed by worker id, and compute()
 * reads them, builds the month and payslip, sums the pending advances and checks the minimum wage.
 * Each setter for a shared input (template, rules, seniority rule and standing, period, minimum
 * wages, drafts, advances) stores it, recomputes every line and sends one dataChanged over columns
 * Pay to State. An edit in setData is checked by refusal(), written to both the line and its
 * draft, then recomputed for that row alone. The totals label sums the checked lines on each reset
 * or data change and paints them under the view's header sections.
 */
#include "screens/payroll/pay_run_table.h"

#include "components/named_cell_delegate.h"
#include "components/theme.h"
#include "data/worker_pay_rows.h"
#include "payroll/money.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace {

// Shared by the view's rows and the totals label, so the totals row is exactly one table row high.
constexpr int tableRowHeight = 40;
// Compared exactly with the worker's "status" text, so any other spelling or case is unchecked by
// default.
const QString activeStatus = QStringLiteral("Actif");
const QString unreadableAmount = QStringLiteral("مبلغ غير مقروء");
const QColor warningOrange {0xE6, 0x51, 0x00};

// A missing column gives an invalid QVariant, which reads as an empty string.
QString text(const RowMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

// A missing or non-numeric id reads as 0, so such workers share the same paid, draft, standing and
// advance entries.
qint64 idOf(const PayRunLine &line)
{
    return line.worker.value(QStringLiteral("id")).toLongLong();
}

bool checkedByDefault(const PayRunLine &line)
{
    return text(line.worker, "status") == activeStatus && !line.paidAt;
}

QString stateText(const PayRunLine &line)
{
    // A paid date replaces the status; the minimum-wage and advances flags are then appended after
    // it, each behind its own separator.
    QString state = line.paidAt ? QStringLiteral("صدر في ") + line.paidAt->toString(QStringLiteral("dd/MM/yyyy"))
                                : text(line.worker, "status");
    if (line.minimumWage)
        state += QStringLiteral("، ") + minimumWageFlag(*line.minimumWage);
    if (line.advancesTooLarge())
        state += QStringLiteral("، ") + advancesTooLargeFlag();
    return state;
}

// Relies on the enum order: BaseSalary, AbsenceDays, OvertimeHours and Bonus are contiguous.
bool isTypedColumn(int column)
{
    return column >= PayRunModel::BaseSalary && column <= PayRunModel::Bonus;
}

const QString &typedText(const PayRunLine &line, int column)
{
    // BaseSalary and any non-typed column fall to the default and give baseText; callers only pass
    // typed columns.
    switch (column) {
    case PayRunModel::AbsenceDays:
        return line.absenceText;
    case PayRunModel::OvertimeHours:
        return line.overtimeText;
    case PayRunModel::Bonus:
        return line.bonusText;
    default:
        return line.baseText;
    }
}

QString &typedText(PayRunLine &line, int column)
{
    // Reuses the const switch; the const is added only for that call, and the line itself is
    // non-const.
    return const_cast<QString &>(typedText(std::as_const(line), column));
}

// A month's variable as typed: empty is 0; otherwise the base's reading (a comma as the point,
// Arabic-Indic digits), nullopt when it cannot be read.
std::optional<double> readVariable(const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return 0.0;
    return tryReadBase(typed);
}

bool isUnreadable(const PayRunLine &line, int column)
{
    if (!isTypedColumn(column))
        return false;
    const QString &typed = typedText(line, column);
    // The base has no empty-means-zero rule: an empty base is unreadable, while an empty variable
    // reads as 0.
    return column == PayRunModel::BaseSalary ? !tryReadBase(typed) : !readVariable(typed);
}

bool tooMuchOvertime(const PayRunLine &line)
{
    return line.month.overtimeHours > overtimeWarningHours;
}

double amountIn(const PayRunLine &line, int column)
{
    // NetPay, the only amount column without its own case, takes the default branch.
    switch (column) {
    case PayRunModel::BaseSalary:
        return readBase(line.baseText);
    case PayRunModel::Gains:
        return line.pay.totals.totalGains;
    case PayRunModel::CnasDeduction:
        return line.pay.totals.totalDeductions;
    case PayRunModel::NetBeforeIrg:
        return line.pay.totals.netBeforeIrg;
    case PayRunModel::Irg:
        return line.pay.irgAmount;
    case PayRunModel::Advances:
        return line.advances;
    case PayRunModel::NetAfterAdvances:
        return line.netAfterAdvances();
    default:
        return line.pay.netPay();
    }
}

double totalIn(const PayRunModel::Totals &totals, int column)
{
    // Mirrors amountIn column for column, so a totals cell and the cells above it use the same
    // field.
    switch (column) {
    case PayRunModel::BaseSalary:
        return totals.baseSalary;
    case PayRunModel::Gains:
        return totals.gains;
    case PayRunModel::CnasDeduction:
        return totals.cnasDeduction;
    case PayRunModel::NetBeforeIrg:
        return totals.netBeforeIrg;
    case PayRunModel::Irg:
        return totals.irg;
    case PayRunModel::Advances:
        return totals.advances;
    case PayRunModel::NetAfterAdvances:
        return totals.netAfterAdvances;
    default:
        return totals.netPay;
    }
}

bool isAmountColumn(int column)
{
    // Spans Gains through NetAfterAdvances, NetPay included; the base is added separately by
    // cellText.
    return column >= PayRunModel::Gains && column <= PayRunModel::NetAfterAdvances;
}

} // namespace

QString minimumWageFlag(double minimumWage)
{
    return QStringLiteral("⚠️ أقل من الأجر الوطني الأدنى المضمون (%1 دج)").arg(formatQuantity(minimumWage));
}

QString advancesTooLargeFlag()
{
    return QStringLiteral("⚠️ التسبيقات أكبر من صافي الراتب");
}

bool PayRunLine::advancesTooLarge() const
{
    // Both sides are rounded to cents first: advances of 1000.004 against a net of 1000.00 are
    // equal and not flagged. An unreadable line is never flagged.
    return readable && round2(advances) > round2(pay.netPay());
}

void PayRunModel::setWorkers(const QList<RowMap> &workers, const QHash<qint64, QDateTime> &paid)
{
    // A reset rather than row signals, since the row count itself changes.
    beginResetModel();
    m_lines.clear();
    m_lines.reserve(workers.size());
    for (const RowMap &worker : workers) {
        PayRunLine line;
        line.worker = worker;
        // The paid time is set before applyDraft because the default check reads paidAt.
        const auto paidAt = paid.constFind(idOf(line));
        if (paidAt != paid.cend())
            line.paidAt = *paidAt;
        // The texts must be in place before compute reads them.
        applyDraft(line);
        compute(line);
        m_lines.append(std::move(line));
    }
    endResetModel();
}

void PayRunModel::setPaid(const QHash<qint64, QDateTime> &paid)
{
    // One change for all the rows that changed: the totals are summed once, not once per row.
    int first = -1;
    int last = -1;
    for (int row = 0; row < m_lines.size(); ++row) {
        PayRunLine &line = m_lines[row];
        const auto found = paid.constFind(idOf(line));
        // Both sides are optionals, so an unchanged paid time and an unchanged "not paid" are both
        // skipped.
        const std::optional<QDateTime> paidAt = found != paid.cend() ? std::optional(*found) : std::nullopt;
        if (paidAt == line.paidAt)
            continue;
        const bool wasPaid = line.paidAt.has_value();
        line.paidAt = paidAt;
        // Only a switch between paid and unpaid restores the default check; a new issue time for a
        // worker already paid only changes the state text. The draft's check is cleared so a later
        // applyDraft also falls back to the default.
        if (wasPaid != paidAt.has_value()) {
            line.wanted = checkedByDefault(line);
            const auto draft = m_drafts.find(idOf(line));
            if (draft != m_drafts.end())
                draft->checked.reset();
        }
        // One span from the first to the last changed row: if rows 2 and 7 change, rows 2 to 7 are
        // signalled once, unchanged ones in between included.
        first = first < 0 ? row : first;
        last = row;
    }
    if (first >= 0)
        emit dataChanged(index(first, Pay), index(last, State));
}

void PayRunModel::setTemplate(const QList<ElementSalaire> &elements)
{
    m_template = elements;
    recomputeAll();
}

void PayRunModel::setRules(const PayRules &rules)
{
    m_rules = rules;
    recomputeAll();
}

void PayRunModel::setEntrepriseRules(const IepRule &iepRule, const QHash<qint64, QList<StandingElement>> &standing)
{
    m_iepRule = iepRule;
    m_standing = standing;
    recomputeAll();
}

void PayRunModel::setPeriod(PayPeriod period)
{
    m_period = period;
    recomputeAll();
}

void PayRunModel::setMinimumWages(const QList<MinimumWage> &wages)
{
    m_minimumWages = wages;
    recomputeAll();
}

void PayRunModel::setDrafts(const QHash<qint64, WorkerDraft> &drafts)
{
    m_drafts = drafts;
    // Every line's texts and check are overwritten from the new drafts; a worker with no draft
    // gets the recorded salary and empty variables back.
    for (PayRunLine &line : m_lines)
        applyDraft(line);
    recomputeAll();
}

void PayRunModel::setAdvances(const QList<RowMap> &pending)
{
    m_advances.clear();
    for (const RowMap &advance : pending)
        m_advances[advance.value(QStringLiteral("employee_id")).toLongLong()].append(advance);
    recomputeAll();
}

void PayRunModel::applyDraft(PayRunLine &line) const
{
    // value() gives a default WorkerDraft for a worker without one, so the base falls back to the
    // row's "salary" and the check to the default.
    const WorkerDraft draft = m_drafts.value(idOf(line));
    line.baseText = draft.base.value_or(text(line.worker, "salary"));
    line.absenceText = draft.absenceDays;
    line.overtimeText = draft.overtimeHours;
    line.bonusText = draft.bonus;
    line.wanted = draft.checked.value_or(checkedByDefault(line));
}

WorkerDraft &PayRunModel::draftOf(const PayRunLine &line)
{
    // operator[] inserts an empty draft when absent, so any edit or check creates the worker's
    // entry.
    return m_drafts[idOf(line)];
}

void PayRunModel::compute(PayRunLine &line) const
{
    // Each unreadable text counts as 0 below so figures are still produced, while readable stays
    // false and keeps the line from being paid.
    const std::optional<double> base = tryReadBase(line.baseText);
    const std::optional<double> absence = readVariable(line.absenceText);
    const std::optional<double> overtime = readVariable(line.overtimeText);
    const std::optional<double> bonus = readVariable(line.bonusText);
    line.readable = base && absence && overtime && bonus;
    const qint64 id = idOf(line);
    const auto standing = m_standing.constFind(id);
    line.month = worker_pay_rows::workerMonthOf(line.worker, base.value_or(0), m_iepRule, m_period,
                                                standing != m_standing.cend() ? *standing : QList<StandingElement>());
    line.month.absenceDays = absence.value_or(0);
    line.month.overtimeHours = overtime.value_or(0);
    line.month.bonus = bonus.value_or(0);
    // The payslip is worked out only after the three variables are written to the month.
    line.pay = workerPay(m_template, line.month, m_rules);
    line.advanceIds.clear();
    line.advances = 0;
    for (const RowMap &advance : m_advances.value(id)) {
        line.advanceIds.append(advance.value(QStringLiteral("id")).toLongLong());
        line.advances += advance.value(QStringLiteral("amount")).toDouble();
    }
    // Rounded once after summing, so 0.1 + 0.2 is kept as 0.3.
    line.advances = round2(line.advances);
    // The rate is taken on the first day of the period and kept on the line only when the worker's
    // base with standing falls below it; with no rate in force the flag stays empty.
    const std::optional<double> minimumWage = minimumWageOn(m_minimumWages, m_period.firstDay());
    const bool below = minimumWage && minimumWageBase(line.month.baseSalary, line.month.standing) < *minimumWage;
    line.minimumWage = below ? minimumWage : std::nullopt;
}

void PayRunModel::recomputeAll()
{
    for (PayRunLine &line : m_lines)
        compute(line);
    // An empty table is skipped because index(-1, State) would be invalid.
    if (!m_lines.isEmpty())
        emit dataChanged(index(0, Pay), index(int(m_lines.size()) - 1, State));
}

QList<PayRunLine> PayRunModel::checkedLines() const
{
    QList<PayRunLine> checked;
    for (const PayRunLine &line : m_lines) {
        if (line.isChecked())
            checked.append(line);
    }
    return checked;
}

QList<PayRunLine> PayRunModel::linesHeldByAdvances() const
{
    QList<PayRunLine> held;
    for (const PayRunLine &line : m_lines) {
        // Uses wanted rather than isChecked, because canBePaid is false for exactly these lines.
        if (line.wanted && line.advancesTooLarge())
            held.append(line);
    }
    return held;
}

std::optional<RowMap> PayRunModel::workerAt(int row) const
{
    if (row < 0 || row >= m_lines.size())
        return std::nullopt;
    return m_lines.at(row).worker;
}

PayRunModel::Totals PayRunModel::totals() const
{
    Totals totals;
    for (const PayRunLine &line : m_lines) {
        // Lines unchecked, or checked but not payable, add nothing, not even to the worker count.
        if (!line.isChecked())
            continue;
        ++totals.workers;
        totals.baseSalary += amountIn(line, BaseSalary);
        totals.gains += amountIn(line, Gains);
        totals.cnasDeduction += amountIn(line, CnasDeduction);
        totals.netBeforeIrg += amountIn(line, NetBeforeIrg);
        totals.irg += amountIn(line, Irg);
        totals.netPay += amountIn(line, NetPay);
        totals.advances += amountIn(line, Advances);
        totals.netAfterAdvances += amountIn(line, NetAfterAdvances);
    }
    return totals;
}

int PayRunModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int PayRunModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PayRunModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // No bounds check: the index is taken to come from this model with a valid row.
    const PayRunLine &line = m_lines.at(index.row());
    const int column = index.column();
    // The check column has no display text, only the check state and a spoken label.
    if (column == Pay) {
        if (role == Qt::CheckStateRole)
            return line.isChecked() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return QStringLiteral("دفع ") + text(line.worker, "name");
        return {};
    }
    // Worked out for every role, even when the role does not use it.
    const bool unreadable = isUnreadable(line, column);
    const bool overtimeWarning = column == OvertimeHours && tooMuchOvertime(line);
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Matricule:
            return text(line.worker, "matricule");
        case Name:
            return text(line.worker, "name");
        case Position:
            return text(line.worker, "position");
        case State:
            return stateText(line);
        default:
            // Typed columns show the raw text, even when unreadable; the others show formatted
            // amounts.
            return isTypedColumn(column) ? typedText(line, column) : formatAmount(amountIn(line, column));
        }
    case Qt::EditRole:
        return isTypedColumn(column) ? QVariant(typedText(line, column)) : QVariant();
    case Qt::ForegroundRole:
        // Priority: red for an unreadable text, then red for a state with too-large advances, then
        // orange for the overtime warning or a state below the minimum wage.
        if (unreadable)
            return theme::errorColor;
        if (column == State && line.advancesTooLarge())
            return theme::errorColor;
        return overtimeWarning || (column == State && line.minimumWage) ? QVariant(warningOrange) : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // The same priority holds for tooltips; on the name the advances flag wins over the
        // minimum-wage flag, so only one shows.
        if (unreadable)
            return unreadableAmount;
        if (overtimeWarning)
            return QStringLiteral("⚠️ أكثر من %1 ساعة إضافية (20% من المدة القانونية للشهر)")
                .arg(formatQuantity(overtimeWarningHours));
        if (column == Name && line.advancesTooLarge())
            return advancesTooLargeFlag();
        if (column == Name && line.minimumWage)
            return minimumWageFlag(*line.minimumWage);
        return {};
    default:
        return {};
    }
}

std::optional<QString> PayRunModel::refusal(int column, const QString &typed) const
{
    // An unreadable text is not refused here: it is stored and shown in red. Only readable days or
    // hours out of range are refused; with a divisor of 30, "30" passes while "31" and "-1" are
    // refused. The base and bonus are never refused.
    const std::optional<double> value = readVariable(typed);
    if (!value || (column != AbsenceDays && column != OvertimeHours))
        return std::nullopt;
    if (column == AbsenceDays && (*value < 0 || *value > m_rules.absenceDivisor))
        return QStringLiteral("⚠️ أيام الغياب من 0 إلى %1").arg(m_rules.absenceDivisor);
    if (column == OvertimeHours && *value < 0)
        return QStringLiteral("⚠️ الساعات الإضافية لا تكون سالبة");
    return std::nullopt;
}

bool PayRunModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    PayRunLine &line = m_lines[index.row()];
    const int column = index.column();
    if (column == Pay && role == Qt::CheckStateRole) {
        // The chosen check is kept in the draft whatever canBePaid says; flags() keeps an
        // unpayable box from being toggled in the view.
        line.wanted = value.value<Qt::CheckState>() == Qt::Checked;
        draftOf(line).checked = line.wanted;
    } else if (isTypedColumn(column) && role == Qt::EditRole) {
        const QString typed = value.toString();
        // A refused value emits the message and returns false, leaving both the line and the draft
        // unchanged.
        if (const std::optional<QString> refused = refusal(column, typed)) {
            emit this->refused(*refused);
            return false;
        }
        typedText(line, column) = typed;
        WorkerDraft &draft = draftOf(line);
        switch (column) {
        case BaseSalary:
            draft.base = typed;
            break;
        case AbsenceDays:
            draft.absenceDays = typed;
            break;
        case OvertimeHours:
            draft.overtimeHours = typed;
            break;
        default:
            // The only typed column left here is Bonus.
            draft.bonus = typed;
        }
        compute(line);
    } else {
        return false;
    }
    // The whole row is signalled, since one text changes every figure and the state.
    emit dataChanged(this->index(index.row(), Pay), this->index(index.row(), State));
    emit draftEdited();
    return true;
}

QVariant PayRunModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // One header per Column value, in enum order; sentence() also reads its labels from here.
    static const QStringList headers {
        QStringLiteral("دفع"),          QStringLiteral("رقم العامل"),     QStringLiteral("الاسم"),
        QStringLiteral("المنصب"),       QStringLiteral("الراتب الأساسي"), QStringLiteral("أيام الغياب"),
        QStringLiteral("ساعات إضافية"), QStringLiteral("منحة استثنائية"), QStringLiteral("المكاسب"),
        QStringLiteral("اقتطاع CNAS"),  QStringLiteral("الصافي قبل IRG"), QStringLiteral("IRG"),
        QStringLiteral("الصافي للدفع"), QStringLiteral("تسبيقات"),        QStringLiteral("الصافي بعد التسبيقات"),
        QStringLiteral("الحالة")};
    // Other orientations, roles and out-of-range sections fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers.size())
        return headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PayRunModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    // A line that cannot be paid loses the checkable flag, so its box stays shown unchecked but
    // cannot be toggled.
    if (index.column() == Pay && m_lines.at(index.row()).canBePaid())
        flags |= Qt::ItemIsUserCheckable;
    if (isTypedColumn(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

PayRunView::PayRunView(PayRunModel *model, QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("payRunView"));
    setAccessibleName(QStringLiteral("جدول العمال"));
    setSelectionMode(QAbstractItemView::NoSelection);
    // AnyKeyPressed lets typing in a typed cell open its editor straight away.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #E0E0E0; }"));
    // A typed cell's editor is named by its column and the worker's name.
    auto *typedCells = new NamedCellDelegate(
        this, [](const QModelIndex &index) { return index.siblingAtColumn(PayRunModel::Name).data().toString(); });
    // One delegate, parented to the view, serves all four typed columns.
    for (int column = PayRunModel::BaseSalary; column <= PayRunModel::Bonus; ++column)
        setItemDelegateForColumn(column, typedCells);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(tableRowHeight);
    QHeaderView *header = horizontalHeader();
    header->setFont(theme::cairo(14, true));
    header->setAccessibleName(QStringLiteral("عناوين الأعمدة"));
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(40);
    header->setDefaultSectionSize(110);
    // The model is set before sections are sized, since the header has no sections until it has a
    // model.
    setModel(model);
    header->resizeSection(PayRunModel::Pay, 50);
    header->resizeSection(PayRunModel::Matricule, 90);
    for (int column = PayRunModel::AbsenceDays; column <= PayRunModel::OvertimeHours; ++column)
        header->resizeSection(column, 90);
    header->resizeSection(PayRunModel::NetAfterAdvances, 160);
    header->resizeSection(PayRunModel::State, 320);
    // The name takes whatever width the fixed sections leave.
    header->setSectionResizeMode(PayRunModel::Name, QHeaderView::Stretch);
}

PayRunTotalsRow::PayRunTotalsRow(PayRunView *view, PayRunModel *model, QWidget *parent)
    : QLabel(parent), m_view(view), m_model(model)
{
    setObjectName(QStringLiteral("payRunTotals"));
    // Tab focus lets keyboard users reach the row so its accessible sentence is read; paintEvent
    // draws the focus frame.
    setFocusPolicy(Qt::TabFocus);
    setFont(theme::cairo(14, true));
    setFixedHeight(tableRowHeight);
    theme::fillBackground(this, theme::lightTeal);
    connect(model, &QAbstractItemModel::modelReset, this, &PayRunTotalsRow::refresh);
    connect(model, &QAbstractItemModel::dataChanged, this, &PayRunTotalsRow::refresh);
    // The cells follow the table's columns as they are resized and scrolled.
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(view->horizontalHeader(), &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(view->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, qOverload<>(&QWidget::update));
    refresh();
}

void PayRunTotalsRow::refresh()
{
    m_totals = m_model->totals();
    // The accessible name is rebuilt with each refresh, so it always matches the painted sums.
    setAccessibleName(sentence());
    update();
}

QString PayRunTotalsRow::cellText(int column) const
{
    if (column == PayRunModel::Matricule)
        return QStringLiteral("المجموع");
    if (column == PayRunModel::Name)
        return QStringLiteral("%1 عامل").arg(m_totals.workers);
    // Only the base and the amount columns get sums; the typed variables and text columns stay
    // blank.
    if (column == PayRunModel::BaseSalary || isAmountColumn(column))
        return formatAmount(totalIn(m_totals, column));
    return {};
}

QString PayRunTotalsRow::sentence() const
{
    QStringList parts;
    // The eight summed columns, in table order, each with its header label.
    for (const int column : {int(PayRunModel::BaseSalary), int(PayRunModel::Gains), int(PayRunModel::CnasDeduction),
                             int(PayRunModel::NetBeforeIrg), int(PayRunModel::Irg), int(PayRunModel::NetPay),
                             int(PayRunModel::Advances), int(PayRunModel::NetAfterAdvances)})
        parts.append(m_model->headerData(column, Qt::Horizontal).toString() + QLatin1Char(' ')
                     + formatAmountDA(totalIn(m_totals, column)));
    return QStringLiteral("المجموع: %1 عامل، ").arg(m_totals.workers) + parts.join(QStringLiteral("، "));
}

void PayRunTotalsRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(theme::textColor);
    const QHeaderView *header = m_view->horizontalHeader();
    const QWidget *columns = header->viewport();
    for (int column = 0; column < PayRunModel::ColumnCount; ++column) {
        const QString cell = cellText(column);
        if (cell.isEmpty())
            continue;
        // Section positions are in the header viewport's coordinates, so they are mapped through
        // global coordinates into this label, following scrolling: a section at viewport x 200,
        // viewport at global x 300 and label at global x 290 gives left 210.
        const int left = mapFromGlobal(columns->mapToGlobal(QPoint(header->sectionViewportPosition(column), 0))).x();
        // 4 pixels of padding on each side of the section.
        painter.drawText(QRect(left + 4, 0, header->sectionSize(column) - 8, height()), Qt::AlignCenter, cell);
    }
    // paintEvent replaces QLabel's own painting, so keyboard focus is shown by this frame.
    if (hasFocus()) {
        painter.setPen(QPen(theme::blue, 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
