/*
 * Tests PeriodChooser's switching between month, quarter and whole-year spans under a
 * right-to-left layout. The test starts from August of the previous year and turns the span to
 * quarters, picks a quarter, turns back to months and then to the year, checking after each step
 * the entry list, the frame label, range(), period() and the rangeChanged and periodChanged
 * signals.
 */
#include "components/outlined_field.h"
#include "components/period_chooser.h"
#include "support/choose_entry.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

class PeriodChooserTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }

    // The months by default; quarters keep the chosen month's quarter and give it back as their
    // first month; the year alone hides the first box.
    void spans()
    {
        PeriodChooser chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const int year = QDate::currentDate().year();
        // August is month 8, in quarter 3 (months 7 to 9); the quarter view must keep that.
        chooser.setPeriod({year - 1, 8});
        QCOMPARE(chooser.range(), PayPeriodRange::month({year - 1, 8}));
        QCOMPARE(chooser.monthChoice()->count(), 12);

        QSignalSpy ranges(&chooser, &PeriodChooser::rangeChanged);
        QSignalSpy periods(&chooser, &PeriodChooser::periodChanged);
        chooser.setSpan(PayPeriodRange::Span::Quarter);
        QCOMPARE(chooser.monthChoice()->count(), 4);
        QCOMPARE(chooser.monthChoice()->currentText(), QStringLiteral("T3"));
        QCOMPARE(chooser.findChildren<OutlinedFrame *>().first()->label(), QStringLiteral("الفصل"));
        QCOMPARE(chooser.range(), PayPeriodRange::quarter(year - 1, 3));
        // Under quarters, the period is the quarter's first month, so month 8 becomes month 7.
        QCOMPARE(chooser.period(), (PayPeriod {year - 1, 7}));
        // One span switch emits exactly one rangeChanged and one periodChanged.
        QCOMPARE(ranges.size(), 1);
        QCOMPARE(periods.size(), 1);

        QVERIFY(chooseEntry(chooser.monthChoice(), QStringLiteral("T4")));
        QCOMPARE(ranges.last().first().value<PayPeriodRange>(), PayPeriodRange::quarter(year - 1, 4));

        chooser.setSpan(PayPeriodRange::Span::Month);
        // After T4 is chosen, going back to months selects month 10, the first month of quarter 4,
        // shown by its month name.
        QCOMPARE(chooser.monthChoice()->currentText(), QStringLiteral("أكتوبر"));
        QCOMPARE(chooser.findChildren<OutlinedFrame *>().first()->label(), QStringLiteral("الشهر"));

        chooser.setSpan(PayPeriodRange::Span::Year);
        QVERIFY(!chooser.monthChoice()->isVisible());
        // The year span keeps the previously chosen year; the month box hides.
        QCOMPARE(chooser.range(), PayPeriodRange::wholeYear(year - 1));
        QVERIFY(chooseEntry(chooser.yearChoice(), QString::number(year)));
        QCOMPARE(ranges.last().first().value<PayPeriodRange>(), PayPeriodRange::wholeYear(year));
    }
};

QTEST_MAIN(PeriodChooserTest)
#include "period_chooser_test.moc"
