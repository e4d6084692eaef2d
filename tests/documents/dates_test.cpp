/*
 * Checks readArchiveTime and certificateDate against stored date texts. Archive times take either
 * a "T" with exactly 3 or 6 fraction digits, or a blank with no fraction. They are read as local
 * time, with microseconds cut to milliseconds. certificateDate writes "dd-MM-yyyy" from those
 * forms and from a bare day. Anything else yields no value from both functions.
 */
#include "data/salary_archive.h"
#include "documents/dates.h"

#include <QtTest>

class DatesTest : public QObject {
    Q_OBJECT

private slots:
    // Far from UTC (UTC+14), so that a reading that converted between UTC and local time would
    // show on the date.
    void initTestCase() { qputenv("TZ", "Pacific/Kiritimati"); }

    void readsStoredTimesAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        // The expected values are written as text so that a missing value can be an empty cell.
        QTest::addColumn<QString>("archiveTime"); // local, "yyyy-MM-dd HH:mm:ss.zzz"; empty: not read
        QTest::addColumn<QString>("certificateDate"); // empty: not read

        QTest::newRow("payslip, microseconds") << "2025-03-14T10:22:33.123456"
                                               << "2025-03-14 10:22:33.123"
                                               << "14-03-2025";
        QTest::newRow("payslip, milliseconds") << "2025-03-14T10:22:33.120"
                                               << "2025-03-14 10:22:33.120"
                                               << "14-03-2025";
        // Cutting rather than rounding keeps .999999 at .999, so the last microsecond of the year
        // does not roll into 2026.
        QTest::newRow("microseconds dropped, not rounded") << "2025-12-31T23:59:59.999999"
                                                           << "2025-12-31 23:59:59.999"
                                                           << "31-12-2025";
        // The blank form without a fraction reads with zero milliseconds.
        QTest::newRow("database default") << "2025-03-14 10:22:33"
                                          << "2025-03-14 10:22:33.000"
                                          << "14-03-2025";
        QTest::newRow("worker created late in the UTC day") << "2024-03-05 23:41:27"
                                                            << "2024-03-05 23:41:27.000"
                                                            << "05-03-2024";
        QTest::newRow("leap day") << "2024-02-29 00:00:00"
                                  << "2024-02-29 00:00:00.000"
                                  << "29-02-2024";
        // Year 1 is the earliest accepted; year 0 is rejected further down.
        QTest::newRow("early year") << "0001-01-01 00:00:00"
                                    << "0001-01-01 00:00:00.000"
                                    << "01-01-0001";

        // A null string, so that "not read" compares equal to value_or(QString()) below.
        const QString none;
        QTest::newRow("empty") << "" << none << none;
        QTest::newRow("no such day") << "2023-02-29 10:00:00" << none << none;
        QTest::newRow("month 13") << "2025-13-01 10:00:00" << none << none;
        QTest::newRow("hour 24") << "2025-03-14 24:00:00" << none << none;
        QTest::newRow("year 0") << "0000-01-01 00:00:00" << none << none;
        // The "T" form requires a fraction and the blank form forbids one.
        QTest::newRow("T without fraction") << "2025-03-14T10:22:33" << none << none;
        QTest::newRow("blank with fraction") << "2025-03-14 10:22:33.123" << none << none;
        // The fraction must have exactly 3 or 6 digits, followed by no zone letter or offset.
        QTest::newRow("two fraction digits") << "2025-03-14T10:22:33.12" << none << none;
        QTest::newRow("time zone") << "2025-03-14T10:22:33.123Z" << none << none;
        QTest::newRow("offset") << "2025-03-14T10:22:33.123+01:00" << none << none;
        // A day as the date picker stores it (a hire date) is a certificate date, not an archive time.
        QTest::newRow("day only") << "2025-03-14" << none << "14-03-2025";
        QTest::newRow("day that does not exist") << "2023-02-29" << none << none;
        // Parsing is strict on the whole string: no blanks before or after, two-digit fields, and
        // ASCII digits only.
        QTest::newRow("day with a blank after") << "2025-03-14 " << none << none;
        QTest::newRow("day with a one-digit month") << "2025-3-14" << none << none;
        QTest::newRow("blank before") << " 2025-03-14 10:22:33" << none << none;
        QTest::newRow("one-digit month") << "2025-3-14 10:22:33 " << none << none;
        QTest::newRow("signed year") << "+025-03-14 10:22:33" << none << none;
        QTest::newRow("letter in fraction") << "2025-03-14T10:22:33.12x456" << none << none;
        QTest::newRow("Arabic-Indic digits") << "٢٠٢٥-٠٣-١٤ ١٠:٢٢:٣٣" << none << none;
    }

    void readsStoredTimesAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(QString, archiveTime);
        QFETCH(QString, certificateDate);

        const std::optional<QDateTime> time = readArchiveTime(text);
        // A value is expected exactly when the row gives an archive time.
        QCOMPARE(time.has_value(), !archiveTime.isEmpty());
        if (time) {
            // The result must stay in local time; under UTC+14, a result converted to or from UTC
            // would show a different date.
            QCOMPARE(time->timeSpec(), Qt::LocalTime);
            QCOMPARE(time->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), archiveTime);
        }
        // The leading :: reaches the free function, because the fetched variable has the same
        // name.
        QCOMPARE(::certificateDate(text).value_or(QString()), certificateDate);
    }

    // The birth date, stored as the date picker writes it.
    void writesStoredDaysForTheCertificate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written"); // empty: not read
        QTest::newRow("day") << "1990-01-15" << "15-01-1990";
        QTest::newRow("leap day") << "2000-02-29" << "29-02-2000";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no such day") << "1990-02-30" << "";
        // Text already written day-first is rejected rather than reread, so it is never converted
        // twice.
        QTest::newRow("already day first") << "15-01-1990" << "";
        // A stored date with a time keeps only its day: "1990-01-15 10:00:00" gives "15-01-1990".
        QTest::newRow("with a time") << "1990-01-15 10:00:00" << "15-01-1990";
    }

    void writesStoredDaysForTheCertificate()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QCOMPARE(certificateDate(stored).value_or(QString()), written);
    }
};

QTEST_APPLESS_MAIN(DatesTest)
#include "dates_test.moc"
