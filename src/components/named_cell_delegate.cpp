/*
 * Gives each cell editor an accessible name made of its column's header title and the row name
 * from the caller's function, and turns Tab and Shift+Tab in an editor into leaving the cell.
 * Subclasses supply their own editor through makeEditor; createEditor is final, so every editor is
 * named.
 */
#include "components/named_cell_delegate.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

NamedCellDelegate::NamedCellDelegate(QAbstractItemView *view, RowName rowName)
    : QStyledItemDelegate(view), m_view(view), m_rowName(std::move(rowName))
{
}

QWidget *NamedCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QWidget *editor = makeEditor(parent, option, index);
    editor->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString()
                              + QStringLiteral(": ") + m_rowName(index));
    return editor;
}

QWidget *NamedCellDelegate::makeEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    return QStyledItemDelegate::createEditor(parent, option, index);
}

bool NamedCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Committing before closing keeps what was typed; NoHint stops the view from opening a
            // neighbouring cell's editor.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // A fresh copy of the key goes to the view, which handles it as a Tab of its own;
            // returning true keeps the editor from seeing the original.
            QKeyEvent leave(QEvent::KeyPress, key->key(), key->modifiers());
            QCoreApplication::sendEvent(m_view, &leave);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
