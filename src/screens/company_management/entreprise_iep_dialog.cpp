/*
 * Builds the payment-and-seniority dialog: the paying institution, the company's account and the
 * seniority fields, stacked above save and cancel buttons. The dialog neither checks nor writes
 * anything itself. Saving, from the button or from Return in any text field, only emits
 * saveRequested. The listening screen then reads bankAccount(), payingInstitution() and the
 * fields' rule, and closes the dialog once its writes succeed.
 */
#include "screens/company_management/entreprise_iep_dialog.h"

#include "components/outlined_field.h"
#include "components/theme.h"
#include "screens/company_management/company_payment_fields.h"
#include "screens/company_management/iep_fields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

EntrepriseIepDialog::EntrepriseIepDialog(const QString &entrepriseName, const IepRule &rule, QWidget *parent)
    : QDialog(parent), m_payingInstitution(company_payment::makePayingInstitutionChoice()),
      m_bankAccount(new OutlinedField(company_payment::bankAccountLabel)), m_fields(new IepFields),
      m_buttons(saveCancelButtons(this))
{
    const QString title = QStringLiteral("تعويض الخبرة");
    setObjectName(QStringLiteral("entrepriseIepDialog"));
    // Deleted once closed, so a pointer kept to it must expect it to vanish.
    setAttribute(Qt::WA_DeleteOnClose);
    // Blocks only its parent window while it is open.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    setAccessibleName(title);
    // The company's name is given to assistive technology as well as shown under the heading.
    setAccessibleDescription(entrepriseName);
    resize(520, 440);
    m_bankAccount->setObjectName(QStringLiteral("bankAccount"));

    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("iepTitle"));
    heading->setFont(theme::cairo(20, true));
    auto *company = new QLabel(entrepriseName);
    company->setObjectName(QStringLiteral("iepEntreprise"));
    company->setFont(theme::cairo(15));
    company->setWordWrap(true);

    // The stored rule is shown at once; the payment data is filled afterwards through setPayment.
    m_fields->setRule(rule);
    for (OutlinedField *field : {m_bankAccount, m_fields->rateField(), m_fields->capField()})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, &EntrepriseIepDialog::saveRequested);

    // The save button does not accept the dialog; it stays open until the screen has written the
    // data.
    connect(m_buttons.save, &QPushButton::clicked, this, &EntrepriseIepDialog::saveRequested);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(company);
    layout->addWidget(m_payingInstitution);
    layout->addWidget(m_bankAccount);
    layout->addWidget(m_fields);
    layout->addStretch(1);
    layout->addLayout(m_buttons.row);
}

void EntrepriseIepDialog::setPayment(const QString &bankAccount, const QString &payingInstitution)
{
    m_bankAccount->setText(bankAccount);
    payingInstitutionChoice()->setEditText(payingInstitution);
}

QComboBox *EntrepriseIepDialog::payingInstitutionChoice() const
{
    return company_payment::choiceOf(m_payingInstitution);
}

QVariant EntrepriseIepDialog::bankAccount() const
{
    return company_payment::trimmedValue(m_bankAccount->text());
}

QVariant EntrepriseIepDialog::payingInstitution() const
{
    // currentText is the edit line's text, so a typed bank name counts as well as the offered
    // item.
    return company_payment::trimmedValue(payingInstitutionChoice()->currentText());
}
