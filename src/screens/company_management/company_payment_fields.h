#pragma once

#include <QString>
#include <QVariant>

class OutlinedFrame;
class QComboBox;

// The company's payment data as the add-company form and the company list's dialog take them: the
// institution that pays its workers, "بريد الجزائر" offered and a bank's name typed freely.
namespace company_payment {

inline const QString payingInstitutionLabel = QStringLiteral("المؤسسة الدافعة");
inline const QString postOffice = QStringLiteral("بريد الجزائر");
inline const QString bankAccountLabel = QStringLiteral("حساب الشركة");

// An editable drop-down list (objectName "payingInstitution") in an outlined frame named by its
// label, showing `stored` (empty: nothing).
OutlinedFrame *makePayingInstitutionChoice(const QString &stored = {});
// The drop-down list of a frame made by makePayingInstitutionChoice.
QComboBox *choiceOf(const OutlinedFrame *frame);

// A typed text as written: trimmed, NULL when nothing is left.
QVariant trimmedValue(const QString &typed);

} // namespace company_payment
