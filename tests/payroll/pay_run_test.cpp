#include "payroll/element_salaire.h"
#include "payroll/money.h"
#include "payroll/pay_run.h"

#include <QtTest>

using Elements = QList<ElementSalaire>;

namespace {

// The default list with a bonus above the CNAS row and a panier allowance below it.
Elements bonusAndPanier()
{
    Elements elements = defaultElements(QString());
    elements.insert(1, {QStringLiteral("Prime"), QStringLiteral("5000"), QString()});
    elements.append({QStringLiteral("Panier"), QStringLiteral("100"), QStringLiteral("30")});
    return elements;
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

        const Elements plain = defaultElements(QStringLiteral("ignored"));
        const QStringList plainBases {"30000.00", "30000.00"};
        QTest::newRow("worked example") << plain << 30000.0 << IrgScheme::Original << IrgRegime::Ordinary << plainBases
                                        << QStringList {"30000.00", "2700.00", "27300.00",
                                                        "30000.00", "1007.40", "26292.60"};
        QTest::newRow("worked example, law of 2022")
            << plain << 30000.0 << IrgScheme::FinanceLaw2022 << IrgRegime::Ordinary << plainBases
            << QStringList {"30000.00", "2700.00", "27300.00", "30000.00", "0.00", "27300.00"};
        // The panier (3000) stands after the CNAS row: in the gains, not in the CNAS base.
        const QStringList bonusBases {"30000.00", "5000", "35000.00", "100"};
        QTest::newRow("bonus and panier")
            << bonusAndPanier() << 30000.0 << IrgScheme::Original << IrgRegime::Ordinary << bonusBases
            << QStringList {"38000.00", "3150.00", "34850.00", "35000.00", "2049.30", "32800.70"};
        QTest::newRow("bonus and panier, law of 2022")
            << bonusAndPanier() << 30000.0 << IrgScheme::FinanceLaw2022 << IrgRegime::Ordinary << bonusBases
            << QStringList {"38000.00", "3150.00", "34850.00", "35000.00", "2014.36", "32835.64"};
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

        const WorkerPay pay = workerPay(templateElements, base, scheme, regime);
        QStringList baseTexts;
        for (const ElementSalaire &element : pay.elements)
            baseTexts.append(element.base);
        QCOMPARE(baseTexts, bases);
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
};

QTEST_GUILESS_MAIN(PayRunTest)
#include "pay_run_test.moc"
