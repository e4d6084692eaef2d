#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"

#include <QList>

#include <functional>

class BusyIndicator;
class EditEmployeeDialog;
class EmployeesTableModel;
class EmployeesTableView;
class OutlinedField;
class QLabel;
class QPushButton;
class QStackedWidget;

// The employee directory: every current worker in a table, newest first, filtered by name as the
// search field changes, each with an edit button that opens EditEmployeeDialog.
class AllEmployeesScreen : public TitledPage {
    Q_OBJECT

public:
    explicit AllEmployeesScreen(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    OutlinedField *searchField() const { return m_search; }
    EmployeesTableView *table() const { return m_table; }
    const QList<RowMap> &allRows() const { return m_allRows; }

    QPushButton *advancesButton() const { return m_advances; }

    // Opens the edit dialog of the row, as its pencil button does.
    void _editEmployee(const RowMap &row);
    // "تسبيق على الراتب": the advances of the table's current worker.
    void _openAdvances();

private:
    // Loads the workers and shows them all, whatever the search field holds; onLoaded runs once
    // they are shown (not when the load fails).
    void _loadEmployees(std::function<void()> onLoaded = {});
    void _filterEmployees(const QString &text);

    void showEmployees(const QList<RowMap> &rows);
    void saveEdit(EditEmployeeDialog *dialog);

    bool m_loading = true;
    QList<RowMap> m_allRows;
    QStackedWidget *m_pages;
    BusyIndicator *m_busy;
    QLabel *m_empty;
    QWidget *m_content;
    OutlinedField *m_search;
    EmployeesTableModel *m_model;
    EmployeesTableView *m_table;
    QPushButton *m_advances;
};
