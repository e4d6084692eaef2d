/*
 * Checks that frenchAmountInWords writes an amount out in French words as dinars and centimes, and
 * that it gives an empty string for amounts it cannot write. One table covers the French agreement
 * rules (et un, quatre-vingts, cents, de before round millions) and rounding to the centime; the
 * other covers negative, oversized, infinite and NaN input.
 */
#include "payroll/amount_in_words.h"

#include <QtTest>

#include <limits>

class AmountInWordsTest : public QObject
{
    Q_OBJECT

private slots:
    void writesTheAmountOut_data();
    void writesTheAmountOut();
    void refusesWhatItCannotWrite_data();
    void refusesWhatItCannotWrite();
};

void AmountInWordsTest::writesTheAmountOut_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");

    // Appends the plural currency, for amounts of two dinars or more that do not end on a round
    // million or milliard.
    const auto dinars = [](const char *number) {
        return QString::fromUtf8(number) + QStringLiteral(" dinars algériens");
    };
    // Zero and one take the singular "dinar algérien".
    QTest::newRow("0") << 0.0 << QStringLiteral("zéro dinar algérien");
    QTest::newRow("1") << 1.0 << QStringLiteral("un dinar algérien");
    QTest::newRow("16") << 16.0 << dinars("seize");
    QTest::newRow("17") << 17.0 << dinars("dix-sept");
    QTest::newRow("21") << 21.0 << dinars("vingt et un");
    QTest::newRow("22") << 22.0 << dinars("vingt-deux");
    QTest::newRow("61") << 61.0 << dinars("soixante et un");
    QTest::newRow("70") << 70.0 << dinars("soixante-dix");
    // Seventy-one is "soixante et onze", like 21 and 61, while 81 and 91 take hyphens with no
    // "et".
    QTest::newRow("71") << 71.0 << dinars("soixante et onze");
    QTest::newRow("77") << 77.0 << dinars("soixante-dix-sept");
    // "quatre-vingts" keeps its s only when it ends the number; 81 drops it.
    QTest::newRow("80") << 80.0 << dinars("quatre-vingts");
    QTest::newRow("81") << 81.0 << dinars("quatre-vingt-un");
    QTest::newRow("90") << 90.0 << dinars("quatre-vingt-dix");
    QTest::newRow("91") << 91.0 << dinars("quatre-vingt-onze");
    QTest::newRow("99") << 99.0 << dinars("quatre-vingt-dix-neuf");
    QTest::newRow("100") << 100.0 << dinars("cent");
    QTest::newRow("101") << 101.0 << dinars("cent un");
    QTest::newRow("180") << 180.0 << dinars("cent quatre-vingts");
    // "cents" is plural only when nothing follows it: 201 gives "deux cent un".
    QTest::newRow("200") << 200.0 << dinars("deux cents");
    QTest::newRow("201") << 201.0 << dinars("deux cent un");
    QTest::newRow("280") << 280.0 << dinars("deux cent quatre-vingts");
    // A thousand is "mille", never "un mille".
    QTest::newRow("1000") << 1000.0 << dinars("mille");
    QTest::newRow("1001") << 1001.0 << dinars("mille un");
    QTest::newRow("2000") << 2000.0 << dinars("deux mille");
    QTest::newRow("21000") << 21000.0 << dinars("vingt et un mille");
    // Before "mille" the s of "quatre-vingts" is dropped.
    QTest::newRow("80000") << 80000.0 << dinars("quatre-vingt mille");
    QTest::newRow("200000") << 200000.0 << dinars("deux cent mille");
    QTest::newRow("280080") << 280080.0 << dinars("deux cent quatre-vingt mille quatre-vingts");
    // "de" comes before the currency only when the amount ends exactly on millions; 1001000 has no
    // "de".
    QTest::newRow("1 000 000") << 1000000.0 << QStringLiteral("un million de dinars algériens");
    QTest::newRow("1 001 000") << 1001000.0 << dinars("un million mille");
    QTest::newRow("2 000 000") << 2000000.0 << QStringLiteral("deux millions de dinars algériens");
    QTest::newRow("80 000 000") << 80000000.0 << QStringLiteral("quatre-vingts millions de dinars algériens");
    // Before "millions" the plural s of "cents" and "quatre-vingts" is kept, unlike before
    // "mille".
    QTest::newRow("200 000 000") << 200000000.0 << QStringLiteral("deux cents millions de dinars algériens");
    QTest::newRow("200 080 200") << 200080200.0 << dinars("deux cents millions quatre-vingt mille deux cents");
    QTest::newRow("1 000 000 000") << 1000000000.0 << QStringLiteral("un milliard de dinars algériens");
    QTest::newRow("80 000 000 001") << 80000000001.0 << dinars("quatre-vingts milliards un");
    // The largest amount the function writes, centimes included.
    QTest::newRow("largest") << 999999999999.99
                             << QStringLiteral("neuf cent quatre-vingt-dix-neuf milliards neuf cent quatre-vingt-dix-neuf "
                                               "millions neuf cent quatre-vingt-dix-neuf mille neuf cent "
                                               "quatre-vingt-dix-neuf dinars algériens et quatre-vingt-dix-neuf centimes");
    QTest::newRow("240100.50") << 240100.50
                               << QStringLiteral("deux cent quarante mille cent dinars algériens et cinquante centimes");
    // Centimes take the same singular and plural rules as dinars.
    QTest::newRow("one centime") << 0.01 << QStringLiteral("zéro dinar algérien et un centime");
    QTest::newRow("80 centimes") << 2.80 << QStringLiteral("deux dinars algériens et quatre-vingts centimes");
    QTest::newRow("71 centimes") << 1.71 << QStringLiteral("un dinar algérien et soixante et onze centimes");
    // Rounded to the centime before it is written: no "cent centimes".
    QTest::newRow("rounds up to the dinar") << 1.996 << QStringLiteral("deux dinars algériens");
    QTest::newRow("rounds down to nothing") << 0.004 << QStringLiteral("zéro dinar algérien");
    // It rounds down to .99 and so stays within the largest amount.
    QTest::newRow("rounds into the largest") << 999999999999.994
                                             << dinars("neuf cent quatre-vingt-dix-neuf milliards neuf cent "
                                                       "quatre-vingt-dix-neuf millions neuf cent quatre-vingt-dix-neuf "
                                                       "mille neuf cent quatre-vingt-dix-neuf")
                                                    + QStringLiteral(" et quatre-vingt-dix-neuf centimes");
}

void AmountInWordsTest::writesTheAmountOut()
{
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(frenchAmountInWords(amount), words);
}

void AmountInWordsTest::refusesWhatItCannotWrite_data()
{
    QTest::addColumn<double>("amount");

    // Any amount below zero, even one centime, is refused.
    QTest::newRow("negative") << -1.0;
    QTest::newRow("a centime below zero") << -0.01;
    QTest::newRow("a thousand milliards") << 1000000000000.0;
    // Rounding comes first: .996 reaches 1000000000000.00, past the largest amount, and so is
    // refused.
    QTest::newRow("rounds above the largest") << 999999999999.996;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void AmountInWordsTest::refusesWhatItCannotWrite()
{
    QFETCH(double, amount);
    QCOMPARE(frenchAmountInWords(amount), QString());
}

// The function only builds text, so the test runs without a Qt application object.
QTEST_APPLESS_MAIN(AmountInWordsTest)

#include "amount_in_words_test.moc"
