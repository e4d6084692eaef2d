#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>

// One database row: column name to value, in the order of the select list or of the written
// columns. A null column is an empty QVariant (test isNull(), never the type).
class RowMap
{
public:
    using Entry = std::pair<QString, QVariant>;

    RowMap() = default;
    RowMap(std::initializer_list<Entry> entries);
    // Takes the entries as they are: their column names must be distinct.
    explicit RowMap(QList<Entry> entries) : m_entries(std::move(entries)) {}

    // The value of a column; an invalid QVariant when the row has no such column.
    QVariant value(const QString &column) const;
    QVariant operator[](const QString &column) const { return value(column); }
    bool contains(const QString &column) const;

    // Sets a column: in place when the row has it, appended otherwise.
    void insert(const QString &column, const QVariant &value);

    QStringList keys() const;
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    QList<Entry>::const_iterator begin() const { return m_entries.begin(); }
    QList<Entry>::const_iterator end() const { return m_entries.end(); }

    bool operator==(const RowMap &other) const = default;

private:
    const Entry *find(const QString &column) const;

    QList<Entry> m_entries;
};
