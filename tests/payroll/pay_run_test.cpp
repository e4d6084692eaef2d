/*
 * Tests workerPay and the helpers that feed it: service years, the IEP percentage, the minimum
 * wage in force and the base compared with it. workerPay turns a run's template elements and one
 * worker's month into that worker's payslip elements, totals, CNAS base and IRG. Expected figures
 * are formatted with formatAmount and compared as text, and one test compares the whole encoded
 * element list, so element order, names and base texts are all fixed here. Many rows give
 * hand-worked amounts under both income-tax schemes.
 */
#include "payroll/element_salaire.h"
#include "payroll/elements_codec.h"
#include "payroll/money.h"
#include "payroll/pay_run.h"

#include <QtTest>

using Elements = QList<ElementSalaire>;

namespace {

// The default list with a bonus above the CNAS row and a panier allowance below it.
Elements bonusAndPanier()
{
    // The default list holds the base row and then the CNAS row, so the bonus goes between them
    // and the panier goes after the CNAS row.
    Elements elements = defaultElements(QString());
    elements.insert(1, {QStringLiteral("Prime"), QStringLiteral("5000"), QString()});
    // A taux of 30 without a percent sign multiplies the base, so the panier adds 100 × 30 = 3000
    // to the gains.
    elements.append({QStringLiteral("Panier"), QStringLiteral("100"), QStringLiteral("30")});
    return elements;
}

StandingElement standing(const QString &name, const QString &base, const QString &taux, bool insideCnas)
{
    return {{name, base, taux}, insideCnas};
}

QStringList namesOf(const Elements &elements)
{
    QStringList names;
    for (const ElementSalaire &element : elements)
        names.append(element.name);
    return names;
}

} // namespace

class PayRunTest : public QObject {
    Q_OBJECT

private slots:
    // One worker's payslip from the run's template: the worker's base and the CNAS base written into
    // the elements as the payslip screen writes them, then the payslip screen's arithmetic.
    void workerPayFromTemplate_data()
    {
        QTest::addColumn<Elements>("templateElements");
        QTest::addColumn<double>("base");
        QTest::addColumn<IrgScheme>("scheme");
        QTest::addColumn<IrgRegime>("regime");
        QTest::addColumn<QStringList>("bases"); // the elements' base texts
        QTest::addColumn<QStringList>("figures"); // gains, deductions, net before IRG, CNAS base, IRG, net pay

        // The template's base text is not used, because the worker's own base replaces it, as the
        // expected 30000.00 shows.
        const Elements plain = defaultElements(QStringLiteral("ignored"));
        const QStringList plainBases {"30000.00", "30000.00"};
        // On a CNAS base of 30000, 9% deducted is 2700, leaving 27300; the original scale then
        // takes 1007.40 and the 2022 scale takes nothing.
        QTest::newRow("worked example") << plain << 30000.0 << IrgScheme::Original << IrgRegime::Ordinary << plainBases
                                        << QStringList {"30000.00", "2700.00", "27300.00",
                                                        "30000.00", "1007.40", "26292.60"};
        QTest::newRow("worked example, law of 2022")
            << plain << 30000.0 << IrgScheme::FinanceLaw2022 << IrgRegime::Ordinary << plainBases
            << QStringList {"30000.00", "2700.00", "27300.00", "30000.00", "0.00", "27300.00"};
        // The panier (3000) stands after the CNAS row: in the gains, not in the CNAS base.
        const QStringList bonusBases {"30000.00", "5000", "35000.00", "100"};
        // Gains are 30000 + 5000 + 3000 = 38000; CNAS on 35000 is 3150, so net before IRG is
        // 34850.
        QTest::newRow("bonus and panier")
            << bonusAndPanier() << 30000.0 << IrgScheme::Original << IrgRegime::Ordinary << bonusBases
            << QStringList {"38000.00", "3150.00", "34850.00", "35000.00", "2049.30", "32800.70"};
        QTest::newRow("bonus and panier, law of 2022")
            << bonusAndPanier() << 30000.0 << IrgScheme::FinanceLaw2022 << IrgRegime::Ordinary << bonusBases
            << QStringList {"38000.00", "3150.00", "34850.00", "35000.00", "2014.36", "32835.64"};
        // On the same 34850, the special regime lowers the 2022 IRG from 2014.36 to 1143.54.
        QTest::newRow("bonus and panier, law of 2022, special regime")
            << bonusAndPanier() << 30000.0 << IrgScheme::FinanceLaw2022 << IrgRegime::Special << bonusBases
            << QStringList {"38000.00", "3150.00", "34850.00", "35000.00", "1143.54", "33706.46"};
        // No base to contribute on: the CNAS base stays empty, as on the payslip screen.
        QTest::newRow("no base") << plain << 0.0 << IrgScheme::Original << IrgRegime::Ordinary
                                 << QStringList {"0.00", ""}
                                 << QStringList {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
    }

    void workerPayFromTemplate()
    {
        QFETCH(Elements, templateElements);
        QFETCH(double, base);
        QFETCH(IrgScheme, scheme);
        QFETCH(IrgRegime, regime);
        QFETCH(QStringList, bases);
        QFETCH(QStringList, figures);

        // A default WorkerMonth adds no rows, so the returned list is exactly as long as the
        // template.
        WorkerMonth month;
        month.baseSalary = base;
        month.regime = regime;
        PayRules rules;
        rules.scheme = scheme;
        const WorkerPay pay = workerPay(templateElements, month, rules);
        QStringList baseTexts;
        for (const ElementSalaire &element : pay.elements)
            baseTexts.append(element.base);
        QCOMPARE(baseTexts, bases);
        // workerPay must keep the template's element count, names and taux, changing only the base
        // texts.
        QCOMPARE(pay.elements.size(), templateElements.size());
        for (qsizetype i = 0; i < pay.elements.size(); ++i) {
            QCOMPARE(pay.elements[i].name, templateElements[i].name);
            QCOMPARE(pay.elements[i].taux, templateElements[i].taux);
        }
        QCOMPARE((QStringList {formatAmount(pay.totals.totalGains), formatAmount(pay.totals.totalDeductions),
                               formatAmount(pay.totals.netBeforeIrg), formatAmount(pay.cnasBase),
                               formatAmount(pay.irgAmount), formatAmount(pay.netPay())}),
                 figures);
    }

    // Whole years of service at the paid month's last day, plus the prior years.
    void serviceYearsAtTheMonthsEnd_data()
    {
        QTest::addColumn<QDate>("hired");
        QTest::addColumn<int>("prior");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("years");

        // A year counts once its anniversary falls on or before the paid month's last day: for
        // March 2026, a hire on 31 March 2020 gives 6 years and a hire on 1 April 2020 gives 5.
        QTest::newRow("anniversary on the month's last day") << QDate(2020, 3, 31) << 0 << "2026-03" << 6;
        QTest::newRow("anniversary the day after") << QDate(2020, 4, 1) << 0 << "2026-03" << 5;
        QTest::newRow("anniversary inside the month") << QDate(2020, 3, 10) << 0 << "2026-03" << 6;
        // A 29 February hire reaches its anniversary at the end of February in a common year, so
        // February 2021 gives 1.
        QTest::newRow("29 February, a common year's February") << QDate(2020, 2, 29) << 0 << "2021-02" << 1;
        QTest::newRow("29 February, the month before") << QDate(2020, 2, 29) << 0 << "2021-01" << 0;
        // Hired 15 June 2024, the worker has one whole year by 31 March 2026; with 3 prior years
        // that gives 4.
        QTest::newRow("prior years added") << QDate(2024, 6, 15) << 3 << "2026-03" << 4;
        // An invalid hire date, or a hire date after the month, leaves only the prior years.
        QTest::newRow("no hire date: prior years only") << QDate() << 4 << "2026-03" << 4;
        QTest::newRow("hired after the month") << QDate(2026, 4, 1) << 2 << "2026-03" << 2;
        QTest::newRow("hired during the month") << QDate(2026, 3, 2) << 0 << "2026-03" << 0;
    }

    void serviceYearsAtTheMonthsEnd()
    {
        QFETCH(QDate, hired);
        QFETCH(int, prior);
        QFETCH(QString, month);
        QFETCH(int, years);
        // The optional from fromIsoText is dereferenced without a check, so every month text in
        // these rows must be valid.
        QCOMPARE(serviceYears(hired, prior, *PayPeriod::fromIsoText(month)), years);
    }

    void iepPercentage_data()
    {
        QTest::addColumn<std::optional<double>>("rate");
        QTest::addColumn<std::optional<double>>("cap");
        QTest::addColumn<int>("years");
        QTest::addColumn<std::optional<double>>("percent");

        // The percentage is the rate times the years, 1.5 × 7 = 10.5, held at the cap when one is
        // given. A missing cap means no cap, and a missing rate means no IEP at all.
        QTest::newRow("rate times years") << std::optional(1.5) << std::optional(50.0) << 7 << std::optional(10.5);
        QTest::newRow("capped") << std::optional(1.5) << std::optional(10.0) << 7 << std::optional(10.0);
        QTest::newRow("no cap") << std::optional(1.0) << std::optional<double>() << 30 << std::optional(30.0);
        QTest::newRow("no years") << std::optional(1.0) << std::optional(10.0) << 0 << std::optional(0.0);
        QTest::newRow("no rate: no IEP") << std::optional<double>() << std::optional(10.0) << 7
                                         << std::optional<double>();
    }

    void iepPercentage()
    {
        QFETCH(std::optional<double>, rate);
        QFETCH(std::optional<double>, cap);
        QFETCH(int, years);
        QFETCH(std::optional<double>, percent);
        QCOMPARE(iepPercent({rate, cap}, years), percent);
    }

    // Every kind of element in its place, and the archive's text of the list to the letter.
    void workerElementsInOrder()
    {
        // runTemplateElements holds the base row and the CNAS row, so the collective bonus lands
        // above the CNAS row and Transport below it.
        Elements templateElements = runTemplateElements();
        templateElements.insert(1, {QStringLiteral("Prime collective"), QStringLiteral("500"), QString()});
        templateElements.append({QStringLiteral("Transport"), QStringLiteral("1000"), QString()});
        // workerPay must clear this per-worker mark on every element it returns.
        templateElements[2].perWorker = true; // the CNAS row, marked in the run

        WorkerMonth month;
        month.baseSalary = 30000;
        // IEP at 5% of the base is 1500, written as a row with base 30000.00 and taux 5%.
        month.iepPercent = 5;
        month.standing = {standing(QStringLiteral("Panier"), QStringLiteral("100"), QStringLiteral("22"), false),
                          standing(QStringLiteral("Prime de rendement"), QStringLiteral("2000"), QString(), true)};
        // The absence is charged on the base plus the IEP, not on the base alone.
        month.absenceDays = 2;
        month.overtimeHours = 8;
        month.bonus = 1000;
        const WorkerPay pay = workerPay(templateElements, month, PayRules {IrgScheme::Original, 30, 0.5});

        // The expected order is the base, the IEP, template rows above the CNAS row, standing rows
        // inside the CNAS base, overtime, the bonus, the absence, the CNAS row, template rows
        // below it, then standing rows outside the CNAS base.
        QCOMPARE(namesOf(pay.elements),
                 (QStringList {"Salaire de base", "Indemnité d'expérience (IEP)", "Prime collective",
                               "Prime de rendement", "Heures supplémentaires (8 h)", "Prime exceptionnelle",
                               "Retenue absence (2 j)", "Sec. sociale (CNAS)", "Transport", "Panier"}));
        // IEP 1500; overtime 30000 / 173.33 × 1.5 × 8 = 2076.96; absence −(30000 + 1500) × 2 / 30.
        // name, base, taux, isCnas, isSalaireBase of each element.
        const QStringList archived {
            "{\"name\":\"Salaire de base\",\"base\":\"30000.00\",\"taux\":\"\",\"isCnas\":false,\"isSalaireBase\":true}",
            "{\"name\":\"Indemnité d'expérience (IEP)\",\"base\":\"30000.00\",\"taux\":\"5%\",\"isCnas\":false,\"isSalaireBase\":false}",
            "{\"name\":\"Prime collective\",\"base\":\"500\",\"taux\":\"\",\"isCnas\":false,\"isSalaireBase\":false}",
            "{\"name\":\"Prime de rendement\",\"base\":\"2000\",\"taux\":\"\",\"isCnas\":false,\"isSalaireBase\":false}",
            "{\"name\":\"Heures supplémentaires (8 h)\",\"base\":\"2076.96\",\"taux\":\"\",\"isCnas\":false,\"isSalaireBase\":false}",
            "{\"name\":\"Prime exceptionnelle\",\"base\":\"1000.00\",\"taux\":\"\",\"isCnas\":false,\"isSalaireBase\":false}",
            "{\"name\":\"Retenue absence (2 j)\",\"base\":\"-2100.00\",\"taux\":\"\",\"isCnas\":false,\"isSalaireBase\":false}",
            "{\"name\":\"Sec. sociale (CNAS)\",\"base\":\"34976.96\",\"taux\":\"9%\",\"isCnas\":true,\"isSalaireBase\":false}",
            "{\"name\":\"Transport\",\"base\":\"1000\",\"taux\":\"\",\"isCnas\":false,\"isSalaireBase\":false}",
            "{\"name\":\"Panier\",\"base\":\"100\",\"taux\":\"22\",\"isCnas\":false,\"isSalaireBase\":false}",
        };
        // The encoded text is compared to the letter, so key order, the two-decimal form of
        // computed bases and the unchanged text of typed bases are all fixed.
        QCOMPARE(encodeElements(pay.elements), QLatin1Char('[') + archived.join(QLatin1Char(',')) + QLatin1Char(']'));
        QVERIFY(std::ranges::none_of(pay.elements, [](const ElementSalaire &e) { return e.perWorker; }));
        // The CNAS base is 30000 + 1500 + 500 + 2000 + 2076.96 + 1000 − 2100 = 34976.96; Transport
        // and Panier stay outside it.
        QCOMPARE(formatAmount(pay.cnasBase), QStringLiteral("34976.96"));
        QCOMPARE(formatAmount(pay.totals.totalGains), QStringLiteral("38176.96")); // 34976.96 + 1000 + 2200
        QCOMPARE(formatAmount(pay.totals.netBeforeIrg), QStringLiteral("35029.03")); // less 3147.93
    }

    // The absence and overtime rows under either income tax, figures worked out by hand.
    void absenceAndOvertime_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("hours");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<IrgScheme>("scheme");
        QTest::addColumn<QString>("variableRow"); // the base of the month's row
        QTest::addColumn<QStringList>("figures"); // net before IRG, IRG

        // 27000 of CNAS base, 2430 deducted: 24570, taxed (4570 × 23% less 40%) under the original scale only.
        QTest::newRow("3 days of 30, original") << 30000.0 << 3.0 << 0.0 << 30 << IrgScheme::Original << "-3000.00"
                                                << QStringList {"24570.00", "630.66"};
        QTest::newRow("3 days of 30, law of 2022") << 30000.0 << 3.0 << 0.0 << 30 << IrgScheme::FinanceLaw2022
                                                   << "-3000.00" << QStringList {"24570.00", "0.00"};
        // 26000 / 26 × 2; 1840 × 23% less 40%.
        QTest::newRow("2 days of 26") << 26000.0 << 2.0 << 0.0 << 26 << IrgScheme::Original << "-2000.00"
                                      << QStringList {"21840.00", "253.92"};
        // Here 22000 / 22 × 0.5 = 500 is taken off; 9% of 21500 is 1935, leaving 19565, on which
        // the original scale takes nothing.
        QTest::newRow("half a day of 22") << 22000.0 << 0.5 << 0.0 << 22 << IrgScheme::Original << "-500.00"
                                          << QStringList {"19565.00", "0.00"};
        // 30000 / 173.33 × 1.5 × 5 = 1298.10; 31298.10 less 2816.83.
        QTest::newRow("5 hours, original") << 30000.0 << 0.0 << 5.0 << 30 << IrgScheme::Original << "1298.10"
                                           << QStringList {"28481.27", "1170.42"};
        // The same overtime row leaves nothing to tax under the 2022 scale.
        QTest::newRow("5 hours, law of 2022") << 30000.0 << 0.0 << 5.0 << 30 << IrgScheme::FinanceLaw2022 << "1298.10"
                                              << QStringList {"28481.27", "0.00"};
        // 40000 / 173.33 × 1.5 × 10 = 3461.61; 43461.61 less 3911.54; the abatement at its 1500 ceiling.
        QTest::newRow("10 hours, law of 2022") << 40000.0 << 0.0 << 10.0 << 30 << IrgScheme::FinanceLaw2022
                                               << "3461.61" << QStringList {"39550.07", "2996.52"};
    }

    void absenceAndOvertime()
    {
        QFETCH(double, base);
        QFETCH(double, days);
        QFETCH(double, hours);
        QFETCH(int, divisor);
        QFETCH(IrgScheme, scheme);
        QFETCH(QString, variableRow);
        QFETCH(QStringList, figures);

        WorkerMonth month;
        month.baseSalary = base;
        month.absenceDays = days;
        month.overtimeHours = hours;
        // The template has only the base and CNAS rows, so the month's absence or overtime row is
        // the single element between them.
        const WorkerPay pay = workerPay(runTemplateElements(), month, PayRules {scheme, divisor, 0.5});
        QCOMPARE(pay.elements.size(), 3);
        // Each row sets either days or hours, not both, so exactly one variable row is expected.
        QCOMPARE(pay.elements[1].name, days > 0 ? absenceElementName(days) : overtimeElementName(hours));
        QCOMPARE(pay.elements[1].base, variableRow);
        QCOMPARE((QStringList {formatAmount(pay.totals.netBeforeIrg), formatAmount(pay.irgAmount)}), figures);
    }

    void minimumWage_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<std::optional<double>>("inForce");

        // The wage in force is the one with the latest start on or before the day, whatever the
        // list order; before the earliest start there is none.
        QTest::newRow("before the first") << QDate(2020, 5, 31) << std::optional<double>();
        QTest::newRow("from its first day") << QDate(2020, 6, 1) << std::optional(20000.0);
        QTest::newRow("December 2025") << QDate(2025, 12, 1) << std::optional(20000.0);
        QTest::newRow("January 2026") << QDate(2026, 1, 1) << std::optional(24000.0);
    }

    void minimumWage()
    {
        QFETCH(QDate, day);
        QFETCH(std::optional<double>, inForce);
        // Given out of order, as a user may add them.
        const QList<MinimumWage> wages {{QDate(2026, 1, 1), 24000}, {QDate(2020, 6, 1), 20000}};
        QCOMPARE(minimumWageOn(wages, day), inForce);
    }

    void minimumWageBaseLeavesOutWhatIsOutsideTheCnasBase()
    {
        const QList<StandingElement> elements {
            standing(QStringLiteral("Prime"), QStringLiteral("2000"), QStringLiteral("150%"), true),
            standing(QStringLiteral("Panier"), QStringLiteral("5000"), QString(), false)};
        // The standing prime inside the CNAS base adds 2000 × 150% = 3000 to the 20000, while the
        // panier outside it adds nothing, giving 23000.
        QCOMPARE(minimumWageBase(20000, elements), 23000.0);
    }
};

QTEST_GUILESS_MAIN(PayRunTest)
#include "pay_run_test.moc"
