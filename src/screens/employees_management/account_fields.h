#pragma once

#include "payroll/bank_accounts.h"

#include <QWidget>

class OutlinedField;
class QLabel;

// The worker's account as the add-worker form and the edit dialog take it: for "CCP" the account
// number and its key ("المفتاح") side by side, for "Bancaire" the RIB, for any other method nothing
// (the block hides). An account already stored that does not pass bank_accounts::checkStored shows
// as stored with the flag "⚠️ رقم حساب غير صالح" under it, until the user types into the fields.
class AccountFields : public QWidget {
    Q_OBJECT

public:
    static const QString invalidFlag;

    explicit AccountFields(QWidget *parent = nullptr);

    OutlinedField *ccpNumberField() const { return m_number; }
    OutlinedField *ccpKeyField() const { return m_key; }
    OutlinedField *ribField() const { return m_rib; }
    QLabel *flag() const { return m_flag; }

    // Shows the fields of the payment method (a stored value: "CCP", "Bancaire", ...).
    void setMethod(const QString &method);
    QString method() const { return m_method; }
    // Fills the fields with the account stored for `method`: a valid CCP split into its number and
    // key, an invalid one whole in the number field; a RIB in the RIB field.
    void setStored(const QString &method, const QString &stored);
    // The stored account is invalid and shown untouched.
    bool showsInvalidStored() const;

    // The account typed for the method shown (valid with an empty text for a method without one).
    bank_accounts::Checked typed() const;
    // As typed(), with the problem shown under the field concerned (taken away when valid).
    bank_accounts::Checked check();
    // Empties the fields and forgets the stored account.
    void clear();

private:
    bool takesAccount() const;
    void refresh();

    OutlinedField *m_number;
    OutlinedField *m_key;
    OutlinedField *m_rib;
    QLabel *m_flag;
    QString m_method;
    QString m_storedMethod;
    QString m_stored;
    bool m_storedInvalid = false;
    bool m_touched = false;
};
