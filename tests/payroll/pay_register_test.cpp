/*
 * Tests the register, declaration and DAS figures drawn from archived payslips. An archived
 * payslip holds stored figures beside its archived elements text. elementsOf builds that text as
 * the payslip screen does, and payslip derives the stored figures from a single CNAS base. The
 * tests check which amounts are read from the elements and which come from the stored columns,
 * what an unreadable elements text costs, and sums, counts and quarter totals worked out by hand.
 */
#include "payroll/elements_codec.h"
#include "payroll/pay_calculation.h"
#include "payroll/pay_period.h"
#include "payroll/pay_register.h"

#include <QtTest>

namespace {

// A payslip's elements as the payslip screen archives them: the base salary, an allowance, then the
// CNAS row filled with the base above it.
QString elementsOf(const QString &baseSalary, const QString &allowance = {})
{
    QList<ElementSalaire> elements = defaultElements(baseSalary);
    if (!allowance.isEmpty())
        elements.insert(1, {QStringLiteral("Prime de rendement"), allowance, QString(), false, false});
    // The last element is treated as the CNAS row and given the whole list's CNAS base as text
    // with two decimals, so the worker's CNAS can later be read back from the elements.
    elements.last().base = QString::number(cnasBase(elements), 'f', 2);
    return encodeElements(elements);
}

ArchivedPayslip payslip(qint64 worker, const QString &month, double cnas, double irg, const QString &elements)
{
    // The fields go in this order: worker, month, net before IRG, IRG, CNAS base, net pay,
    // elements. Net before IRG is 91% of the CNAS base and net pay is that less IRG, so 30000 with
    // IRG 1007.4 gives 27300 and 26292.6.
    return {worker, month, cnas * 0.91, irg, cnas, cnas * 0.91 - irg, elements};
}

using Amounts = QList<std::optional<double>>;

} // namespace

class PayRegisterTest : public QObject {
    Q_OBJECT

private slots:
    void registerLine_data()
    {
        QTest::addColumn<QString>("elements");
        QTest::addColumn<Amounts>("amounts"); // base salary, gross, worker CNAS
        QTest::addColumn<bool>("read");
        QTest::newRow("base salary") << elementsOf(QStringLiteral("30000")) << Amounts {30000.0, 30000.0, 2700.0}
                                     << true;
        // A comma decimal is read: the gross is 30000 + 5000.50 = 35000.50, and 9% of it,
        // 3150.045, is expected as 3150.05.
        QTest::newRow("with an allowance") << elementsOf(QStringLiteral("30000"), QStringLiteral("5000,50"))
                                           << Amounts {30000.0, 35000.5, 3150.05} << true;
        // With no base-salary element the base salary is absent rather than zero, yet the gross
        // still counts the element and the worker's CNAS comes out as 0.
        QTest::newRow("no base-salary element")
            << encodeElements({{QStringLiteral("Vacation"), QStringLiteral("12000"), QString(), false, false}})
            << Amounts {std::nullopt, 12000.0, 0.0} << true;
        // Element text that cannot be read, like the null string, leaves all three element-derived
        // amounts absent and clears elementsRead.
        QTest::newRow("unreadable") << QStringLiteral("[{\"name\":")
                                    << Amounts {std::nullopt, std::nullopt, std::nullopt} << false;
        QTest::newRow("null elements") << QString() << Amounts {std::nullopt, std::nullopt, std::nullopt} << false;
    }

    // The elements give the base salary, the gross and the worker's CNAS; the stored columns the rest,
    // readable or not.
    void registerLine()
    {
        QFETCH(QString, elements);
        QFETCH(Amounts, amounts);
        QFETCH(bool, read);
        const RegisterLine line
            = registerLineOf({7, QStringLiteral("2026-03"), 27300, 1007.4, 30000, 26292.6, elements});
        QCOMPARE(line.elementsRead, read);
        QCOMPARE(line.amounts.size(), qsizetype(RegisterColumnCount));
        QCOMPARE(line.amounts[BaseSalary], amounts[0]);
        QCOMPARE(line.amounts[Gross], amounts[1]);
        QCOMPARE(line.amounts[WorkerCnas], amounts[2]);
        // Every row takes these four amounts straight from the stored columns, whatever the
        // elements hold.
        QCOMPARE(line.amounts[CnasBase], std::optional<double>(30000));
        QCOMPARE(line.amounts[NetBeforeIrg], std::optional<double>(27300));
        QCOMPARE(line.amounts[Irg], std::optional<double>(1007.4));
        QCOMPARE(line.amounts[NetPay], std::optional<double>(26292.6));

        // addAmounts grows the empty sums list and counts an absent amount as 0, so two passes
        // give twice each present value.
        QList<double> sums;
        addAmounts(sums, line.amounts);
        addAmounts(sums, line.amounts);
        QCOMPARE(sums[Gross], 2 * amounts[1].value_or(0));
        QCOMPARE(sums[Irg], 2 * 1007.4);
    }

    void repeatedWorkerOfTheSameMonth()
    {
        const QString elements = elementsOf(QStringLiteral("30000"));
        const QList<ArchivedPayslip> payslips {payslip(1, QStringLiteral("2026-03"), 30000, 0, elements),
                                               payslip(2, QStringLiteral("2026-03"), 30000, 0, elements),
                                               payslip(1, QStringLiteral("2026-03"), 30000, 0, elements),
                                               payslip(1, QStringLiteral("2026-04"), 30000, 0, elements)};
        // Every payslip that shares its worker and month with another is flagged, the first copy
        // as well as the later one; the same worker in another month is not flagged.
        QCOMPARE(repeatedPayslips(payslips), (QList<bool> {true, false, true, false}));
    }

    // Worked by hand: CNAS bases 30000 + 40000 + 20000 = 90000; the worker's share 2700 + 3600 (the
    // third payslip's elements cannot be read); IRG 1007.40 + 2500 + 0.
    void declaration_data()
    {
        QTest::addColumn<QString>("employer");
        QTest::addColumn<QString>("socialWorks");
        QTest::addColumn<double>("employerShare");
        QTest::addColumn<double>("socialWorksShare");
        QTest::addColumn<double>("totalDue");
        // A rate ending in % is read as a percentage and one without it as a multiplier. Here 25%
        // of 90000 is 22500 and 0.5% is 450, and the total due adds the worker's 6300 to give
        // 29250.
        QTest::newRow("décret 06-339") << QStringLiteral("25%") << QStringLiteral("0.5%") << 22500.0 << 450.0
                                       << 29250.0;
        // A space before the percent sign is accepted: 20% gives 18000, 1 % gives 900, and 18000 +
        // 900 + 6300 = 25200.
        QTest::newRow("changed rates") << QStringLiteral("20%") << QStringLiteral("1 %") << 18000.0 << 900.0 << 25200.0;
        QTest::newRow("multipliers") << QStringLiteral("0.26") << QStringLiteral("0.0075") << 23400.0 << 675.0
                                     << 30375.0;
    }

    void declaration()
    {
        QFETCH(QString, employer);
        QFETCH(QString, socialWorks);
        QFETCH(double, employerShare);
        QFETCH(double, socialWorksShare);
        QFETCH(double, totalDue);
        const QList<ArchivedPayslip> payslips {
            payslip(1, QStringLiteral("2026-01"), 30000, 1007.4, elementsOf(QStringLiteral("30000"))),
            payslip(2, QStringLiteral("2026-02"), 40000, 2500,
                    elementsOf(QStringLiteral("35000"), QStringLiteral("5000"))),
            payslip(1, QStringLiteral("2026-03"), 20000, 0, QStringLiteral("not json")),
        };
        const DeclarationFigures figures = declarationOf(payslips, {employer, socialWorks});
        QCOMPARE(figures.workers, 2);
        QCOMPARE(figures.payslips, 3);
        // The unreadable payslip still counts among the payslips, and its stored CNAS base of
        // 20000 is part of the 90000; only its worker share, which comes from the elements, is
        // left out.
        QCOMPARE(figures.unreadable, 1);
        QCOMPARE(figures.cnasBase, 90000.0);
        QCOMPARE(figures.workerShare, 6300.0);
        QCOMPARE(figures.employerShare, employerShare);
        QCOMPARE(figures.socialWorksShare, socialWorksShare);
        QCOMPARE(figures.totalDue, totalDue);
        QCOMPARE(figures.irg, 3507.4);
    }

    void emptyDeclaration()
    {
        const DeclarationFigures figures = declarationOf({}, {});
        QCOMPARE(figures.workers, 0);
        QCOMPARE(figures.payslips, 0);
        QCOMPARE(figures.totalDue, 0.0);
    }

    void dasQuarters()
    {
        const QString elements = elementsOf(QStringLiteral("30000"));
        // Each DAS line sums a worker's stored CNAS base into the quarter of each month, then
        // gives a total; the elements text is the same for every payslip, so it plays no part.
        // Worker 4 gets January plus March = 60000, May 32000, December 35000, and 127000 in all.
        const QList<DasLine> lines = dasLinesOf({
            payslip(4, QStringLiteral("2025-01"), 30000, 0, elements),
            payslip(4, QStringLiteral("2025-03"), 30000, 0, elements),
            payslip(9, QStringLiteral("2025-07"), 20000.25, 0, elements),
            payslip(4, QStringLiteral("2025-05"), 32000, 0, elements),
            payslip(4, QStringLiteral("2025-12"), 35000, 0, elements),
            payslip(9, QStringLiteral("2025-7"), 99999, 0, elements), // no such month: in no quarter
        });
        // The month text that fromIsoText refuses counts in no quarter and not in the total
        // either, so worker 9 keeps only July's 20000.25.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].employeeId, 4);
        QCOMPARE(lines[0].amounts(), (Amounts {60000.0, 32000.0, 0.0, 35000.0, 127000.0}));
        QCOMPARE(lines[1].employeeId, 9);
        QCOMPARE(lines[1].amounts(), (Amounts {0.0, 0.0, 20000.25, 0.0, 20000.25}));
    }

    void periodRanges()
    {
        // A range gives its first and last period, a French title and a text for file names; a
        // month range starts and ends on the same month.
        const PayPeriodRange march = PayPeriodRange::month({2026, 3});
        QCOMPARE(march.first(), (PayPeriod {2026, 3}));
        QCOMPARE(march.last(), (PayPeriod {2026, 3}));
        QCOMPARE(march.frenchTitle(), QStringLiteral("mars 2026"));
        QCOMPARE(march.fileText(), QStringLiteral("2026-03"));
        const PayPeriodRange second = PayPeriodRange::quarter(2025, 2);
        QCOMPARE(second.first(), (PayPeriod {2025, 4}));
        QCOMPARE(second.last(), (PayPeriod {2025, 6}));
        QCOMPARE(second.frenchTitle(), QStringLiteral("T2 2025"));
        QCOMPARE(second.fileText(), QStringLiteral("2025-T2"));
        const PayPeriodRange year = PayPeriodRange::wholeYear(2024);
        QCOMPARE(year.first(), (PayPeriod {2024, 1}));
        QCOMPARE(year.last(), (PayPeriod {2024, 12}));
        QCOMPARE(year.frenchTitle(), QStringLiteral("2024"));
    }
};

QTEST_APPLESS_MAIN(PayRegisterTest)
#include "pay_register_test.moc"
