#pragma once

#include "data/row_map.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

// The workers of the directory as a table: number, name, position, salary, company, branch, payment
// method, account number, NSS, hire date, income-tax regime ("معاق أو متقاعد" for the special one,
// "-" otherwise), status, and the edit action. A null value shows "-", an empty text an empty cell; the status is green when exactly "Actif" and red otherwise. An account that does not pass
// bank_accounts::checkStored for the worker's payment method is shown as stored, followed by
// "⚠️ رقم حساب غير صالح", in red, the flag also its tooltip and accessible description. The edit cell is named
// "تعديل " and the worker's name for assistive technology.
//
// The model filters itself: it shows, in their order, the rows whose name contains the search text,
// letters of either case alike. A new search resets the model once, which a view takes in far less
// time than the row-by-row changes of a filtering proxy over thousands of rows.
class EmployeesTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Number,
        Name,
        Position,
        Salary,
        Entreprise,
        Branch,
        PaymentMethod,
        Account,
        Nss,
        HireDate,
        Regime,
        Status,
        Actions,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the rows and shows them all, whatever the search text was.
    void setRows(const QList<RowMap> &rows);
    // Shows the rows whose name contains `text`; an empty text shows them all.
    void setSearchText(const QString &text);
    // The row shown at `index`.
    const RowMap &row(int index) const { return m_rows.at(m_shown.at(index)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void showAll();

    QList<RowMap> m_rows;
    QList<QString> m_lowerNames; // each row's name in lower case (empty when null), as searched
    QList<int> m_shown; // positions in m_rows, in order
};

// Paints the edit action as a blue pencil in its cell, ringed while the cell is the keyboard's.
class EditActionDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The table of workers. A click on a row's edit cell, or Enter or Space on any cell of a row, asks
// to edit that row's worker; Tab leaves the table instead of walking its cells.
class EmployeesTableView : public QTableView {
    Q_OBJECT

public:
    explicit EmployeesTableView(QWidget *parent = nullptr);

    // Sizes each column to its header or to the longest text of its first rows, whichever is wider;
    // room left over in the view goes to the name column.
    void fitColumns();

signals:
    // `index` is the clicked or current cell (of the view's model).
    void editRequested(const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void giveRoomToNames();

    QList<int> m_contentWidths;
};
