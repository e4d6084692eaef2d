/*
 * Checks how IssueTime writes its ISO time text, that IssueTime::now reads local time, and how
 * salaryArchiveRow turns a SalaryArchive into named columns. The row is checked for its key order,
 * its value types, the elements as compact JSON, and which date the "month" column comes from.
 */
#include "data/salary_archive.h"

#include <QtTest>

class SalaryArchiveTest : public QObject {
    Q_OBJECT

private slots:
    // The QTime gives the milliseconds and the int adds three more digits. For example, 123 ms
    // with 456 µs gives ".123456", and 5 ms with 7 µs gives ".005007". With 0 µs only the three
    // millisecond digits are written.
    void issueTimeText_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<int>("microseconds");
        QTest::addColumn<QString>("text");
        const QDate day(2025, 3, 14);
        QTest::newRow("microseconds") << QDateTime(day, QTime(10, 22, 33, 123)) << 456 << "2025-03-14T10:22:33.123456";
        QTest::newRow("leading zeros") << QDateTime(day, QTime(9, 5, 7, 5)) << 7 << "2025-03-14T09:05:07.005007";
        QTest::newRow("no microseconds") << QDateTime(day, QTime(10, 22, 33, 120)) << 0 << "2025-03-14T10:22:33.120";
        QTest::newRow("whole second") << QDateTime(day, QTime(23, 59, 59)) << 0 << "2025-03-14T23:59:59.000";
    }

    void issueTimeText()
    {
        QFETCH(QDateTime, local);
        QFETCH(int, microseconds);
        QFETCH(QString, text);
        QCOMPARE((IssueTime {local, microseconds}.isoText()), text);
    }

    void nowIsLocalTimeToTheMicrosecond()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const IssueTime now = IssueTime::now();
        QVERIFY(now.local.timeSpec() == Qt::LocalTime);
        // The two readings are taken one after the other, so the issue time must fall within a
        // second of the clock; a time shifted by a time zone would fail.
        QVERIFY(qAbs(before.msecsTo(now.local)) < 1000);
        QVERIFY(now.microseconds >= 0 && now.microseconds < 1000);
        // Either form seen in the data rows is accepted: three fraction digits when no
        // microseconds are left over, six otherwise.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})?$"))
                    .match(now.isoText())
                    .hasMatch());
    }

    void rowHoldsTheColumnsInOrder()
    {
        // The second default element's base is edited so that the JSON check below shows an edited
        // base kept as text ("30000.00").
        QList<ElementSalaire> elements = defaultElements(QStringLiteral("30000"));
        elements[1].base = QStringLiteral("30000.00");
        // Given positionally, without a period. The row below shows salary 27300, irg 1007.4 and
        // cnas 30000.
        const SalaryArchive archive {
            7,           3,     std::nullopt, 27300,
            1007.4,      30000, elements,     IssueTime {QDateTime(QDate(2025, 3, 14), QTime(10, 22, 33, 123)), 456},
            std::nullopt};
        const RowMap row = salaryArchiveRow(archive);
        // The row keeps its columns in this order, which is not alphabetical ("entreprise_id"
        // comes before "branch_id").
        QCOMPARE(row.keys(),
                 (QStringList {"employee_id", "entreprise_id", "branch_id", "salary", "irg", "cnas", "net_salary",
                               "month", "elements", "created_at"}));
        QCOMPARE(row["employee_id"], QVariant(qint64(7)));
        QCOMPARE(row["entreprise_id"], QVariant(qint64(3)));
        // A missing branch is written as a null value, not as zero.
        QVERIFY(row["branch_id"].isNull());
        QCOMPARE(row["salary"], QVariant(27300.0));
        QCOMPARE(row["irg"], QVariant(1007.4));
        QCOMPARE(row["cnas"], QVariant(30000.0));
        // The net salary is salary minus irg: 27300 - 1007.4 = 26292.6.
        QCOMPARE(row["net_salary"], QVariant(27300 - 1007.4));
        // With no period, the month comes from the issue date, 2025-03-14, giving "2025-03".
        QCOMPARE(row["month"], QVariant(QStringLiteral("2025-03")));
        QCOMPARE(row["elements"].toString(),
                 QStringLiteral("[{\"name\":\"Salaire de base\",\"base\":\"30000\",\"taux\":\"\",\"isCnas\":false,"
                                "\"isSalaireBase\":true},{\"name\":\"Sec. sociale (CNAS)\",\"base\":\"30000.00\","
                                "\"taux\":\"9%\",\"isCnas\":true,\"isSalaireBase\":false}]"));
        QCOMPARE(row["created_at"], QVariant(QStringLiteral("2025-03-14T10:22:33.123456")));
    }

    // A month's run archives the month it pays, whatever the day it is issued.
    void monthIsThePeriodPaid()
    {
        SalaryArchive archive;
        archive.issued = IssueTime {QDateTime(QDate(2026, 1, 3), QTime(9, 0)), 0};
        // Issued on 2026-01-03 with no period, the month is "2026-01". Setting the period to
        // December 2025 changes only the month, not created_at.
        QCOMPARE(salaryArchiveRow(archive)["month"], QVariant(QStringLiteral("2026-01")));
        archive.period = PayPeriod {2025, 12};
        QCOMPARE(salaryArchiveRow(archive)["month"], QVariant(QStringLiteral("2025-12")));
        QCOMPARE(salaryArchiveRow(archive)["created_at"], QVariant(QStringLiteral("2026-01-03T09:00:00.000")));
    }
};

QTEST_GUILESS_MAIN(SalaryArchiveTest)
#include "salary_archive_test.moc"
