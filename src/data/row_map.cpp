/*
 * Keeps a row as two parallel lists, names and values at the same index, and finds a column by a
 * linear search of the names.
 */
#include "data/row_map.h"

RowMap::RowMap(std::initializer_list<Entry> entries)
{
    m_columns.reserve(qsizetype(entries.size()));
    m_values.reserve(qsizetype(entries.size()));
    for (const auto &[column, value] : entries)
        insert(column, value);
}

QVariant RowMap::value(const QString &column) const
{
    const qsizetype index = m_columns.indexOf(column);
    return index < 0 ? QVariant() : m_values.at(index);
}

void RowMap::insert(const QString &column, const QVariant &value)
{
    const qsizetype index = m_columns.indexOf(column);
    // A column already present is overwritten, so the names stay distinct.
    if (index >= 0) {
        m_values[index] = value;
        return;
    }
    m_columns.append(column);
    m_values.append(value);
}
