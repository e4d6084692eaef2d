#pragma once

#include "components/dialog_buttons.h"
#include "data/row_map.h"
#include "payroll/pay_run.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

class AccountFields;
class OutlinedField;
class QCheckBox;
class QComboBox;
class QPushButton;
class StandingElementsEditor;

// Corrects a worker's personal and payment data: name, position, salary, birth date (date picker),
// NSS, hire date (date picker, not after today), prior years of experience, the special income-tax
// regime (a check box), payment method (free text) with the account its method takes (AccountFields:
// a stored account that does not pass is flagged and must be corrected for a save) and status, and the worker's
// standing pay elements (read from the store as the dialog opens; their table stays disabled until
// they arrive). The matricule, company and branch are not part of it. "حفظ" asks the screen to
// write; "إلغاء" (or Escape) closes without writing.
class EditEmployeeDialog : public QDialog {
    Q_OBJECT

public:
    // The statuses offered, each entry's text being its value.
    static const QStringList statusChoices;

    explicit EditEmployeeDialog(const RowMap &row, QWidget *parent = nullptr);

    // The field that writes `key` of the edited row ("name", "position", "salary", "birth_date",
    // "nss", "hire_date", "prior_years", "payment_method"); the account is in accountFields().
    OutlinedField *field(const QString &key) const;
    AccountFields *accountFields() const { return m_account; }
    QCheckBox *specialRegimeBox() const { return m_specialRegime; }
    QComboBox *statusChoice() const { return m_statusChoice; }
    QPushButton *saveButton() const { return m_buttons.save; }
    QPushButton *cancelButton() const { return m_buttons.cancel; }
    StandingElementsEditor *elementsEditor() const { return m_elements; }

    // The status to write: the stored one (or "Actif" when none was stored) until an entry is chosen.
    QString status() const { return m_status; }
    // Why what the dialog holds cannot be saved (prior years that cannot be read, an account refused
    // for its method, an element without a name or with an unreadable amount), shown under the field
    // concerned; empty when it can be.
    QString checkInput();
    // The row to write: "id" and a value for each of DBHelper::editableEmployeeColumns(), texts as
    // typed but for the NSS (trimmed), the prior years (a number; checkInput first), the account (as
    // bank_accounts stores it for "CCP" and "Bancaire"; the stored text for any other method) and the
    // values worker_record_fields writes for nothing recorded.
    RowMap editedRow() const;
    // The standing elements to write, or nullopt while the stored ones have not arrived (the save
    // then leaves them as they are).
    std::optional<QList<StandingElement>> editedElements() const;

signals:
    void saveRequested();

private:
    void _loadElements(qint64 employeeId);
    QVariant editedValue(const QString &column) const;

    QVariant m_id;
    QString m_storedAccount;
    QString m_status;
    QList<std::pair<QString, OutlinedField *>> m_fields; // key of the edited row, field
    AccountFields *m_account;
    QCheckBox *m_specialRegime;
    QComboBox *m_statusChoice;
    StandingElementsEditor *m_elements;
    bool m_elementsLoaded = false;
    DialogButtons m_buttons;
};
