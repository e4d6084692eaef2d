/*
 * Shared builders for the paying-institution choice, used by both the add-company form and the
 * payment dialog, plus the rule that turns a typed text into a stored value.
 */
#include "screens/company_management/company_payment_fields.h"

#include "components/outlined_field.h"

#include <QComboBox>
#include <QLineEdit>

namespace company_payment {

OutlinedFrame *makePayingInstitutionChoice(const QString &stored)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("payingInstitution"));
    combo->setEditable(true);
    // Typed text stays in the edit line without being added to the list as a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItem(postOffice);
    // No item is preselected, so an empty stored value shows the placeholder rather than the
    // offered name.
    combo->setCurrentIndex(-1);
    combo->setEditText(stored);
    combo->lineEdit()->setPlaceholderText(QStringLiteral("بريد الجزائر أو اسم البنك"));
    combo->lineEdit()->setAccessibleName(payingInstitutionLabel);
    combo->setMinimumHeight(40);
    auto *frame = new OutlinedFrame(payingInstitutionLabel, combo);
    frame->setObjectName(QStringLiteral("payingInstitutionFrame"));
    return frame;
}

QComboBox *choiceOf(const OutlinedFrame *frame)
{
    // The cast relies on the frame having been made by makePayingInstitutionChoice, whose control
    // is a QComboBox.
    return static_cast<QComboBox *>(frame->control());
}

QVariant trimmedValue(const QString &typed)
{
    const QString text = typed.trimmed();
    // For example "  CPA " gives "CPA", and "   " gives a null QVariant.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace company_payment
