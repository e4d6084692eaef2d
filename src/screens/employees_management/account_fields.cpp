/*
 * Edits a worker's payment account for the method shown: a CCP number and key pair, a RIB field,
 * or nothing at all. setStored fills the fields from a stored account and records whether
 * checkStored refuses it. A user edit sets m_touched, which hides the invalid flag. refresh
 * recomputes visibility and accessible descriptions from the method and these flags, and every
 * call that changes state ends with it. typed() reads the account for the current method; check()
 * does the same and also puts the problem under the field at fault.
 */
#include "screens/employees_management/account_fields.h"

#include "components/outlined_field.h"
#include "components/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace bank_accounts;

const QString AccountFields::invalidFlag = QStringLiteral("⚠️ رقم حساب غير صالح");

namespace {

OutlinedField *makeField(const QString &label, const QString &hint, const char *objectName)
{
    auto *field = new OutlinedField(label, hint);
    field->setObjectName(QLatin1String(objectName));
    field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly); // a hint only: the save reads what is typed
    return field;
}

} // namespace

AccountFields::AccountFields(QWidget *parent)
    : QWidget(parent),
      m_number(makeField(QStringLiteral("رقم حساب CCP"), QStringLiteral("10 أرقام على الأكثر"), "ccpAccount")),
      m_key(makeField(QStringLiteral("المفتاح"), QStringLiteral("رقمان"), "ccpKey")),
      m_rib(makeField(QStringLiteral("رقم الحساب البنكي RIB"), QStringLiteral("20 رقمًا"), "ribAccount")),
      m_flag(new QLabel(invalidFlag))
{
    setObjectName(QStringLiteral("accountFields"));
    m_flag->setObjectName(QStringLiteral("invalidAccountFlag"));
    m_flag->setAccessibleName(invalidFlag);
    m_flag->setFont(theme::cairo(12, true));
    QPalette red = m_flag->palette();
    red.setColor(QPalette::WindowText, theme::errorColor);
    m_flag->setPalette(red);
    alignToStart(m_flag);

    auto *ccpRow = new QHBoxLayout;
    ccpRow->setContentsMargins(0, 0, 0, 0);
    ccpRow->setSpacing(12);
    ccpRow->addWidget(m_number, 3, Qt::AlignTop);
    ccpRow->addWidget(m_key, 1, Qt::AlignTop);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addLayout(ccpRow);
    column->addWidget(m_rib);
    column->addWidget(m_flag);

    // Only textEdited, which Qt emits for user edits and not for setText, marks the fields
    // touched, so the text placed by setStored keeps the flag showing.
    for (OutlinedField *field : {m_number, m_key, m_rib}) {
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this] {
            m_touched = true;
            refresh();
        });
    }
    refresh();
}

bool AccountFields::takesAccount() const
{
    return m_method == ccpMethod || m_method == bankMethod;
}

void AccountFields::setMethod(const QString &method)
{
    m_method = method;
    refresh();
}

void AccountFields::setStored(const QString &method, const QString &stored)
{
    m_storedMethod = method;
    m_stored = stored;
    // Validity is judged against the method the account was stored for, not against the method
    // that is currently shown.
    m_storedInvalid = !checkStored(method, stored).isValid();
    m_touched = false;
    m_number->clear();
    m_key->clear();
    m_rib->clear();
    if (method == ccpMethod) {
        // An invalid stored CCP goes whole into the number field with an empty key; only a valid
        // one is split by ccpParts.
        const CcpParts parts = m_storedInvalid ? CcpParts {stored, QString()} : ccpParts(stored);
        m_number->setText(parts.number);
        m_key->setText(parts.key);
    } else if (method == bankMethod) {
        m_rib->setText(m_storedInvalid ? stored : groupedRib(stored));
    }
    // setMethod comes last, so its refresh sees the new stored flags with m_touched already reset.
    setMethod(method);
}

bool AccountFields::showsInvalidStored() const
{
    // All four conditions must hold. Switching from CCP to Bancaire hides the flag because the
    // method no longer matches the stored one, and switching back shows it again if nothing has
    // been typed in between.
    return m_storedInvalid && !m_touched && m_method == m_storedMethod && takesAccount();
}

void AccountFields::refresh()
{
    const bool ccp = m_method == ccpMethod;
    m_number->setVisible(ccp);
    m_key->setVisible(ccp);
    m_rib->setVisible(m_method == bankMethod);
    const bool flagged = showsInvalidStored();
    m_flag->setVisible(flagged);
    for (OutlinedField *field : {m_number, m_rib})
        field->lineEdit()->setAccessibleDescription(flagged ? invalidFlag : QString());
    // The whole block hides for a method without an account, including the empty method that a new
    // widget starts with.
    setVisible(takesAccount());
}

Checked AccountFields::typed() const
{
    if (m_method == ccpMethod)
        return checkCcp(m_number->text(), m_key->text());
    if (m_method == bankMethod)
        return checkRib(m_rib->text());
    return {};
}

Checked AccountFields::check()
{
    const Checked account = typed();
    // Every error is cleared first, so a field corrected since the last check loses its old
    // message.
    for (OutlinedField *field : {m_number, m_key, m_rib})
        field->setError({});
    if (account.isValid())
        return account;
    if (m_method == bankMethod) {
        m_rib->setError(account.problem);
    } else {
        // A number that passes with any good key leaves the key at fault.
        const bool keyAtFault = checkCcp(m_number->text(), QStringLiteral("00")).isValid();
        (keyAtFault ? m_key : m_number)->setError(account.problem);
    }
    return account;
}

void AccountFields::clear()
{
    for (OutlinedField *field : {m_number, m_key, m_rib}) {
        field->clear();
        field->setError({});
    }
    // Forgetting the stored account makes showsInvalidStored false until setStored is called
    // again.
    m_storedMethod.clear();
    m_stored.clear();
    m_storedInvalid = false;
    m_touched = false;
    refresh();
}
