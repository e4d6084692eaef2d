#include "data/row_map.h"

#include <algorithm>

RowMap::RowMap(std::initializer_list<Entry> entries)
{
    for (const auto &[column, value] : entries)
        insert(column, value);
}

const RowMap::Entry *RowMap::find(const QString &column) const
{
    const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                 [&](const Entry &entry) { return entry.first == column; });
    return it == m_entries.cend() ? nullptr : &*it;
}

QVariant RowMap::value(const QString &column) const
{
    const Entry *entry = find(column);
    return entry ? entry->second : QVariant();
}

bool RowMap::contains(const QString &column) const
{
    return find(column) != nullptr;
}

void RowMap::insert(const QString &column, const QVariant &value)
{
    for (Entry &entry : m_entries) {
        if (entry.first == column) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({column, value});
}

QStringList RowMap::keys() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        result.append(entry.first);
    return result;
}
