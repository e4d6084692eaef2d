#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <iterator>
#include <utility>

// One database row: column name to value, in the order of the select list or of the written
// columns. A null column is an empty QVariant (test isNull(), never the type).
//
// The column names are an implicitly shared list: the rows of one result share theirs, so a row
// costs its values only. Setting a column that a row lacks gives that row its own copy of the names.
class RowMap
{
public:
    using Entry = std::pair<QString, QVariant>;

    RowMap() = default;
    RowMap(std::initializer_list<Entry> entries);
    // Takes the values as they are, one per column: the column names must be distinct.
    RowMap(QStringList columns, QVariantList values) : m_columns(std::move(columns)), m_values(std::move(values)) {}

    // The value of a column; an invalid QVariant when the row has no such column.
    QVariant value(const QString &column) const;
    QVariant operator[](const QString &column) const { return value(column); }
    bool contains(const QString &column) const { return m_columns.contains(column); }

    // Sets a column: in place when the row has it, appended otherwise.
    void insert(const QString &column, const QVariant &value);

    QStringList keys() const { return m_columns; }
    qsizetype size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }

    // Walks the columns in order; each step gives a pair of references to the name and the value.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = qsizetype;
        using value_type = Entry;
        using reference = std::pair<const QString &, const QVariant &>;

        const_iterator() = default;
        reference operator*() const { return {m_row->m_columns.at(m_index), m_row->m_values.at(m_index)}; }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator &other) const = default;

    private:
        friend class RowMap;
        const_iterator(const RowMap *row, qsizetype index) : m_row(row), m_index(index) {}

        const RowMap *m_row = nullptr;
        qsizetype m_index = 0;
    };

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    bool operator==(const RowMap &other) const = default;

private:
    QStringList m_columns;
    QVariantList m_values;
};
