/*
 * Checks and formats the account numbers of transfers. Typed texts are compacted (blanks and
 * dashes removed, digits made ASCII), then checked by length and digits into their stored form.
 * Stored texts are split back with ccpParts, checked again, and must come out equal to themselves.
 * RIBs are grouped for display.
 */
#include "payroll/bank_accounts.h"

#include "payroll/pay_calculation.h"

#include <QRegularExpression>

namespace bank_accounts {

namespace {

const QString missing = QStringLiteral("رقم الحساب غير مسجل");
const QString ccpNumberExpected = QStringLiteral("رقم حساب CCP: من 1 إلى 10 أرقام");
const QString ccpKeyExpected = QStringLiteral("مفتاح CCP: رقمان");
const QString ribExpected = QStringLiteral("رقم RIB: 20 رقمًا (البنك 3، الوكالة 5، الحساب 10، المفتاح 2)");

// The typed text without its blanks and dashes, with ASCII digits.
QString compact(const QString &typed)
{
    QString text = withAsciiDigits(typed);
    text.remove(QRegularExpression(QStringLiteral("[\\s\\-]")));
    return text;
}

bool digitsOnly(const QString &text, qsizetype least, qsizetype most)
{
    if (text.size() < least || text.size() > most)
        return false;
    // Only ASCII 0 to 9 pass, so other digits must already have been turned to ASCII by compact.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

Checked checkCcp(const QString &number, const QString &key)
{
    const QString digits = compact(number);
    const QString keyDigits = compact(key);
    // Both fields empty means no account at all; only one empty field is reported as a wrong
    // number or key.
    if (digits.isEmpty() && keyDigits.isEmpty())
        return {QString(), missing};
    if (!digitsOnly(digits, 1, 10))
        return {QString(), ccpNumberExpected};
    if (!digitsOnly(keyDigits, 2, 2))
        return {QString(), ccpKeyExpected};
    return {digits + QLatin1Char(' ') + keyDigits, QString()};
}

Checked checkRib(const QString &rib)
{
    const QString digits = compact(rib);
    if (digits.isEmpty())
        return {QString(), missing};
    if (!digitsOnly(digits, 20, 20))
        return {QString(), ribExpected};
    return {digits, QString()};
}

Checked checkStored(const QString &paymentMethod, const QString &stored)
{
    if (paymentMethod == ccpMethod) {
        const CcpParts parts = ccpParts(stored);
        const Checked checked = checkCcp(parts.number, parts.key);
        // Stored texts are kept as they are: only a text in the stored form passes.
        return checked.isValid() && checked.stored != stored ? Checked {QString(), ccpNumberExpected} : checked;
    }
    if (paymentMethod == bankMethod) {
        const Checked checked = checkRib(stored);
        return checked.isValid() && checked.stored != stored ? Checked {QString(), ribExpected} : checked;
    }
    // Any other method accepts the stored text, an empty one included.
    return {stored, QString()};
}

CcpParts ccpParts(const QString &stored)
{
    // The split is at the last blank: "12 34 56" gives "12 34" and "56", which checkCcp makes
    // "1234 56", and checkStored then refuses as not its stored form.
    const qsizetype blank = stored.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return {stored, QString()};
    return {stored.left(blank), stored.mid(blank + 1)};
}

QString groupedRib(const QString &rib)
{
    // Only a text of exactly 20 characters is grouped 3, 5, 10, 2; anything else comes back
    // unchanged.
    if (rib.size() != 20)
        return rib;
    return QStringList {rib.left(3), rib.mid(3, 5), rib.mid(8, 10), rib.right(2)}.join(QLatin1Char(' '));
}

} // namespace bank_accounts
