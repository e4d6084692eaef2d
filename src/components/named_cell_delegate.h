#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

// The editors of a table's cells, named for assistive technology "<column title>: <row's name>".
// Tab and Shift+Tab in an editor keep what was typed and leave the table, as they leave any other
// field: Qt's delegate opens the next cell's editor instead, and Tab would walk the cells with no
// way out.
class NamedCellDelegate : public QStyledItemDelegate {
public:
    using RowName = std::function<QString(const QModelIndex &)>;

    NamedCellDelegate(QAbstractItemView *view, RowName rowName);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const final;

protected:
    // The editor of the cell before it is named; the default one unless overridden.
    virtual QWidget *makeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QAbstractItemView *m_view;
    RowName m_rowName;
};
