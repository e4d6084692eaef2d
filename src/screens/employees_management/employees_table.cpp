/*
 * The directory's table. The model keeps every loaded row plus m_shown, the indices of the rows
 * the name filter lets through. data() draws each column from columnKeys, with special cases for
 * the regime, the account flag, the status colour and the edit column. The view allows no
 * selection; its Actions column paints a pencil, and a click there, or Enter, Return or Space on
 * the current cell, emits editRequested. fitColumns sizes the columns from the first rows, and
 * giveRoomToNames hands any spare viewport width to the name column.
 */
#include "screens/employees_management/employees_table.h"

#include "components/theme.h"
#include "payroll/bank_accounts.h"
#include "payroll/pay_calculation.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include <numeric>

namespace {

const QColor editBlue {0x21, 0x96, 0xF3};
const QColor activeGreen {0x4C, 0xAF, 0x50};
const QColor otherRed {0xF4, 0x43, 0x36};
// Rows are fixed at this height, and the pencil's size below is fitted inside it.
constexpr int tableRowHeight = 48;
// With 200 rows, only rows 0 to 49 are measured.
constexpr int measuredRows = 50; // the column widths follow the first rows, not the whole list

// These keys are indexed by column number and must follow the header order; Actions, the
// thirteenth column, has no key because data() returns before looking it up.
const char *const columnKeys[] = {"employee_id", "employee_name",  "position",    "salary", "entreprise_name",
                                  "branch_name", "payment_method", "ccp_account", "nss",    "hire_date",
                                  "irg_regime",  "status"};

QString cellText(const QVariant &value)
{
    // A null value shows as "-" in the table.
    return value.isNull() ? QStringLiteral("-") : value.toString();
}

const QString invalidAccountFlag = QStringLiteral("⚠️ رقم حساب غير صالح");

bool hasInvalidAccount(const RowMap &row)
{
    // A row is flagged when the stored account does not pass bank_accounts' check for the stored
    // payment method.
    return !bank_accounts::checkStored(row.value(QStringLiteral("payment_method")).toString(),
                                       row.value(QStringLiteral("ccp_account")).toString())
                .isValid();
}

// The stored account as it stands, followed by the flag when it does not pass for its method.
QString accountText(const RowMap &row)
{
    const QVariant account = row.value(QStringLiteral("ccp_account"));
    if (!hasInvalidAccount(row))
        return cellText(account);
    const QString stored = account.toString();
    // An empty stored account shows the flag alone; otherwise the account, two spaces, then the
    // flag.
    return stored.isEmpty() ? invalidAccountFlag : stored + QStringLiteral("  ") + invalidAccountFlag;
}

QString spokenName(const RowMap &row)
{
    const QString name = row.value(QStringLiteral("employee_name")).toString();
    // A blank name falls back to "الموظف رقم" and the id, so the edit button is never spoken
    // without a name.
    return name.trimmed().isEmpty()
        ? QStringLiteral("الموظف رقم %1").arg(row.value(QStringLiteral("employee_id")).toString())
        : name;
}

} // namespace

void EmployeesTableModel::setRows(const QList<RowMap> &rows)
{
    beginResetModel();
    m_rows = rows;
    m_lowerNames.clear(); // made at the first search, so that a load shows its rows sooner
    // A new set of rows drops any filter and shows every row.
    showAll();
    endResetModel();
}

void EmployeesTableModel::setSearchText(const QString &text)
{
    // The match is a case-insensitive substring test, with both sides lowered; empty text shows
    // every row.
    const QString needle = text.toLower();
    beginResetModel();
    if (needle.isEmpty()) {
        showAll();
    } else {
        // The lowered names are built once per setRows, which empties them; a size mismatch marks
        // that they are missing.
        if (m_lowerNames.size() != m_rows.size()) {
            m_lowerNames.reserve(m_rows.size());
            for (const RowMap &row : std::as_const(m_rows))
                m_lowerNames.append(row.value(QStringLiteral("employee_name")).toString().toLower());
        }
        // m_shown keeps indices into m_rows in load order.
        m_shown.clear();
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_lowerNames.at(i).contains(needle))
                m_shown.append(i);
        }
    }
    endResetModel();
}

void EmployeesTableModel::showAll()
{
    m_shown.resize(m_rows.size());
    // The indices run from 0 upward, so 3 rows give {0, 1, 2}.
    std::iota(m_shown.begin(), m_shown.end(), 0);
}

int EmployeesTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int EmployeesTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EmployeesTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const RowMap &row = this->row(index.row());
    const int column = index.column();
    // The edit column has no text; it only names and explains the painted pencil.
    if (column == Actions) {
        if (role == Qt::AccessibleTextRole)
            return QStringLiteral("تعديل ") + spokenName(row);
        if (role == Qt::ToolTipRole)
            return QStringLiteral("تعديل");
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        // Only the Special regime shows text; every other value shows "-".
        if (column == Regime)
            return irgRegimeOf(row.value(QStringLiteral("irg_regime")).toString()) == IrgRegime::Special
                ? QStringLiteral("معاق أو متقاعد")
                : QStringLiteral("-");
        if (column == Account)
            return accountText(row);
        return cellText(row.value(QLatin1String(columnKeys[column])));
    case Qt::ForegroundRole:
        if (column == Status)
            return row.value(QStringLiteral("status")).toString() == QLatin1String("Actif") ? activeGreen : otherRed;
        if (column == Account && hasInvalidAccount(row))
            return otherRed;
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // The flag also serves as tooltip and accessible description, since the red colour alone
        // is not spoken.
        if (column == Account && hasInvalidAccount(row))
            return invalidAccountFlag;
        return {};
    default:
        return {};
    }
}

QVariant EmployeesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList headers {"الرقم",          "الاسم",       "المنصب",          "الراتب",
                                      "المؤسسة",        "الفرع",       "طريقة الدفع",     "رقم حساب المالي",
                                      "رقم الضمان الاجتماعي", "تاريخ التوظيف", "تلطيف IRG", "الحالة",
                                      "إجراءات"};
    // Only the horizontal display texts are supplied; everything else goes to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers.size())
        return headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags EmployeesTableModel::flags(const QModelIndex &index) const
{
    // Cells are enabled but never selectable, so they can be clicked and hold the current index.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags; // rows are not selectable
}

void EditActionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The button side is at most 40 and otherwise 4 less than the cell's smaller side: a 48-tall,
    // 120-wide cell gives 40, and a 30-tall one gives 26.
    const int side = qMin(40, qMin(option.rect.width(), option.rect.height()) - 4);
    const QRect button(option.rect.center() - QPoint(side / 2, side / 2), QSize(side, side));
    const bool current = option.state & QStyle::State_HasFocus;
    const bool hovered = option.state & QStyle::State_MouseOver;
    // Focus adds a blue ring and hover a fill; the fill's alpha is 40 when hovered and 20 when
    // only focused.
    if (current || hovered) {
        painter->setPen(current ? QPen(editBlue, 2) : Qt::NoPen);
        painter->setBrush(QColor(editBlue.red(), editBlue.green(), editBlue.blue(), hovered ? 40 : 20));
        painter->drawEllipse(button.adjusted(1, 1, -1, -1));
    }
    painter->setPen(editBlue);
    painter->setFont(theme::iconFont(22));
    painter->drawText(button, Qt::AlignCenter, QString(QChar(theme::icon::edit)));
    painter->restore();
}

EmployeesTableView::EmployeesTableView(QWidget *parent) : QTableView(parent)
{
    // Without selection, the current index still follows clicks and keys; the advances button and
    // the keys below rely on it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of moving between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(true);
    // Mouse tracking keeps the hover state current, so the pencil's hover circle follows the
    // pointer.
    setMouseTracking(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #E0E0E0; }"));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(tableRowHeight);
    horizontalHeader()->setFont(theme::cairo(14, true));
    horizontalHeader()->setAccessibleName(QStringLiteral("عناوين الأعمدة"));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // The last column does not stretch; giveRoomToNames widens the name column instead.
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegateForColumn(EmployeesTableModel::Actions, new EditActionDelegate(this));
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // Only clicks in the edit column ask for an edit.
        if (index.column() == EmployeesTableModel::Actions)
            emit editRequested(index);
    });
}

void EmployeesTableView::keyPressEvent(QKeyEvent *event)
{
    const bool presses
        = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // These keys ask to edit the current row from any column, not only the edit column.
    if (presses && currentIndex().isValid()) {
        emit editRequested(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void EmployeesTableView::fitColumns()
{
    // Only the longest text of each column is laid out: shaping every cell's text took longer than
    // the first paint of the table.
    m_contentWidths.clear();
    const QAbstractItemModel *shown = model();
    const int rows = qMin(shown->rowCount(), measuredRows);
    for (int column = 0; column < EmployeesTableModel::ColumnCount; ++column) {
        QModelIndex longest;
        // Starting below zero lets a column whose texts are all empty still pick its first row.
        qsizetype longestLength = -1;
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = shown->index(row, column);
            // The longest text is chosen by character count, not by painted width.
            const qsizetype length = index.data().toString().size();
            if (length > longestLength) {
                longest = index;
                longestLength = length;
            }
        }
        // A column is never narrower than its header.
        int width = horizontalHeader()->sectionSizeHint(column);
        if (longest.isValid()) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            const int grid = showGrid() ? 1 : 0;
            // The grid line adds one pixel to the measured cell.
            width = qMax(width, itemDelegateForIndex(longest)->sizeHint(option, longest).width() + grid);
        }
        setColumnWidth(column, width);
        // The measured widths are the base from which giveRoomToNames widens the name column.
        m_contentWidths.append(width);
    }
    giveRoomToNames();
}

void EmployeesTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // After every resize the name column takes up the new spare width.
    giveRoomToNames();
}

void EmployeesTableView::giveRoomToNames()
{
    // Before the first fitColumns there is nothing to widen.
    if (m_contentWidths.isEmpty())
        return;
    const int used = std::accumulate(m_contentWidths.begin(), m_contentWidths.end(), 0);
    // With a 1200 viewport and 1000 used, the name column gains 200; with 1300 used, it keeps its
    // measured width.
    const int room = qMax(0, viewport()->width() - used);
    setColumnWidth(EmployeesTableModel::Name, m_contentWidths.at(EmployeesTableModel::Name) + room);
}
