/*
 * Shows a paper's lines as a read-only table whose last row is the totals, and sizes its columns
 * to fit. PaperTableModel holds one Content value, which is replaced whole by setContent or clear.
 * Each replacement resets the model. PaperTableView listens for that reset and refits its columns.
 * Only a sample of rows is measured: the first lines and the totals row.
 */
#include "screens/payroll/paper_table.h"

#include "components/theme.h"

#include <QHeaderView>

namespace {

// Rows that fitColumns measures per column, counted from the top. The totals row is added to them
// only when the table has more rows than this.
constexpr int measuredLines = 50;

} // namespace

void PaperTableModel::setContent(Content content)
{
    // The reset brackets the swap, so attached views drop their old indexes. endResetModel emits
    // modelReset, which PaperTableView uses to refit its columns.
    beginResetModel();
    m_content = std::move(content);
    endResetModel();
}

void PaperTableModel::clear()
{
    // A default Content has no lines, no flags and no totals, and flaggedColumn is 0. Copying the
    // titles keeps columnCount and the headers unchanged.
    Content empty;
    empty.columnTitles = m_content.columnTitles;
    setContent(std::move(empty));
}

int PaperTableModel::rowCount(const QModelIndex &parent) const
{
    // With no lines there is no totals row either, so an empty paper shows only its headers. With
    // 3 lines there are 4 rows, and row 3 is the totals.
    if (parent.isValid() || m_content.lines.isEmpty())
        return 0;
    return int(m_content.lines.size()) + 1;
}

int PaperTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_content.columnTitles.size());
}

QVariant PaperTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The one row past the last line is the totals row.
    const bool totals = index.row() == m_content.lines.size();
    switch (role) {
    case Qt::DisplayRole:
        // QList::value gives an empty string when a line or the totals has fewer texts than there
        // are columns.
        return totals ? m_content.totals.value(index.column()) : m_content.lines[index.row()].value(index.column());
    case Qt::FontRole:
        return totals ? QVariant(theme::cairo(14, true)) : QVariant();
    case Qt::ForegroundRole:
        // QList::value gives false past the end of flagged, so an empty or short list leaves those
        // lines unflagged.
        if (!totals && index.column() == m_content.flaggedColumn && m_content.flagged.value(index.row()))
            return theme::errorColor;
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant PaperTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_content.columnTitles.value(section);
    // Vertical headers and other roles fall back to the base class defaults.
    return QAbstractTableModel::headerData(section, orientation, role);
}

PaperTableView::PaperTableView(PaperTableModel *model, QWidget *parent) : QTableView(parent)
{
    setModel(model);
    setFont(theme::cairo(14));
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    // A fixed 36-pixel height means no row height is measured from its contents.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(36);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setFont(theme::cairo(14, true));
    horizontalHeader()->setAccessibleName(QStringLiteral("عناوين الأعمدة"));
    // Each setContent or clear ends in a model reset, so the widths follow the new texts.
    connect(model, &QAbstractItemModel::modelReset, this, &PaperTableView::fitColumns);
    // Fits the columns to whatever content the model already holds when the view is built.
    fitColumns();
}

void PaperTableView::fitColumns()
{
    const QAbstractItemModel *shown = model();
    QList<int> rows;
    // With 120 lines there are 121 rows: rows 0 to 49 are measured, then row 120, the totals. With
    // 30 lines all 31 rows are measured, the totals included, and nothing is appended.
    for (int row = 0; row < qMin(shown->rowCount(), measuredLines); ++row)
        rows.append(row);
    if (shown->rowCount() > measuredLines)
        rows.append(shown->rowCount() - 1); // the totals
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int column = 0; column < shown->columnCount(); ++column) {
        QModelIndex longest;
        // Starting below zero lets even an empty text be chosen, so longest is valid whenever at
        // least one row is measured.
        qsizetype longestLength = -1;
        for (const int row : std::as_const(rows)) {
            const QModelIndex index = shown->index(row, column);
            // The text is picked by character count. Only the picked cell's pixel width is then
            // asked of the delegate.
            const qsizetype length = index.data().toString().size();
            if (length > longestLength) {
                longest = index;
                longestLength = length;
            }
        }
        // The header's own size hint is the least width, which also covers columns of a table with
        // no rows.
        int width = horizontalHeader()->sectionSizeHint(column);
        if (longest.isValid())
            width = qMax(width, itemDelegateForIndex(longest)->sizeHint(option, longest).width() + 1);
        setColumnWidth(column, width);
    }
}
