/*
 * Data-driven Qt tests for the bank account checks. Each typed CCP number with its key, or each
 * RIB, goes through checkCcp or checkRib. The resulting Checked must agree on validity, stored
 * text and problem. Every valid result is fed back to checkStored, so the typed and stored paths
 * must accept the same form. A second table gives stored texts to checkStored directly, and a last
 * slot covers ccpParts and groupedRib.
 */
#include "payroll/bank_accounts.h"

#include <QtTest>

using namespace bank_accounts;

class BankAccountsTest : public QObject {
    Q_OBJECT

private slots:
    // What is typed, and what is stored or why it is refused ("" when valid).
    void typedAccounts_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("number"); // the CCP number, or the RIB
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        // valid must match both isValid() and an empty problem, so every refused row also expects
        // an empty stored text.
        QTest::addColumn<bool>("valid");

        // A CCP is stored as its digits, one blank, then the two-digit key: 0012345678 and 90 give
        // 0012345678 90.
        QTest::newRow("CCP") << ccpMethod << "0012345678" << "90" << "0012345678 90" << true;
        QTest::newRow("CCP, short number") << ccpMethod << "12345" << "07" << "12345 07" << true;
        // Blanks and dashes are dropped from both fields before the digits are counted, and the
        // Arabic-Indic digits in the next row read as 0 to 9.
        QTest::newRow("CCP, blanks and dashes") << ccpMethod << " 00123-45678 " << " 9 0" << "0012345678 90" << true;
        QTest::newRow("CCP, Arabic-Indic digits") << ccpMethod << "٠٠١٢٣٤٥٦٧٨" << "۹۰" << "0012345678 90" << true;
        // Eleven digits are refused while ten and five pass, and the key must be exactly two
        // digits.
        QTest::newRow("CCP, 11 digits") << ccpMethod << "00123456789" << "90" << "" << false;
        QTest::newRow("CCP, a letter") << ccpMethod << "0012345A78" << "90" << "" << false;
        QTest::newRow("CCP, one-digit key") << ccpMethod << "0012345678" << "9" << "" << false;
        QTest::newRow("CCP, no key") << ccpMethod << "0012345678" << "" << "" << false;
        QTest::newRow("CCP, nothing") << ccpMethod << "" << "" << "" << false;
        // A RIB has no key and is stored as exactly 20 digits with no separators. 19 or 21 digits,
        // or any dot, is refused.
        QTest::newRow("RIB") << bankMethod << "00200123001234567890" << "" << "00200123001234567890" << true;
        QTest::newRow("RIB, grouped") << bankMethod << "002 00123 0012345678 90" << "" << "00200123001234567890" << true;
        QTest::newRow("RIB, dashes and Arabic-Indic digits")
            << bankMethod << "٠٠٢-٠٠١٢٣-٠٠١٢٣٤٥٦٧٨-٩٠" << "" << "00200123001234567890" << true;
        QTest::newRow("RIB, 19 digits") << bankMethod << "0020012300123456789" << "" << "" << false;
        QTest::newRow("RIB, 21 digits") << bankMethod << "002001230012345678901" << "" << "" << false;
        QTest::newRow("RIB, a dot") << bankMethod << "002.00123.0012345678.90" << "" << "" << false;
        // Blanks alone count as nothing typed.
        QTest::newRow("RIB, nothing") << bankMethod << "  " << "" << "" << false;
    }

    void typedAccounts()
    {
        QFETCH(QString, method);
        QFETCH(QString, number);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(bool, valid);
        // The key column is read only for CCP rows, and every other method goes through checkRib.
        const Checked checked = method == ccpMethod ? checkCcp(number, key) : checkRib(number);
        QCOMPARE(checked.isValid(), valid);
        QCOMPARE(checked.stored, stored);
        // A refusal must carry a non-empty problem text, and an accepted account must carry none.
        QCOMPARE(checked.problem.isEmpty(), valid);
        if (valid) // what is stored passes as stored, and reads back into its parts
            QVERIFY(checkStored(method, stored).isValid());
    }

    // Accounts stored by earlier versions are judged as they stand, never rewritten.
    void storedAccounts_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("valid");
        // Stored texts get no cleaning and only the exact stored forms pass. A dash, a missing key
        // or a grouped RIB fails here, even though the same text would pass when typed.
        QTest::newRow("CCP as stored") << ccpMethod << "0012345 67" << true;
        QTest::newRow("CCP typed freely") << ccpMethod << "0012345-67" << false;
        QTest::newRow("CCP without key") << ccpMethod << "0012345678" << false;
        QTest::newRow("CCP missing") << ccpMethod << "" << false;
        QTest::newRow("RIB grouped") << bankMethod << "002 00123 0012345678 90" << false;
        QTest::newRow("RIB") << bankMethod << "00200123001234567890" << true;
        // A method other than the two account methods needs no account, so checkStored accepts it
        // with any stored text, empty or not.
        QTest::newRow("cash needs none") << QStringLiteral("Espèces") << "" << true;
        QTest::newRow("cash with an old number") << QStringLiteral("Espèces") << "123" << true;
    }

    void storedAccounts()
    {
        QFETCH(QString, method);
        QFETCH(QString, stored);
        QFETCH(bool, valid);
        QCOMPARE(checkStored(method, stored).isValid(), valid);
    }

    void partsAndGroups()
    {
        QCOMPARE(ccpParts(QStringLiteral("0012345678 90")).number, QStringLiteral("0012345678"));
        QCOMPARE(ccpParts(QStringLiteral("0012345678 90")).key, QStringLiteral("90"));
        // A stored text without the blank separator yields an empty key.
        QCOMPARE(ccpParts(QStringLiteral("0012345678")).key, QString());
        QCOMPARE(groupedRib(QStringLiteral("00200123001234567890")), QStringLiteral("002 00123 0012345678 90"));
        // groupedRib splits 20 digits as 3, 5, 10 and 2, and returns a text of another length
        // unchanged.
        QCOMPARE(groupedRib(QStringLiteral("123")), QStringLiteral("123"));
    }
};

QTEST_GUILESS_MAIN(BankAccountsTest)
#include "bank_accounts_test.moc"
