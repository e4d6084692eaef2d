#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/title_bar.h"
#include "components/transient_message.h"
#include "components/worker_cascade.h"
#include "data/salary_archive.h"
#include "documents/payslip_document.h"
#include "payroll/elements_codec.h"
#include "payroll/money.h"
#include "payroll/pay_calculation.h"
#include "screens/fiche_paie_screen.h"
#include "screens/pay_table.h"
#include "support/accessibility.h"
#include "support/choose_entry.h"
#include "support/fake_services.h"
#include "support/pdf_text.h"
#include "support/shown_screen.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString baseSalary = QStringLiteral("Base: Salaire de base");
const QString cnasName = QStringLiteral("Sec. sociale (CNAS)");

// "inf", "-inf", "nan", as formatting an infinite or not-a-number amount would write them.
const QRegularExpression nonFinite(QStringLiteral("\\b(inf|nan)\\b"), QRegularExpression::CaseInsensitiveOption);

} // namespace

class FichePaieScreenTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    FakeServices m_fakes;
    std::unique_ptr<FichePaieScreen> m_screen;

    qint64 insert(const QString &sql, const QVariantList &values)
    {
        return m_db.query(sql + QStringLiteral(" RETURNING id"), values).first()["id"].toLongLong();
    }
    void settle() { m_db.settle(); }

    void open()
    {
        showScreen(m_screen, QSize(1000, 900));
        QTRY_COMPARE(m_screen->cascade()->entrepriseChoice()->count(), 2);
    }

    void choose(const QString &entreprise, const QString &branch, const QString &worker)
    {
        WorkerCascade *cascade = m_screen->cascade();
        QVERIFY(chooseEntry(cascade->entrepriseChoice(), entreprise));
        if (!branch.isEmpty()) {
            QTRY_VERIFY(cascade->branchChoice()->isVisible());
            QVERIFY(chooseEntry(cascade->branchChoice(), branch));
        }
        QTRY_VERIFY(chooseEntry(cascade->workerChoice(), worker));
    }

    // The control of the screen that assistive technology announces under that name.
    template <typename Control> Control *named(const QString &name)
    {
        for (Control *control : m_screen->findChildren<Control *>()) {
            if (control->accessibleName() == name && control->isVisible())
                return control;
        }
        qWarning() << "no control named" << name;
        return nullptr;
    }
    QStringList namesOf(const QString &prefix)
    {
        QList<QLineEdit *> edits = m_screen->findChildren<QLineEdit *>();
        std::sort(edits.begin(), edits.end(), [](QLineEdit *a, QLineEdit *b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        QStringList names;
        for (QLineEdit *edit : edits) {
            if (edit->accessibleName().startsWith(prefix))
                names.append(edit->accessibleName().mid(prefix.size()));
        }
        return names;
    }
    void retype(const QString &field, const QString &text)
    {
        QLineEdit *edit = named<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void click(const QString &name)
    {
        QTest::mouseClick(named<QAbstractButton>(name), Qt::LeftButton);
        // Rows made by the click show, and rows it replaced go, on the next turn of the loop.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString shown(const QString &objectName) { return m_screen->findChild<QLabel *>(objectName)->text(); }
    int labelsShowing(const QString &text)
    {
        int count = 0;
        for (QLabel *label : m_screen->findChildren<QLabel *>())
            count += label->isVisible() && label->text() == text;
        return count;
    }
    const PayslipContent &documentContent()
    {
        return static_cast<const PayslipDocument &>(*m_fakes.printPreview->requests.last().document).content();
    }
    QString netField() { return m_screen->netField()->text(); }
    QPushButton *pdfButton() { return m_screen->findChild<QPushButton *>(QStringLiteral("generatePdf")); }

    // Types 30000 as the base salary and fills the CNAS base.
    void enterWorkedExample()
    {
        retype(baseSalary, QStringLiteral("30000"));
        click(QStringLiteral("حساب CNAS"));
    }

    QList<RowMap> archives() { return m_db.query(QStringLiteral("SELECT * FROM salary_archives ORDER BY id")); }
    // Issues the payslip and waits for its archive row and its document.
    void issue(int expectedRows)
    {
        const qsizetype previews = m_fakes.printPreview->requests.size();
        QTest::mouseClick(pdfButton(), Qt::LeftButton);
        QTRY_COMPARE(archives().size(), expectedRows);
        QTRY_COMPARE(m_fakes.printPreview->requests.size(), previews + 1);
    }
    QString documentText()
    {
        return pdfPageTexts(m_fakes.printPreview->requests.last().document->pdfBytes()).join('\n').simplified();
    }

    qint64 m_atlas = 0;
    qint64 m_amine = 0;
    qint64 m_karim = 0;

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        m_fakes = FakeServices::install();
    }

    void init()
    {
        m_db.clear();
        m_fakes.printPreview->requests.clear();
        const qint64 alone = insert(QStringLiteral("INSERT INTO entreprises (name) VALUES (?)"), {"Sans branches"});
        m_atlas = insert(QStringLiteral("INSERT INTO entreprises (name, activity, adherent_number) VALUES (?, ?, ?)"),
                         {"Sarl Atlas", "Commerce", "A-778"});
        const qint64 oran
            = insert(QStringLiteral("INSERT INTO branches (name, entreprise_id) VALUES (?, ?)"), {"Oran", m_atlas});
        m_amine = insert(QStringLiteral("INSERT INTO employees (name, position, ccp_account, nss, entreprise_id, "
                                        "branch_id) VALUES (?, ?, ?, ?, ?, ?)"),
                         {"Amine Belkacem", "Comptable", "0012345 67", "123456789012", m_atlas, oran});
        m_karim = insert(QStringLiteral("INSERT INTO employees (name, entreprise_id) VALUES (?, ?)"), {"Karim", alone});
        open();
    }

    void cleanup() { m_screen.reset(); }

    void opensWithTheDefaultElements()
    {
        QCOMPARE(m_screen->titleBar()->titleLabel()->text(),
                 QStringLiteral("🔹 إنشاء و طباعة كشف الراتب / Générer et imprimer la fiche de paie"));
        WorkerCascade *cascade = m_screen->cascade();
        QCOMPARE(cascade->entrepriseChoice()->placeholderText(), QStringLiteral(" اختر شركة"));
        QCOMPARE(cascade->branchChoice()->placeholderText(), QStringLiteral(" اختر فرع"));
        QCOMPARE(cascade->workerChoice()->placeholderText(), QStringLiteral("اختر موظف"));
        QVERIFY(!m_screen->findChild<QLabel *>(QStringLiteral("entrepriseLine"))->isVisible());

        QCOMPARE(namesOf(QStringLiteral("Base: ")), (QStringList {"Salaire de base", cnasName}));
        QCOMPARE(named<QLineEdit>(baseSalary)->text(), QStringLiteral("0.00"));
        QCOMPARE(named<QLineEdit>(QStringLiteral("Élément 1"))->text(), QStringLiteral("Salaire de base"));
        QCOMPARE(named<QLineEdit>(QStringLiteral("Élément 2"))->text(), cnasName);
        QCOMPARE(named<QLineEdit>(QStringLiteral("Taux: ") + cnasName)->text(), QStringLiteral("9%"));
        QVERIFY(named<QLineEdit>(QStringLiteral("Base: ") + cnasName)->isReadOnly());
        QCOMPARE(named<QToolButton>(QStringLiteral("حساب CNAS"))->toolTip(), QStringLiteral("حساب CNAS"));
        QCOMPARE(namesOf(QStringLiteral("Taux: ")), QStringList {cnasName}); // the base salary has "-"
        QCOMPARE(shown(QStringLiteral("totalGains")), QStringLiteral("0.00"));
        QCOMPARE(shown(QStringLiteral("salaryAmount")), QStringLiteral("0.00 DA"));
        QCOMPARE(shown(QStringLiteral("irgAmount")), QStringLiteral("0.00 DA"));
        QCOMPARE(m_screen->netField()->label(), QStringLiteral("Salaire Net (avant IRG)"));
        QVERIFY(m_screen->netField()->lineEdit()->isReadOnly());
        QVERIFY(!pdfButton()->isVisible());
        QTRY_COMPARE(m_screen->irgSchemeLine()->text(), QStringLiteral("IRG: الحساب الأصلي")); // the default
        QVERIFY(m_screen->irgSchemeLine()->isVisible());
        QVERIFY(m_screen->irgSchemeLine()->y() > m_screen->netField()->y());
        QCOMPARE(unnamedControls(m_screen.get()), QStringList());
    }

    void choicesShowTheSelectionAndKeepTheTable()
    {
        choose(QStringLiteral("Sarl Atlas"), QStringLiteral("Oran"), QStringLiteral("Amine Belkacem"));
        QCOMPARE(shown(QStringLiteral("entrepriseLine")), QStringLiteral("الشركة: Sarl Atlas"));
        QCOMPARE(shown(QStringLiteral("branchLine")), QStringLiteral("الفرع: Oran"));
        QCOMPARE(shown(QStringLiteral("workerLine")), QStringLiteral("الموظف: Amine Belkacem"));

        retype(baseSalary, QStringLiteral("1500,50"));
        QCOMPARE(shown(QStringLiteral("totalGains")), QStringLiteral("1500.50"));
        QVERIFY(chooseEntry(m_screen->cascade()->entrepriseChoice(), QStringLiteral("Sans branches")));
        QTRY_VERIFY(!m_screen->findChild<QLabel *>(QStringLiteral("branchLine"))->isVisible());
        QVERIFY(!m_screen->findChild<QLabel *>(QStringLiteral("workerLine"))->isVisible());
        QCOMPARE(named<QLineEdit>(baseSalary)->text(), QStringLiteral("1500,50"));
        QCOMPARE(shown(QStringLiteral("totalGains")), QStringLiteral("1500.50"));
    }

    // Base salary 30000, CNAS base filled, "Calculer", then the PDF button: the screen, the archive row
    // and the paper.
    void workedExampleFromTheScreenToThePaper()
    {
        choose(QStringLiteral("Sarl Atlas"), QStringLiteral("Oran"), QStringLiteral("Amine Belkacem"));
        enterWorkedExample();
        QCOMPARE(named<QLineEdit>(QStringLiteral("Base: ") + cnasName)->text(), QStringLiteral("30000.00"));
        QCOMPARE(labelsShowing(QStringLiteral("2700.00")), 2); // the CNAS row's deduction and the total
        QCOMPARE(shown(QStringLiteral("totalGains")), QStringLiteral("30000.00"));
        QCOMPARE(shown(QStringLiteral("totalDeductions")), QStringLiteral("2700.00"));
        QCOMPARE(shown(QStringLiteral("salaryAmount")), QStringLiteral("27300.00 DA"));
        QCOMPARE(netField(), QStringLiteral("27300.00"));

        click(QStringLiteral("Calculer"));
        const QString calculated = QStringLiteral("Salaire Net: 26292.60 DA | IRG: 1007.40 DA");
        QCOMPARE(netField(), calculated);
        QCOMPARE(shown(QStringLiteral("irgAmount")), QStringLiteral("1007.40 DA"));
        QVERIFY(pdfButton()->isVisible());

        const QDateTime before = QDateTime::currentDateTime();
        issue(1);
        const RowMap row = archives().first();
        QCOMPARE(row["employee_id"].toLongLong(), m_amine);
        QCOMPARE(row["entreprise_id"].toLongLong(), m_atlas);
        QVERIFY(!row["branch_id"].isNull());
        QCOMPARE(row["salary"].toDouble(), 27300.0);
        QCOMPARE(row["irg"].toDouble(), 1007.4);
        QCOMPARE(row["cnas"].toDouble(), 30000.0);
        QCOMPARE(row["net_salary"].toDouble(), 27300 - 1007.4);
        QCOMPARE(row["month"].toString(), before.toString(QStringLiteral("yyyy-MM")));
        QCOMPARE(row["elements"].toString(),
                 QStringLiteral("[{\"name\":\"Salaire de base\",\"base\":\"30000\",\"taux\":\"\",\"isCnas\":false,"
                                "\"isSalaireBase\":true},{\"name\":\"Sec. sociale (CNAS)\",\"base\":\"30000.00\","
                                "\"taux\":\"9%\",\"isCnas\":true,\"isSalaireBase\":false}]"));
        const std::optional<QDateTime> created = readArchiveTime(row["created_at"].toString());
        QVERIFY2(created && qAbs(before.msecsTo(*created)) < 5000, qPrintable(row["created_at"].toString()));

        const FakePrintPreview::Request &request = m_fakes.printPreview->requests.last();
        QCOMPARE(request.jobName, QStringLiteral("Document"));
        QCOMPARE(request.suggestedFileName,
                 QStringLiteral("fiche_paie_Amine Belkacem_%1.pdf").arg(before.toString(QStringLiteral("yyyy-MM"))));
        QCOMPARE(request.document->pageLayout().pageSize().id(), QPageSize::A4);
        const QString monthTitle
            = QLocale(QLocale::French, QLocale::France).toString(before.date(), QStringLiteral("MMMM yyyy"));
        const QString text = documentText();
        for (const QString &expected :
             {QStringLiteral("Fiche de paie - ") + monthTitle, QStringLiteral("Fonction: Comptable"),
              QStringLiteral("Affectation: Oran"), QStringLiteral("N compte: 0012345 67"),
              QStringLiteral("Nom: Amine Belkacem"), QStringLiteral("N ss: 123456789012"),
              QStringLiteral("Date: ") + before.toString(QStringLiteral("dd/MM/yyyy")),
              QStringLiteral("Activité: Commerce"), QStringLiteral("Société: Sarl Atlas"),
              QStringLiteral("Branche: Oran"), QStringLiteral("N° Adhérent: A-778"),
              QStringLiteral("Salaire de base 30000.00 - 30000.00"),
              QStringLiteral("Sec. sociale (CNAS) 30000.00 9% 2700.00"), QStringLiteral("IRG 1007.40"),
              QStringLiteral("TOTAL 30000.00 2700.00"), QStringLiteral("Net à payer: 26292.60 DA")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
        QCOMPARE(netField(), calculated);

        issue(2); // a second press archives a second row
        const QList<RowMap> rows = archives();
        for (const char *column :
             {"employee_id", "entreprise_id", "branch_id", "salary", "irg", "cnas", "net_salary", "month", "elements"})
            QCOMPARE(rows[1][column], rows[0][column]);
    }

    // The CNAS base is worked out afresh by "Calculer", whether or not the refresh was pressed: the
    // deduction is on the screen, on the paper and in the archive row alike.
    void cnasRefreshNeverPressed()
    {
        choose(QStringLiteral("Sans branches"), QString(), QStringLiteral("Karim"));
        retype(baseSalary, QStringLiteral("30000"));
        click(QStringLiteral("Calculer"));
        QCOMPARE(named<QLineEdit>(QStringLiteral("Base: ") + cnasName)->text(), QStringLiteral("30000.00"));
        QCOMPARE(shown(QStringLiteral("totalDeductions")), QStringLiteral("2700.00"));
        QCOMPARE(netField(), QStringLiteral("Salaire Net: 26292.60 DA | IRG: 1007.40 DA"));
        issue(1);
        const RowMap row = archives().first();
        QCOMPARE(row["employee_id"].toLongLong(), m_karim);
        QVERIFY(row["branch_id"].isNull());
        QCOMPARE(row["salary"].toDouble(), 27300.0);
        QCOMPARE(row["cnas"].toDouble(), 30000.0);
        QCOMPARE(row["irg"].toDouble(), 1007.4);
        const QString text = documentText();
        QVERIFY2(text.contains(QStringLiteral("Sec. sociale (CNAS) 30000.00 9% 2700.00 IRG 1007.40")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Net à payer: 26292.60 DA")), qPrintable(text));
        // A worker without a branch: nothing after the branch's labels; no NSS recorded: its blank.
        QCOMPARE(documentContent().branchName, QString());
        QCOMPARE(documentContent().name, QStringLiteral("Karim"));
        QVERIFY2(text.contains(QStringLiteral("Nom: Karim")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("N ss: __________")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Société: Sans branches")), qPrintable(text));
    }

    void addedElementsLandByTheCnasBase()
    {
        retype(baseSalary, QStringLiteral("30000"));
        click(QStringLiteral("Ajouter un élément"));
        QCOMPARE(namesOf(QStringLiteral("Base: ")), (QStringList {"Salaire de base", "Nouvel élément", cnasName}));
        retype(QStringLiteral("Élément 2"), QStringLiteral("Prime"));
        QVERIFY(named<QLineEdit>(QStringLiteral("Base: Prime")));
        retype(QStringLiteral("Base: Prime"), QStringLiteral("2000"));
        click(QStringLiteral("حساب CNAS"));
        QCOMPARE(named<QLineEdit>(QStringLiteral("Base: ") + cnasName)->text(), QStringLiteral("32000.00"));

        click(QStringLiteral("Ajouter un élément"));
        retype(QStringLiteral("Élément 4"), QStringLiteral("Panier"));
        click(QStringLiteral("Ajouter un élément"));
        QCOMPARE(namesOf(QStringLiteral("Base: ")),
                 (QStringList {"Salaire de base", "Prime", cnasName, "Nouvel élément", "Panier"}));
        retype(QStringLiteral("Base: Panier"), QStringLiteral("1000"));
        retype(QStringLiteral("Taux: Panier"), QStringLiteral("50%"));
        QCOMPARE(shown(QStringLiteral("totalGains")), QStringLiteral("32500.00"));
        QCOMPARE(shown(QStringLiteral("totalDeductions")), QStringLiteral("2880.00"));

        // The delete button still runs code of its own after its clicked() signal: the row it
        // removes must not take the button away before that.
        const QPointer<QAbstractButton> pressed = named<QAbstractButton>(QStringLiteral("حذف Nouvel élément"));
        QTest::mouseClick(pressed, Qt::LeftButton);
        QVERIFY(pressed);
        QTRY_VERIFY(!pressed);
        QCOMPARE(namesOf(QStringLiteral("Base: ")), (QStringList {"Salaire de base", "Prime", cnasName, "Panier"}));
        QStringList deleteButtons; // ordinary elements only
        for (QToolButton *button : m_screen->findChildren<QToolButton *>()) {
            if (button->accessibleName().startsWith(QStringLiteral("حذف ")))
                deleteButtons.append(button->accessibleName());
        }
        deleteButtons.sort();
        QCOMPARE(deleteButtons, (QStringList {QStringLiteral("حذف Panier"), QStringLiteral("حذف Prime")}));
        QCOMPARE(unnamedControls(m_screen.get()), QStringList());

        choose(QStringLiteral("Sans branches"), QString(), QStringLiteral("Karim"));
        click(QStringLiteral("Calculer"));
        issue(1);
        QCOMPARE(archives().first()["cnas"].toDouble(), 32000.0); // the element below the CNAS row is left out
        QVERIFY2(documentText().contains(QStringLiteral("Panier 1000.00 50% 500.00 IRG")), qPrintable(documentText()));
    }

    // Edits after "Calculer" are taken into the CNAS deduction and the income tax when the payslip is
    // issued: the screen, the archive row and the paper show the same figures.
    void editAfterCalculerIsTaxedAtTheIssue()
    {
        choose(QStringLiteral("Sarl Atlas"), QStringLiteral("Oran"), QStringLiteral("Amine Belkacem"));
        enterWorkedExample();
        click(QStringLiteral("Calculer"));
        retype(baseSalary, QStringLiteral("40000"));
        QCOMPARE(netField(), QStringLiteral("37300.00"));
        QCOMPARE(shown(QStringLiteral("irgAmount")), QStringLiteral("1007.40 DA"));
        QVERIFY(pdfButton()->isVisible());

        issue(1);
        const RowMap row = archives().first();
        QCOMPARE(row["salary"].toDouble(), 36400.0);
        QCOMPARE(row["irg"].toDouble(), 2272.0);
        QCOMPARE(row["net_salary"].toDouble(), 34128.0);
        QCOMPARE(row["cnas"].toDouble(), 40000.0);
        QCOMPARE(named<QLineEdit>(QStringLiteral("Base: ") + cnasName)->text(), QStringLiteral("40000.00"));
        QCOMPARE(shown(QStringLiteral("totalDeductions")), QStringLiteral("3600.00"));
        QCOMPARE(shown(QStringLiteral("irgAmount")), QStringLiteral("2272.00 DA"));
        QCOMPARE(netField(), QStringLiteral("Salaire Net: 34128.00 DA | IRG: 2272.00 DA"));
        const QString text = documentText();
        QVERIFY2(text.contains(QStringLiteral("Sec. sociale (CNAS) 40000.00 9% 3600.00 IRG 2272.00")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Net à payer: 34128.00 DA")), qPrintable(text));
    }

    // The net before IRG taxed by the scheme of the settings and the worker's regime, on the screen,
    // in the archive row and on the paper. The CNAS rate is set to 0% so that the base salary is the
    // net before IRG.
    void incomeTaxFollowsTheSettingAndTheRegime_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("special");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("irg");
        QTest::addColumn<QString>("line");

        const QString law = QStringLiteral("finance_law_2022");
        const QString lawLine = QStringLiteral("IRG: قانون المالية 2022");
        QTest::newRow("law, 27300") << law << false << "27300" << "0.00" << lawLine;
        QTest::newRow("law, 32000") << law << false << "32000" << "957.85" << lawLine;
        QTest::newRow("law, 32000, special") << law << true << "32000" << "543.92" << lawLine;
        QTest::newRow("law, 40000") << law << false << "40000" << "3100.00" << lawLine;
        QTest::newRow("law, 40000, special") << law << true << "40000" << "2745.42" << lawLine;
        QTest::newRow("law, 100000, special") << law << true << "100000" << "19900.00" << lawLine;
        QTest::newRow("original, 32000, special")
            << QStringLiteral("original") << true << "32000" << "1656.00" << QStringLiteral("IRG: الحساب الأصلي");
    }

    void incomeTaxFollowsTheSettingAndTheRegime()
    {
        QFETCH(QString, scheme);
        QFETCH(bool, special);
        QFETCH(QString, net);
        QFETCH(QString, irg);
        QFETCH(QString, line);
        m_db.query(QStringLiteral("INSERT INTO settings (key, value) VALUES ('irg_scheme', ?)"), {scheme});
        m_db.query(QStringLiteral("UPDATE employees SET irg_regime = ? WHERE id = ?"),
                   {special ? QVariant(QStringLiteral("special")) : QVariant(), m_karim});
        m_screen.reset();
        open();
        QTRY_COMPARE(m_screen->irgSchemeLine()->text(), line);

        choose(QStringLiteral("Sans branches"), QString(), QStringLiteral("Karim"));
        retype(QStringLiteral("Taux: ") + cnasName, QStringLiteral("0%"));
        retype(baseSalary, net);
        click(QStringLiteral("Calculer"));
        const double netPay = readNumber(net) - readNumber(irg);
        QCOMPARE(netField(), QStringLiteral("Salaire Net: %1 DA | IRG: %2 DA").arg(formatAmount(netPay), irg));
        QCOMPARE(shown(QStringLiteral("irgAmount")), irg + QStringLiteral(" DA"));

        issue(1);
        const RowMap row = archives().first();
        QCOMPARE(formatAmount(row["irg"].toDouble()), irg);
        QCOMPARE(formatAmount(row["net_salary"].toDouble()), formatAmount(netPay));
        const QString text = documentText();
        QVERIFY2(text.contains(QStringLiteral("IRG ") + irg), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Net à payer: %1 DA").arg(formatAmount(netPay))), qPrintable(text));
    }

    void typedBaseSalaryShowsFiniteAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("gains");
        QTest::addColumn<QString>("deductions");
        QTest::addColumn<QString>("netPay");

        QTest::newRow("1e308") << QStringLiteral("1e308") << "0.00"
                               << "0.00"
                               << "0.00";
        QTest::newRow("-0") << QStringLiteral("-0") << "0.00"
                            << "0.00"
                            << "0.00";
        QTest::newRow("NaN") << QStringLiteral("NaN") << "0.00"
                             << "0.00"
                             << "0.00";
        QTest::newRow("comma with blanks around") << QStringLiteral("  12,5 ") << "12.50"
                                                  << "1.13"
                                                  << "11.37";
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٢٣٤") << "1234.00"
                                             << "111.06"
                                             << "1122.94";
        QTest::newRow("Eastern Arabic-Indic digits") << QStringLiteral("۱۲۳۴") << "1234.00"
                                                     << "111.06"
                                                     << "1122.94";
    }

    // The base salary as typed, the CNAS base filled, "Calculer", then the payslip issued: the screen
    // and the paper show amounts, never "inf" or "nan", and the archive keeps the text as typed.
    void typedBaseSalaryShowsFiniteAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, gains);
        QFETCH(QString, deductions);
        QFETCH(QString, netPay);

        choose(QStringLiteral("Sans branches"), QString(), QStringLiteral("Karim"));
        QLineEdit *base = named<QLineEdit>(baseSalary);
        base->selectAll();
        QTest::keyClick(base, Qt::Key_Delete);
        typeText(base, typed);
        click(QStringLiteral("حساب CNAS"));
        click(QStringLiteral("Calculer"));

        QCOMPARE(base->text(), typed);
        QCOMPARE(shown(QStringLiteral("totalGains")), gains);
        QCOMPARE(shown(QStringLiteral("totalDeductions")), deductions);
        QCOMPARE(netField(), QStringLiteral("Salaire Net: %1 DA | IRG: 0.00 DA").arg(netPay));
        for (const QLabel *label : m_screen->findChildren<QLabel *>())
            QVERIFY2(!nonFinite.match(label->text()).hasMatch(), qPrintable(label->text()));

        issue(1);
        const RowMap row = archives().first();
        QCOMPARE(decodeElements(row["elements"].toString()).value().first().base, typed);
        QCOMPARE(formatAmount(row["salary"].toDouble()), netPay); // no income tax at these amounts
        const QString text = documentText();
        QVERIFY2(text.contains(QStringLiteral("Net à payer: %1 DA").arg(netPay)), qPrintable(text));
        QVERIFY2(!nonFinite.match(text).hasMatch(), qPrintable(text));
    }

    void noWorkerNoIssue()
    {
        click(QStringLiteral("Calculer"));
        QVERIFY(pdfButton()->isVisible());
        QTest::mouseClick(pdfButton(), Qt::LeftButton);
        settle();
        QCOMPARE(archives().size(), 0);
        QCOMPARE(m_fakes.printPreview->requests.size(), 0);
    }

    // The user is told, and finds the payslip as it was to issue it again.
    void failedArchiveBuildsNoDocument()
    {
        choose(QStringLiteral("Sans branches"), QString(), QStringLiteral("Karim"));
        enterWorkedExample();
        click(QStringLiteral("Calculer"));
        const QString net = netField();
        m_db.query(QStringLiteral("ALTER TABLE salary_archives RENAME TO salary_archives_away"));
        QTest::mouseClick(pdfButton(), Qt::LeftButton);
        QTRY_VERIFY(TransientMessage::current(m_screen.get()));
        m_db.query(QStringLiteral("ALTER TABLE salary_archives_away RENAME TO salary_archives"));
        QCOMPARE(TransientMessage::current(m_screen.get())->text(),
                 QStringLiteral("❌ تعذّر إصدار كشف الراتب: no such table: salary_archives"));
        QCOMPARE(m_fakes.printPreview->requests.size(), 0);
        QCOMPARE(archives().size(), 0);
        QCOMPARE(m_screen->cascade()->selectedWorker()->value("name").toString(), QStringLiteral("Karim"));
        QCOMPARE(netField(), net);
        QVERIFY(pdfButton()->isVisible());
    }
};

QTEST_MAIN(FichePaieScreenTest)
#include "fiche_paie_screen_test.moc"
