#pragma once

#include "data/row_map.h"

#include <QDate>
#include <QDialog>
#include <QList>

class DateField;
class OutlinedField;
class QPushButton;
class QStandardItemModel;
class QTableView;

// "تسبيق على الراتب": the advances on salary of one worker. The table lists them, oldest first, with
// their date, amount, note and state ("للاقتطاع" until a payslip deducts it, then "اقتُطع في كشف
// yyyy-MM"); the form under it records one (the date, today unless changed, within the picker's
// range; an amount above 0; a note), and "حذف" removes the selected one while no payslip has
// deducted it. Everything is written at once; "إغلاق" (or Escape) closes.
class AdvancesDialog : public QDialog {
    Q_OBJECT

public:
    // `worker` is the worker's row: its "id" and "name" are used.
    explicit AdvancesDialog(const RowMap &worker, QWidget *parent = nullptr);

    // The dates an advance may carry: the last two years, up to the end of next month.
    static QDate firstDate();
    static QDate lastDate();

    QTableView *table() const { return m_table; }
    DateField *dateField() const { return m_date; }
    OutlinedField *amountField() const { return m_amount; }
    OutlinedField *noteField() const { return m_note; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *closeButton() const { return m_close; }

    void _loadAdvances();
    // Records the advance typed in the form; refuses a date outside the range and an amount that is
    // not a number above 0, writing nothing.
    void _saveAdvance();
    // Removes the advance of the table's selected row, unless a payslip has deducted it.
    void _removeAdvance();

private:
    void showAdvances(const QList<RowMap> &rows);

    qint64 m_workerId;
    QList<RowMap> m_advances; // as shown, one per row
    QStandardItemModel *m_model;
    QTableView *m_table;
    DateField *m_date;
    OutlinedField *m_amount;
    OutlinedField *m_note;
    QPushButton *m_add;
    QPushButton *m_remove;
    QPushButton *m_close;
};
