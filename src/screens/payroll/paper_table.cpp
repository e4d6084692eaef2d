#include "screens/payroll/paper_table.h"

#include "components/theme.h"

#include <QHeaderView>

void PaperTableModel::setContent(Content content)
{
    beginResetModel();
    m_content = std::move(content);
    endResetModel();
}

void PaperTableModel::clear()
{
    Content empty;
    empty.columnTitles = m_content.columnTitles;
    setContent(std::move(empty));
}

int PaperTableModel::rowCount(const QModelIndex &parent) const
{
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
    const bool totals = index.row() == m_content.lines.size();
    switch (role) {
    case Qt::DisplayRole:
        return totals ? m_content.totals.value(index.column()) : m_content.lines[index.row()].value(index.column());
    case Qt::FontRole:
        return totals ? QVariant(theme::cairo(14, true)) : QVariant();
    case Qt::ForegroundRole:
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
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(36);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setFont(theme::cairo(14, true));
    horizontalHeader()->setAccessibleName(QStringLiteral("عناوين الأعمدة"));
}
