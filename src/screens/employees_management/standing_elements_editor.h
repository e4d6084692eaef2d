#pragma once

#include "payroll/pay_run.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QTableView>
#include <QWidget>

class QPushButton;

// A worker's standing elements as a table: name, base, rate ("taux", read as on the payslip: empty is
// the base itself, "10%" a percentage of it, "0.5" a factor), whether the element counts in the CNAS
// base, and its amount. A base or a rate that cannot be read shows red ("مبلغ غير مقروء") and counts 0.
class StandingElementsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Name, Base, Taux, Cnas, Amount, ColumnCount };

    inline static const QString insideCnasText = QStringLiteral("خاضع للضمان الاجتماعي");
    inline static const QString outsideCnasText = QStringLiteral("غير خاضع للضمان الاجتماعي");

    using QAbstractTableModel::QAbstractTableModel;

    void setElements(const QList<StandingElement> &elements);
    const QList<StandingElement> &elements() const { return m_elements; }

    // Appends an element with no name, base or rate, inside the CNAS base; gives its row.
    int addElement();
    bool removeElement(int row);
    // Moves the element one row up (offset -1) or down (+1); false when it cannot go there.
    bool moveElement(int row, int offset);

    // Whether every element has a name and a base and a rate that can be read.
    bool isComplete() const;
    static bool hasReadableBase(const StandingElement &element);
    static bool hasReadableRate(const StandingElement &element);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool isUnreadable(const QModelIndex &index) const;

    QList<StandingElement> m_elements;
};

// The section "عناصر الأجر الثابتة" of the worker forms: the table and its buttons "إضافة عنصر",
// "حذف العنصر", "نقل للأعلى" and "نقل للأسفل", which act on the current row. In the table, Insert
// adds, Delete removes and Ctrl+Up / Ctrl+Down move the current element; typing or F2 edits a cell;
// Tab leaves the table (an open editor keeps what was typed).
class StandingElementsEditor : public QWidget {
    Q_OBJECT

public:
    static const QString title;
    // Why a worker with these elements cannot be saved.
    static const QString incompleteMessage;

    explicit StandingElementsEditor(QWidget *parent = nullptr);

    StandingElementsModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *upButton() const { return m_up; }
    QPushButton *downButton() const { return m_down; }

    void setElements(const QList<StandingElement> &elements);
    // The elements as edited, an open editor's text included.
    QList<StandingElement> elements() const;
    // Empty when the elements can be saved, incompleteMessage otherwise.
    QString problem() const;

    void addElement();
    void removeCurrent();
    void moveCurrent(int offset);

private:
    void commitOpenEditor() const;

    StandingElementsModel *m_model;
    QTableView *m_view;
    QPushButton *m_add;
    QPushButton *m_remove;
    QPushButton *m_up;
    QPushButton *m_down;
};
