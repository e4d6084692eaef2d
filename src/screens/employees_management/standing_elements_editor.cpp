/*
 * Keeps a worker's standing pay elements in a list model and edits them in a table with buttons
 * and keys. StandingElementsModel holds the list: name, base and rate arrive through setData as
 * text and the CNAS choice as a bool, and each edit refreshes the whole row so the computed amount
 * follows. The editor widget acts on the view's current row. Each of its actions, and each read of
 * the elements or of problem(), first commits an editor still open on the current cell, so typed
 * but unconfirmed text reaches the model before the rows change or are read.
 */
#include "screens/employees_management/standing_elements_editor.h"

#include "components/action_button.h"
#include "components/named_cell_delegate.h"
#include "components/theme.h"
#include "payroll/money.h"
#include "payroll/pay_calculation.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Tooltip and accessible description of a base or rate cell that cannot be read, given together
// with the error colour.
const QString unreadableAmount = QStringLiteral("مبلغ غير مقروء");

// Rows are named from 1 for people: row 0 gets the label with 1, row 4 the label with 5.
QString rowLabel(int row)
{
    return QStringLiteral("العنصر %1").arg(row + 1);
}

// A combo box for the CNAS choice; the other cells are edited as text.
class ElementDelegate : public NamedCellDelegate {
public:
    // NamedCellDelegate is given rowLabel of each cell's row, so every editor of a row carries the
    // same label.
    explicit ElementDelegate(QAbstractItemView *view)
        : NamedCellDelegate(view, [](const QModelIndex &index) { return rowLabel(index.row()); })
    {
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The combo holds the inside entry at index 0 and the outside entry at 1, as makeEditor
        // adds them, so a true EditRole picks 0 and false picks 1.
        if (auto *choice = qobject_cast<QComboBox *>(editor))
            choice->setCurrentIndex(index.data(Qt::EditRole).toBool() ? 0 : 1);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The entry's data is the bool given in makeEditor, so the Cnas column receives true or
        // false; other editors go through Qt's default, which writes the editor's value in
        // EditRole.
        if (auto *choice = qobject_cast<QComboBox *>(editor))
            model->setData(index, choice->currentData());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    QWidget *makeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the Cnas column gets a combo box; every other editable column takes
        // NamedCellDelegate's editor.
        if (index.column() != StandingElementsModel::Cnas)
            return NamedCellDelegate::makeEditor(parent, option, index);
        auto *choice = new QComboBox(parent);
        choice->addItem(StandingElementsModel::insideCnasText, true);
        choice->addItem(StandingElementsModel::outsideCnasText, false);
        return choice;
    }
};

} // namespace

void StandingElementsModel::setElements(const QList<StandingElement> &elements)
{
    // A reset rather than row signals, since the whole list is replaced at once and views rebuild
    // from it.
    beginResetModel();
    m_elements = elements;
    endResetModel();
}

int StandingElementsModel::addElement()
{
    // Appending at the end means the new row is the old size: with 3 elements the new one is row
    // 3.
    const int row = int(m_elements.size());
    beginInsertRows({}, row, row);
    m_elements.append(StandingElement {});
    endInsertRows();
    return row;
}

bool StandingElementsModel::removeElement(int row)
{
    // Out-of-range rows, -1 included, are refused before any model signal is sent.
    if (row < 0 || row >= m_elements.size())
        return false;
    beginRemoveRows({}, row, row);
    m_elements.removeAt(row);
    endRemoveRows();
    return true;
}

bool StandingElementsModel::moveElement(int row, int offset)
{
    const int target = row + offset;
    // A zero offset and any move off either end are refused: row 0 by -1, or the last row by +1,
    // gives false.
    if (row < 0 || row >= m_elements.size() || target < 0 || target >= m_elements.size() || offset == 0)
        return false;
    // Qt names the destination as the row the moved one goes before, counted before the move.
    beginMoveRows({}, row, row, {}, offset > 0 ? target + 1 : target);
    // QList::move, unlike beginMoveRows, takes the final position: moving row 1 down tells Qt 3
    // but calls move(1, 2); moving row 2 up tells Qt 1 and calls move(2, 1).
    m_elements.move(row, target);
    endMoveRows();
    return true;
}

bool StandingElementsModel::hasReadableBase(const StandingElement &element)
{
    // Whether a base is readable rests wholly on tryReadBase, the same reader used for amounts.
    return tryReadBase(element.element.base).has_value();
}

bool StandingElementsModel::hasReadableRate(const StandingElement &element)
{
    // Blanks around the rate are ignored; an empty rate passes at once, anything else must pass
    // isReadableRate.
    const QString rate = element.element.taux.trimmed();
    return rate.isEmpty() || isReadableRate(rate);
}

bool StandingElementsModel::isComplete() const
{
    // An empty list is complete, as all_of holds over no elements; a name of only blanks counts as
    // missing.
    return std::all_of(m_elements.cbegin(), m_elements.cend(), [](const StandingElement &element) {
        return !element.element.name.trimmed().isEmpty() && hasReadableBase(element) && hasReadableRate(element);
    });
}

int StandingElementsModel::rowCount(const QModelIndex &parent) const
{
    // Children of a valid parent are refused so views treat the model as a flat table.
    return parent.isValid() ? 0 : int(m_elements.size());
}

int StandingElementsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool StandingElementsModel::isUnreadable(const QModelIndex &index) const
{
    const StandingElement &element = m_elements.at(index.row());
    // Only Base and Taux cells can be flagged; the name, CNAS and amount cells never show the
    // error.
    return (index.column() == Base && !hasReadableBase(element))
        || (index.column() == Taux && !hasReadableRate(element));
}

QVariant StandingElementsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const StandingElement &element = m_elements.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Name:
            return element.element.name;
        case Base:
            return element.element.base;
        case Taux:
            return element.element.taux;
        case Cnas:
            return element.insideCnas ? insideCnasText : outsideCnasText;
        default:
            // Every other column, that is Amount, shows the computed amount; the model stores no
            // amount of its own.
            return formatAmount(elementAmount(element.element));
        }
    case Qt::EditRole:
        // The CNAS cell edits a bool, which ElementDelegate turns into a combo entry, while it
        // displays one of the two texts.
        if (column == Cnas)
            return element.insideCnas;
        // The amount has no edit value since flags never let it be edited; the text columns edit
        // exactly what they show.
        return column == Amount ? QVariant() : data(index, Qt::DisplayRole);
    // Reads as the column header, a colon and the shown text, e.g. "Base: 1500", or the empty word
    // when the cell shows nothing.
    case Qt::AccessibleTextRole: {
        const QString shown = data(index, Qt::DisplayRole).toString();
        return headerData(column, Qt::Horizontal).toString() + QStringLiteral(": ")
            + (shown.isEmpty() ? QStringLiteral("فارغ") : shown);
    }
    case Qt::ForegroundRole:
        // An invalid QVariant leaves the view's own colour, so only unreadable base or rate cells
        // turn red.
        return isUnreadable(index) ? QVariant(theme::errorColor) : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return isUnreadable(index) ? QVariant(unreadableAmount) : QVariant();
    default:
        return {};
    }
}

bool StandingElementsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole writes are taken; Amount and any column past the known ones fall to the
    // default case and are refused.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    StandingElement &element = m_elements[index.row()];
    switch (index.column()) {
    case Name:
        element.element.name = value.toString();
        break;
    case Base:
        element.element.base = value.toString();
        break;
    case Taux:
        element.element.taux = value.toString();
        break;
    case Cnas:
        element.insideCnas = value.toBool();
        break;
    default:
        return false;
    }
    // The whole row, Name through Amount, is announced, since a new base, rate or CNAS choice
    // changes the computed amount in the last column.
    emit dataChanged(this->index(index.row(), Name), this->index(index.row(), Amount));
    return true;
}

QVariant StandingElementsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList headers {QStringLiteral("Élément"), QStringLiteral("Base"), QStringLiteral("Taux"),
                                      QStringLiteral("الضمان الاجتماعي"), QStringLiteral("Montant")};
    // Only the five horizontal sections in display role get these headers; the rest fall back to
    // Qt's default.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers.size())
        return headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags StandingElementsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Every cell but Amount can be edited, since the amount is always computed.
    if (index.column() != Amount)
        flags |= Qt::ItemIsEditable;
    return flags;
}

const QString StandingElementsEditor::title = QStringLiteral("عناصر الأجر الثابتة");
// problem() returns this one message for any incomplete element, whatever it lacks.
const QString StandingElementsEditor::incompleteMessage = QStringLiteral("⚠️ عناصر الأجر الثابتة: لكل عنصر اسم، "
                                                                         "وأساس ونسبة مقروءان (مثل 1500 و 10%)");

// Builds the heading, the table and the button row, wires both keys and buttons to the same three
// actions, and stacks them top to bottom; m_view and the buttons get their parent when the layouts
// place them in this widget.
StandingElementsEditor::StandingElementsEditor(QWidget *parent)
    : QWidget(parent), m_model(new StandingElementsModel(this)), m_view(new QTableView),
      m_add(actionButton(QStringLiteral("إضافة عنصر"), theme::icon::add)),
      m_remove(actionButton(QStringLiteral("حذف العنصر"), theme::icon::deleteBin)),
      m_up(actionButton(QStringLiteral("نقل للأعلى"))), m_down(actionButton(QStringLiteral("نقل للأسفل")))
{
    setObjectName(QStringLiteral("standingElements"));

    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("standingElementsTitle"));
    heading->setFont(theme::cairo(14, true));
    heading->setBuddy(m_view);

    m_view->setObjectName(QStringLiteral("standingElementsView"));
    m_view->setAccessibleName(title);
    m_view->setModel(m_model);
    // Parented to the view, so the delegate goes when the view does.
    m_view->setItemDelegate(new ElementDelegate(m_view));
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Any key press opens the current cell, so a user can type into it without double-clicking or
    // pressing F2.
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    // Without tab navigation, Tab moves focus out of the table instead of from cell to cell.
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    m_view->setMinimumHeight(170);
    m_view->setStyleSheet(QStringLiteral("QTableView { gridline-color: #E0E0E0; }"));
    m_view->verticalHeader()->hide();
    QHeaderView *header = m_view->horizontalHeader();
    header->setAccessibleName(QStringLiteral("عناوين الأعمدة"));
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(60);
    // Fixed widths for the short columns; the name column stretches into whatever width is left.
    header->resizeSection(StandingElementsModel::Base, 90);
    header->resizeSection(StandingElementsModel::Taux, 70);
    header->resizeSection(StandingElementsModel::Cnas, 180);
    header->resizeSection(StandingElementsModel::Amount, 100);
    header->setSectionResizeMode(StandingElementsModel::Name, QHeaderView::Stretch);

    // The table's own keys, while it (and not one of its editors) has the focus.
    const auto tableKey = [this](const QKeySequence &keys, auto act) {
        auto *action = new QAction(m_view);
        action->setShortcut(keys);
        // WidgetShortcut fires only while the view itself has focus; an open cell editor is
        // another widget, so Insert, Delete and Ctrl+arrows stay with its text.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, act);
        m_view->addAction(action);
    };
    tableKey(QKeySequence(Qt::Key_Insert), [this] { addElement(); });
    tableKey(QKeySequence(Qt::Key_Delete), [this] { removeCurrent(); });
    tableKey(QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { moveCurrent(-1); });
    tableKey(QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { moveCurrent(1); });

    const QList<std::pair<QPushButton *, const char *>> buttons {{m_add, "addElementButton"},
                                                                 {m_remove, "removeElementButton"},
                                                                 {m_up, "moveElementUpButton"},
                                                                 {m_down, "moveElementDownButton"}};
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    for (const auto &[button, name] : buttons) {
        button->setObjectName(QLatin1String(name));
        // Not auto-default, so Enter in a dialog holding this section does not press these
        // buttons.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch(1);
    m_add->setToolTip(QStringLiteral("Insert"));
    m_remove->setToolTip(QStringLiteral("Delete"));
    // The move buttons show their keys in the platform's own notation, as QKeySequence::NativeText
    // writes them.
    m_up->setToolTip(QKeySequence(Qt::CTRL | Qt::Key_Up).toString(QKeySequence::NativeText));
    m_down->setToolTip(QKeySequence(Qt::CTRL | Qt::Key_Down).toString(QKeySequence::NativeText));
    connect(m_add, &QPushButton::clicked, this, &StandingElementsEditor::addElement);
    connect(m_remove, &QPushButton::clicked, this, &StandingElementsEditor::removeCurrent);
    connect(m_up, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveCurrent(1); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(heading);
    column->addWidget(m_view);
    column->addLayout(row);
}

void StandingElementsEditor::setElements(const QList<StandingElement> &elements)
{
    m_model->setElements(elements);
}

QList<StandingElement> StandingElementsEditor::elements() const
{
    // The commit goes through the delegate's setModelData, so an unconfirmed edit reaches m_model
    // before the list is read.
    commitOpenEditor();
    return m_model->elements();
}

QString StandingElementsEditor::problem() const
{
    // Committing first lets the check see what is typed; an empty QString means nothing stands in
    // the way.
    commitOpenEditor();
    return m_model->isComplete() ? QString() : incompleteMessage;
}

// The new element's name opens for typing.
void StandingElementsEditor::addElement()
{
    // An open editor's text reaches the model before the current cell moves to the new row.
    commitOpenEditor();
    const QModelIndex name = m_model->index(m_model->addElement(), StandingElementsModel::Name);
    m_view->setFocus();
    m_view->setCurrentIndex(name);
    // The new row is the last one, so a long list is scrolled down to it before its name cell
    // opens.
    m_view->scrollTo(name);
    m_view->edit(name);
}

void StandingElementsEditor::removeCurrent()
{
    commitOpenEditor();
    // The index is taken before the removal; afterwards only its row and column numbers are used.
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || !m_model->removeElement(current.row()))
        return;
    const int left = m_model->rowCount();
    // The current cell keeps its column and lands on the row that took the removed one's place, or
    // on the new last row: removing row 4 of 5 leaves 4 rows and makes row 3 current. With no rows
    // left nothing is made current.
    if (left > 0)
        m_view->setCurrentIndex(m_model->index(std::min(current.row(), left - 1), current.column()));
}

void StandingElementsEditor::moveCurrent(int offset)
{
    commitOpenEditor();
    const QModelIndex current = m_view->currentIndex();
    // Nothing happens without a current cell or when the element already stands at that end.
    if (!current.isValid() || !m_model->moveElement(current.row(), offset))
        return;
    // The current cell stays on the element moved.
    m_view->setCurrentIndex(m_model->index(current.row() + offset, current.column()));
}

// An editor is open on the current cell only (opening one moves the current cell to it).
void StandingElementsEditor::commitOpenEditor() const
{
    // indexWidget gives the editor open on the cell; commitData makes the view call the delegate's
    // setModelData with it, and the editor stays open.
    if (QWidget *editor = m_view->indexWidget(m_view->currentIndex()))
        emit m_view->itemDelegate()->commitData(editor);
}
