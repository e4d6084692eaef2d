#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"

#include <QList>

class AccountFields;
class DateField;
class OutlinedField;
class QCheckBox;
class QComboBox;
class RowComboBox;
class StandingElementsEditor;

// The add-worker form: company and optional branch, the worker's data (the NSS, hire date, prior
// years of experience and special income-tax regime optional), the salary and the worker's standing
// pay elements, the payment method with its account (checked as it is saved) and the status. "حفظ العامل" writes the
// worker row and its elements in one transaction and empties the form.
class WorkersPage : public TitledPage {
    Q_OBJECT

public:
    explicit WorkersPage(QWidget *parent = nullptr);

    RowComboBox *companyChoice() const { return m_companies; }
    RowComboBox *branchChoice() const { return m_branches; }
    OutlinedField *matriculeField() const { return m_matricule; }
    OutlinedField *nameField() const { return m_name; }
    OutlinedField *positionField() const { return m_position; }
    DateField *birthDateField() const { return m_birthDate; }
    OutlinedField *nssField() const { return m_nss; }
    DateField *hireDateField() const { return m_hireDate; }
    OutlinedField *priorYearsField() const { return m_priorYears; }
    QCheckBox *specialRegimeBox() const { return m_specialRegime; }
    OutlinedField *salaryField() const { return m_salary; }
    StandingElementsEditor *elementsEditor() const { return m_elements; }
    QComboBox *paymentChoice() const { return m_payment; }
    AccountFields *accountFields() const { return m_account; }
    QComboBox *statusChoice() const { return m_status; }

private:
    void _loadEntreprises();
    void _loadBranches(qint64 entrepriseId);
    void _saveWorker();
    void _clearFields();

    QWidget *buildForm();
    void chooseEntreprise(qint64 id);
    void showPaymentMethod();

    QList<RowMap> m_entreprises;
    QList<RowMap> m_branchRows;
    RowComboBox *m_companies;
    RowComboBox *m_branches;
    OutlinedField *m_matricule;
    OutlinedField *m_name;
    OutlinedField *m_position;
    DateField *m_birthDate;
    OutlinedField *m_nss;
    DateField *m_hireDate;
    OutlinedField *m_priorYears;
    QCheckBox *m_specialRegime;
    OutlinedField *m_salary;
    StandingElementsEditor *m_elements;
    QComboBox *m_payment;
    AccountFields *m_account;
    QComboBox *m_status;
};
