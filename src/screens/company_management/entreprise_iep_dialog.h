#pragma once

#include "components/dialog_buttons.h"
#include "payroll/pay_run.h"

#include <QDialog>

class IepFields;
class OutlinedField;
class OutlinedFrame;
class QComboBox;
class QPushButton;

// Changes a company's payment data and seniority rule: the paying institution ("المؤسسة الدافعة")
// and the company's account ("حساب الشركة"), then the rule's two percentages, filled with the stored
// ones. "حفظ" asks the screen to check and write them; "إلغاء" (or Escape) closes without writing.
class EntrepriseIepDialog : public QDialog {
    Q_OBJECT

public:
    EntrepriseIepDialog(const QString &entrepriseName, const IepRule &rule, QWidget *parent = nullptr);

    // Shows the stored account and paying institution.
    void setPayment(const QString &bankAccount, const QString &payingInstitution);

    IepFields *fields() const { return m_fields; }
    OutlinedField *bankAccountField() const { return m_bankAccount; }
    QComboBox *payingInstitutionChoice() const;
    // What to write: each text trimmed, NULL when nothing is left.
    QVariant bankAccount() const;
    QVariant payingInstitution() const;
    QPushButton *saveButton() const { return m_buttons.save; }
    QPushButton *cancelButton() const { return m_buttons.cancel; }

signals:
    void saveRequested();

private:
    OutlinedFrame *m_payingInstitution;
    OutlinedField *m_bankAccount;
    IepFields *m_fields;
    DialogButtons m_buttons;
};
