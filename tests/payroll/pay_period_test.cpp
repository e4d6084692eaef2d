/*
 * Checks how PayPeriod reads and writes its year-month text and how it names months and quarters.
 * The data-driven test feeds each text to fromIsoText. For each text it accepts, isoText must give
 * the same text back, so reading and writing have to agree exactly.
 */
#include "payroll/pay_period.h"

#include <QtTest>

class PayPeriodTest : public QObject
{
    Q_OBJECT

private slots:
    void readsIsoText_data();
    void readsIsoText();
    void namesMonthsAndQuarters();
};

void PayPeriodTest::readsIsoText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");

    QTest::newRow("march") << QStringLiteral("2026-03") << true << 2026 << 3;
    QTest::newRow("december") << QStringLiteral("1999-12") << true << 1999 << 12;
    // Only months 01 to 12, written with two digits and with no day after them, are accepted; the
    // rows below also expect non-ASCII digits and the null string to be refused.
    QTest::newRow("month 13") << QStringLiteral("2026-13") << false << 0 << 0;
    QTest::newRow("month 0") << QStringLiteral("2026-00") << false << 0 << 0;
    QTest::newRow("one-digit month") << QStringLiteral("2026-3") << false << 0 << 0;
    QTest::newRow("a day too") << QStringLiteral("2026-03-01") << false << 0 << 0;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("٢٠٢٦-٠٣") << false << 0 << 0;
    QTest::newRow("empty") << QString() << false << 0 << 0;
}

void PayPeriodTest::readsIsoText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, year);
    QFETCH(int, month);
    const std::optional<PayPeriod> period = PayPeriod::fromIsoText(text);
    QCOMPARE(period.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(period->year, year);
    QCOMPARE(period->month, month);
    QCOMPARE(period->isoText(), text);
}

void PayPeriodTest::namesMonthsAndQuarters()
{
    QCOMPARE((PayPeriod {2026, 3}).frenchTitle(), QStringLiteral("mars 2026"));
    QCOMPARE((PayPeriod {2025, 8}).frenchTitle(), QStringLiteral("août 2025"));
    // The year is padded to four digits, so 987 is written as 0987.
    QCOMPARE((PayPeriod {987, 1}).isoText(), QStringLiteral("0987-01"));
    QCOMPARE(arabicMonthName(1), QStringLiteral("جانفي"));
    QCOMPARE(arabicMonthName(12), QStringLiteral("ديسمبر"));
    // A month outside 1 to 12 gives an empty name rather than an error.
    QCOMPARE(arabicMonthName(13), QString());
    const QList<int> quarters {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (int month = 1; month <= 12; ++month)
        QCOMPARE((PayPeriod {2026, month}).quarter(), quarters[month - 1]);
}

QTEST_APPLESS_MAIN(PayPeriodTest)
#include "pay_period_test.moc"
