#pragma once

#include <QString>

// The account numbers of transfers, as the worker's record keeps them (employees.ccp_account):
// - a CCP account at Algérie Poste: its number (1 to 10 digits), a blank, its key (2 digits),
//   e.g. "0012345678 90";
// - a bank account: its RIB, 20 digits (bank 3, branch 5, account 10, key 2).
// Typed texts may hold blanks and dashes, and Arabic-Indic digits, which read as digits.
namespace bank_accounts {

inline const QString ccpMethod = QStringLiteral("CCP");
inline const QString bankMethod = QStringLiteral("Bancaire");

// An account checked: the text to store, or what is wrong with it, said as what is expected.
struct Checked {
    QString stored; // when valid
    QString problem; // empty when valid
    bool isValid() const { return problem.isEmpty(); }
};

// A CCP account typed as its number and its key, in two fields.
Checked checkCcp(const QString &number, const QString &key);
// A RIB typed in one field.
Checked checkRib(const QString &rib);

// An account already stored for a payment method: valid as it stands, or why not ("CCP" and
// "Bancaire" need their account; "Espèces" and an unknown method need none, whatever is stored).
Checked checkStored(const QString &paymentMethod, const QString &stored);

// The number and key of a stored CCP account ("0012345678 90" gives "0012345678" and "90"); a text
// that is not one gives itself and an empty key.
struct CcpParts {
    QString number;
    QString key;
};
CcpParts ccpParts(const QString &stored);

// The RIB written in its four groups for reading: "002 00123 0012345678 90".
QString groupedRib(const QString &rib);

} // namespace bank_accounts
