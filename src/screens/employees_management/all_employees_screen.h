#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <utility>

class BusyIndicator;
class EmployeesTableModel;
class EmployeesTableView;
class OutlinedField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// Corrects a worker's personal and payment data: name, position, salary, birth date (date picker),
// NSS, hire date (date picker, not after today), the special income-tax regime (a check box),
// account number, payment method (free text) and status. The matricule, company and branch are not
// part of it. "حفظ" asks the screen to write; "إلغاء" (or Escape) closes without writing.
class EditEmployeeDialog : public QDialog {
    Q_OBJECT

public:
    // The statuses offered, each entry's text being its value.
    static const QStringList statusChoices;

    explicit EditEmployeeDialog(const RowMap &row, QWidget *parent = nullptr);

    // The field that writes `key` of the edited row ("name", "position", "salary", "birth_date",
    // "nss", "hire_date", "ccp_account", "payment_method").
    OutlinedField *field(const QString &key) const;
    QCheckBox *specialRegimeBox() const { return m_specialRegime; }
    QComboBox *statusChoice() const { return m_statusChoice; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

    // The status to write: the stored one (or "Actif" when none was stored) until an entry is chosen.
    QString status() const { return m_status; }
    // The row to write: "id" and the ten edited values, texts as typed but for the NSS (trimmed)
    // and the values worker_record_fields writes for nothing recorded.
    RowMap editedRow() const;

signals:
    void saveRequested();

private:
    QVariant m_id;
    QString m_status;
    QList<std::pair<QString, OutlinedField *>> m_fields; // key of the edited row, field
    QCheckBox *m_specialRegime;
    QComboBox *m_statusChoice;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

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

    // Opens the edit dialog of the row, as its pencil button does.
    void _editEmployee(const RowMap &row);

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
};
