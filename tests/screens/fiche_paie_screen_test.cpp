/*
 * Drives the payslip screen end to end through its accessible controls, each test starting from a
 * database that init() clears and refills with two companies, one branch, two workers and two
 * minimum wages, and with a shown screen. The private helpers find controls by accessible name,
 * type and click as a user would, and read back labels, the rows in salary_archives and the last
 * document sent to the fake print preview. The tests follow amounts from typing, through the CNAS
 * refresh button and "Calculer", to the archive row and the text pulled from the PDF. They cover
 * income-tax schemes, seniority (IEP) rows, standing elements, the minimum-wage flag, advances and
 * failed issues. A test that inserts more rows resets the screen and opens it again, so the new
 * screen reads them.
 */
#include "components/accessibility.h"
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/title_bar.h"
#include "components/transient_message.h"
#include "components/worker_cascade.h"
#include "data/db_helper.h"
#include "data/salary_archive.h"
#include "data/worker_pay_rows.h"
#include "documents/payslip_document.h"
#include "payroll/elements_codec.h"
#include "payroll/money.h"
#include "payroll/pay_calculation.h"
#include "payroll/pay_run.h"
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

// Accessible name of the base salary's base field. "Base: " followed by an element name is how
// named() and namesOf() reach the base column of any row.
const QString baseSalary = QStringLiteral("Base: Salaire de base");
// Element name of the CNAS deduction row, also used inside the accessible names of its base and
// rate fields.
const QString cnasName = QStringLiteral("Sec. sociale (CNAS)");
// The minimum-wage flag text expected while 24000 is the wage in force on the first day of this
// month.
const QString snmgFlag24000 = QStringLiteral("⚠️ أقل من الأجر الوطني الأدنى المضمون (24000 دج)");

using Names = QStringList;
using Standing = QList<StandingElement>;

// Pairs an element (name, base, rate) with whether it counts inside the CNAS base. The rate
// defaults to empty, and every standing element here leaves it so.
StandingElement standing(const QString &name, const QString &base, bool insideCnas, const QString &taux = {})
{
    return {{name, base, taux}, insideCnas};
}

// Samir's standing elements: two inside the CNAS base, one outside it.
const Standing samirsElements {standing(QStringLiteral("Prime de rendement"), QStringLiteral("5000"), true),
                               standing(QStringLiteral("Panier"), QStringLiteral("2000"), false),
                               standing(QStringLiteral("Transport"), QStringLiteral("1500"), true)};

// Six whole years of service at the end of this month, whatever day the tests run.
QString hiredSixYearsAgo()
{
    // Subtracting six whole years keeps the day and month, so six anniversaries fall on or before
    // this month's end. With the four prior years used below, that makes ten years of service.
    return QDate::currentDate().addYears(-6).toString(Qt::ISODate);
}

// "inf", "-inf", "nan", as formatting an infinite or not-a-number amount would write them.
const QRegularExpression nonFinite(QStringLiteral("\\b(inf|nan)\\b"), QRegularExpression::CaseInsensitiveOption);

} // namespace

// Each slot runs against one test database and one set of fakes. The screen is owned through
// m_screen, and it is reset whenever a test needs it rebuilt from new data.
class FichePaieScreenTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Filled by initTestCase. Its printPreview keeps every document request, which issue(),
    // documentContent() and documentText() read, and init() empties that list.
    FakeServices m_fakes;
    // Resetting this destroys the screen, so the next open() shows one that reads the database
    // afresh.
    std::unique_ptr<FichePaieScreen> m_screen;

    // Appends RETURNING id to the INSERT and returns the id of the first returned row. Any
    // statement passed here must be an INSERT that returns the new row.
    qint64 insert(const QString &sql, const QVariantList &values)
    {
        return m_db.query(sql + QStringLiteral(" RETURNING id"), values).first()["id"].toLongLong();
    }
    // Used where a test must check something that never changes visibly, such as no archive row
    // being written, so there is nothing for QTRY to poll.
    void settle() { m_db.settle(); }

    // Shows the screen at 1000×900 and waits until the company combo has loaded the expected
    // count: 2 after init(), 3 once a test has added a company.
    void open(int entreprises = 2)
    {
        showScreen(m_screen, QSize(1000, 900));
        QTRY_COMPARE(m_screen->cascade()->entrepriseChoice()->count(), entreprises);
    }

    // A company with its seniority rule, and a worker of it with the worker's standing elements.
    qint64 insertEntreprise(const QString &name, std::optional<double> iepRate, std::optional<double> iepCap)
    {
        // Goes through DBHelper, so the company and its seniority rule are stored as the
        // application stores them. An empty optional means the company has no rate or no cap,
        // which the "company without a rate" case relies on.
        const qint64 id = await(DBHelper().insertEntreprise({{"name", name}}));
        await(DBHelper().updateEntrepriseIep(id, iepRate, iepCap));
        return id;
    }
    qint64 insertWorker(qint64 entreprise, RowMap row, const Standing &elements)
    {
        // Overrides any entreprise_id in the row with the given company. The standing elements are
        // turned into stored rows by worker_pay_rows::rowsOf.
        row.insert(QStringLiteral("entreprise_id"), entreprise);
        return await(DBHelper().insertEmployee(row, worker_pay_rows::rowsOf(elements)));
    }
    // "Sarl Nour", 1.5 % a year up to 20 %, and its workers: Samir (40000, six years of service and
    // four before, three standing elements) and Lina (35000, no hire date, two years before, one
    // standing element). The screen is opened again to list the company.
    void openWithNour()
    {
        // A rate of 1.5 a year, capped at 20. The worker below has ten years in all, so 1.5 × 10 =
        // 15%, under the cap.
        const qint64 nour = insertEntreprise(QStringLiteral("Sarl Nour"), 1.5, 20);
        insertWorker(nour,
                     {{"name", "Samir"}, {"matricule", "M-017"}, {"salary", "40000"}, {"hire_date", hiredSixYearsAgo()},
                      {"prior_years", 4}},
                     samirsElements);
        // No hire date, so only the two prior years count: 1.5 × 2 = 3%.
        // anotherWorkerReplacesTheWorkerRows checks this rate.
        insertWorker(nour, {{"name", "Lina"}, {"salary", "35000"}, {"prior_years", 2}},
                     {standing(QStringLiteral("Indemnité de nuisance"), QStringLiteral("3000"), true)});
        // The screen is rebuilt so the new company is listed. open(3) waits for it beside the two
        // companies from init().
        m_screen.reset();
        open(3);
    }
    // Text of the visible line edit announced under that name.
    QString text(const QString &field) { return named<QLineEdit>(field)->text(); }

    // Chooses in cascade order. An empty branch skips the branch step, for companies without
    // branches, whose branch combo stays hidden.
    void choose(const QString &entreprise, const QString &branch, const QString &worker)
    {
        WorkerCascade *cascade = m_screen->cascade();
        QVERIFY(chooseEntry(cascade->entrepriseChoice(), entreprise));
        if (!branch.isEmpty()) {
            // The branch combo appears only once the company's branches have loaded, so the test
            // polls before choosing from it.
            QTRY_VERIFY(cascade->branchChoice()->isVisible());
            QVERIFY(chooseEntry(cascade->branchChoice(), branch));
        }
        // Workers are listed only after the company or branch choice has been answered, so
        // chooseEntry itself is retried until the worker is there.
        QTRY_VERIFY(chooseEntry(cascade->workerChoice(), worker));
    }

    // The control of the screen that assistive technology announces under that name.
    template <typename Control> Control *named(const QString &name)
    {
        // Returns the first visible match, so hidden controls that share a name, such as rows
        // being removed, are passed over.
        for (Control *control : m_screen->findChildren<Control *>()) {
            if (control->accessibleName() == name && control->isVisible())
                return control;
        }
        // Warns and returns null instead of failing the test. Callers such as QVERIFY(named(...))
        // use this as a check that the control exists.
        qWarning() << "no control named" << name;
        return nullptr;
    }
    // Accessible names of visible line edits that begin with prefix, with the prefix removed. They
    // are ordered from top to bottom on the screen, so the list follows the row order the user
    // sees.
    QStringList namesOf(const QString &prefix)
    {
        QList<QLineEdit *> edits = m_screen->findChildren<QLineEdit *>();
        // Sorting by global y makes the order independent of the order in which the widgets were
        // created or reparented.
        std::sort(edits.begin(), edits.end(), [](QLineEdit *a, QLineEdit *b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        QStringList names;
        for (QLineEdit *edit : edits) {
            if (edit->isVisible() && edit->accessibleName().startsWith(prefix))
                names.append(edit->accessibleName().mid(prefix.size()));
        }
        return names;
    }
    // Clears the field with select-all and Delete, then types key by key, so the screen reacts to
    // each keystroke as it would to a user's typing.
    void retype(const QString &field, const QString &text)
    {
        QLineEdit *edit = named<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void click(const QString &name)
    {
        // Clicks the first visible button announced under that name.
        QTest::mouseClick(named<QAbstractButton>(name), Qt::LeftButton);
        // Rows made by the click show, and rows it replaced go, on the next turn of the loop.
        QCoreApplication::processEvents();
        // Posting DeferredDelete explicitly is needed because processEvents() alone does not
        // delete the objects scheduled with deleteLater().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Text of the label with that object name, whether it is visible or not.
    QString shown(const QString &objectName) { return m_screen->findChild<QLabel *>(objectName)->text(); }
    // Counts visible labels whose text is exactly text. This lets the tests check an amount
    // without knowing which label shows it.
    int labelsShowing(const QString &text)
    {
        int count = 0;
        for (QLabel *label : m_screen->findChildren<QLabel *>())
            count += label->isVisible() && label->text() == text;
        return count;
    }
    const PayslipContent &documentContent()
    {
        // Needs at least one recorded request whose document is a PayslipDocument, since the cast
        // relies on that.
        return static_cast<const PayslipDocument &>(*m_fakes.printPreview->requests.last().document).content();
    }
    // Before Calculer this holds the net before IRG alone. After it, the field holds the combined
    // "Salaire Net … | IRG …" line.
    QString netField() { return m_screen->netField()->text(); }
    // Looked up by object name rather than accessible name, because the button is also checked
    // while hidden, and named() skips hidden controls.
    QPushButton *pdfButton() { return m_screen->findChild<QPushButton *>(QStringLiteral("generatePdf")); }

    // Types 30000 as the base salary and fills the CNAS base.
    void enterWorkedExample()
    {
        // With CNAS at 9%, 30000 × 9% = 2700 is deducted, leaving 27300 before IRG.
        retype(baseSalary, QStringLiteral("30000"));
        // The refresh button fills the read-only CNAS base from the rows counted in it, here
        // 30000.
        click(QStringLiteral("حساب CNAS"));
    }

    // Archive rows in insertion order, so first() is the earliest payslip issued in the test.
    QList<RowMap> archives() { return m_db.query(QStringLiteral("SELECT * FROM salary_archives ORDER BY id")); }
    // Issues the payslip and waits for its archive row and its document.
    void issue(int expectedRows)
    {
        // Counted before the click, so the wait is for exactly one new preview request caused by
        // this press.
        const qsizetype previews = m_fakes.printPreview->requests.size();
        QTest::mouseClick(pdfButton(), Qt::LeftButton);
        // The row count is a total, so expectedRows includes payslips issued earlier in the same
        // test. The archive row and the document must both appear.
        QTRY_COMPARE(archives().size(), expectedRows);
        QTRY_COMPARE(m_fakes.printPreview->requests.size(), previews + 1);
    }
    QString documentText()
    {
        // The PDF bytes are read back as page text, joined and whitespace-collapsed, so table
        // cells read as single-spaced runs such as "IRG 1007.40".
        return pdfPageTexts(m_fakes.printPreview->requests.last().document->pdfBytes()).join('\n').simplified();
    }

    // Ids recorded by init() and compared with archive and advance rows. They are set again before
    // every test.
    qint64 m_atlas = 0;
    qint64 m_amine = 0;
    qint64 m_karim = 0;

private slots:
    void initTestCase()
    {
        // Set once, before any screen is built, so every screen lays out right to left.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // Installed once for the run. Only the recorded requests are cleared between tests.
        m_fakes = FakeServices::install();
    }

    void init()
    {
        // Each test starts from an emptied database and a cleared preview list, so row counts and
        // ids depend only on that test.
        m_db.clear();
        m_fakes.printPreview->requests.clear();
        // A company with no branch row. Tests reach its worker by passing an empty branch to
        // choose().
        const qint64 alone = insert(QStringLiteral("INSERT INTO entreprises (name) VALUES (?)"), {"Sans branches"});
        // This company has an activity and an adherent number, which the paper prints.
        m_atlas = insert(QStringLiteral("INSERT INTO entreprises (name, activity, adherent_number) VALUES (?, ?, ?)"),
                         {"Sarl Atlas", "Commerce", "A-778"});
        const qint64 oran
            = insert(QStringLiteral("INSERT INTO branches (name, entreprise_id) VALUES (?, ?)"), {"Oran", m_atlas});
        // A worker with a position, CCP account and NSS, so every identity line on the paper has a
        // value.
        m_amine = insert(QStringLiteral("INSERT INTO employees (name, position, ccp_account, nss, entreprise_id, "
                                        "branch_id) VALUES (?, ?, ?, ?, ?, ?)"),
                         {"Amine Belkacem", "Comptable", "0012345 67", "123456789012", m_atlas, oran});
        // A worker with only a name, whose payslip shows blanks for the missing identity fields.
        m_karim = insert(QStringLiteral("INSERT INTO employees (name, entreprise_id) VALUES (?, ?)"), {"Karim", alone});
        // Two wages. The flag tests expect the later one, 24000, to be in force this month.
        await(DBHelper().setMinimumWage(QStringLiteral("2020-06-01"), 20000));
        await(DBHelper().setMinimumWage(QStringLiteral("2026-01-01"), 24000));
        open();
    }

    // Destroys the screen after each test, so the next init() fills the database with no screen
    // left from before.
    void cleanup() { m_screen.reset(); }

    // A new screen shows exactly two rows, the base salary and CNAS at 9%, zero totals, a
    // read-only net field, and no PDF button until Calculer is pressed.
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
        // The CNAS base cannot be typed into. Only the refresh button or Calculer fills it.
        QVERIFY(named<QLineEdit>(QStringLiteral("Base: ") + cnasName)->isReadOnly());
        QCOMPARE(named<QToolButton>(QStringLiteral("حساب CNAS"))->toolTip(), QStringLiteral("حساب CNAS"));
        QCOMPARE(namesOf(QStringLiteral("Taux: ")), QStringList {cnasName}); // the base salary has "-"
        QCOMPARE(shown(QStringLiteral("totalGains")), QStringLiteral("0.00"));
        QCOMPARE(shown(QStringLiteral("salaryAmount")), QStringLiteral("0.00 DA"));
        QCOMPARE(shown(QStringLiteral("irgAmount")), QStringLiteral("0.00 DA"));
        QCOMPARE(m_screen->netField()->label(), QStringLiteral("Salaire Net (avant IRG)"));
        QVERIFY(m_screen->netField()->lineEdit()->isReadOnly());
        QVERIFY(!pdfButton()->isVisible());
        // The scheme line is loaded after the screen opens, hence the polling.
        QTRY_COMPARE(m_screen->irgSchemeLine()->text(), QStringLiteral("IRG: الحساب الأصلي")); // none stored
        QVERIFY(m_screen->irgSchemeLine()->isVisible());
        // The scheme line sits below the net field.
        QVERIFY(m_screen->irgSchemeLine()->y() > m_screen->netField()->y());
        // Every control must carry an accessible name, since both assistive technology and these
        // tests find controls by it.
        QCOMPARE(unnamedControls(m_screen.get()), QStringList());
    }

    // Choosing fills the three selection lines. Changing the company then hides the branch and
    // worker lines but leaves the typed rows and totals as they were.
    void choicesShowTheSelectionAndKeepTheTable()
    {
        choose(QStringLiteral("Sarl Atlas"), QStringLiteral("Oran"), QStringLiteral("Amine Belkacem"));
        QCOMPARE(shown(QStringLiteral("entrepriseLine")), QStringLiteral("الشركة: Sarl Atlas"));
        QCOMPARE(shown(QStringLiteral("branchLine")), QStringLiteral("الفرع: Oran"));
        QCOMPARE(shown(QStringLiteral("workerLine")), QStringLiteral("الموظف: Amine Belkacem"));

        // A decimal comma is read as a point: 1500,50 gives total gains of 1500.50, while the
        // field keeps the text as typed.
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

        // Calculer writes the combined net and IRG line into the net field and shows the PDF
        // button.
        click(QStringLiteral("Calculer"));
        const QString calculated = QStringLiteral("Salaire Net: 26292.60 DA | IRG: 1007.40 DA");
        QCOMPARE(netField(), calculated);
        QCOMPARE(shown(QStringLiteral("irgAmount")), QStringLiteral("1007.40 DA"));
        QVERIFY(pdfButton()->isVisible());

        // Taken before issuing, and compared with the archived month, created_at, the file name
        // and the printed date.
        const QDateTime before = QDateTime::currentDateTime();
        issue(1);
        const RowMap row = archives().first();
        QCOMPARE(row["employee_id"].toLongLong(), m_amine);
        QCOMPARE(row["entreprise_id"].toLongLong(), m_atlas);
        QVERIFY(!row["branch_id"].isNull());
        // salary is the net before IRG (30000 − 2700), net_salary is that minus IRG, and cnas is
        // the CNAS base, not the deduction.
        QCOMPARE(row["salary"].toDouble(), 27300.0);
        QCOMPARE(row["irg"].toDouble(), 1007.4);
        QCOMPARE(row["cnas"].toDouble(), 30000.0);
        QCOMPARE(row["net_salary"].toDouble(), 27300 - 1007.4);
        QCOMPARE(row["month"].toString(), before.toString(QStringLiteral("yyyy-MM")));
        // Elements are stored as JSON in row order. The base salary keeps its typed text and the
        // CNAS row its formatted base, and the two flags mark these special rows.
        QCOMPARE(row["elements"].toString(),
                 QStringLiteral("[{\"name\":\"Salaire de base\",\"base\":\"30000\",\"taux\":\"\",\"isCnas\":false,"
                                "\"isSalaireBase\":true},{\"name\":\"Sec. sociale (CNAS)\",\"base\":\"30000.00\","
                                "\"taux\":\"9%\",\"isCnas\":true,\"isSalaireBase\":false}]"));
        const std::optional<QDateTime> created = readArchiveTime(row["created_at"].toString());
        // created_at must parse and fall within five seconds of the press.
        QVERIFY2(created && qAbs(before.msecsTo(*created)) < 5000, qPrintable(row["created_at"].toString()));

        const FakePrintPreview::Request &request = m_fakes.printPreview->requests.last();
        QCOMPARE(request.jobName, QStringLiteral("Document"));
        // The file name carries the worker's name and the year-month of issue.
        QCOMPARE(request.suggestedFileName,
                 QStringLiteral("fiche_paie_Amine Belkacem_%1.pdf").arg(before.toString(QStringLiteral("yyyy-MM"))));
        QCOMPARE(request.document->pageLayout().pageSize().id(), QPageSize::A4);
        // The month in the title is spelled in the French locale, as the paper prints it.
        const QString monthTitle
            = QLocale(QLocale::French, QLocale::France).toString(before.date(), QStringLiteral("MMMM yyyy"));
        const QString text = documentText();
        // Each header line and each pay row, with the spacing the paper has after simplified().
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
        // Issuing leaves the calculated line on the screen.
        QCOMPARE(netField(), calculated);

        issue(2); // a second press archives a second row
        const QList<RowMap> rows = archives();
        // Both rows carry the same worker, figures and elements. Only the id and created_at may
        // differ.
        for (const char *column :
             {"employee_id", "entreprise_id", "branch_id", "salary", "irg", "cnas", "net_salary", "month", "elements"})
            QCOMPARE(rows[1][column], rows[0][column]);
    }

    // The CNAS base is worked out afresh by "Calculer", whether or not the refresh was pressed: the
    // deduction is on the screen, on the paper and in the archive row alike.
    void cnasRefreshNeverPressed()
    {
        // The branchless worker, with the base typed and Calculer pressed without the refresh:
        // Calculer fills the CNAS base of 30000 itself.
        choose(QStringLiteral("Sans branches"), QString(), QStringLiteral("Karim"));
        retype(baseSalary, QStringLiteral("30000"));
        click(QStringLiteral("Calculer"));
        QCOMPARE(named<QLineEdit>(QStringLiteral("Base: ") + cnasName)->text(), QStringLiteral("30000.00"));
        QCOMPARE(shown(QStringLiteral("totalDeductions")), QStringLiteral("2700.00"));
        QCOMPARE(netField(), QStringLiteral("Salaire Net: 26292.60 DA | IRG: 1007.40 DA"));
        issue(1);
        const RowMap row = archives().first();
        QCOMPARE(row["employee_id"].toLongLong(), m_karim);
        // A worker without a branch gets a null branch_id in the archive.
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
        // A missing NSS prints as a line of underscores.
        QVERIFY2(text.contains(QStringLiteral("N ss: __________")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Société: Sans branches")), qPrintable(text));
    }

    void addedElementsLandByTheCnasBase()
    {
        // The first added row lands between the base salary and the CNAS row. After the refresh,
        // later rows land just below the CNAS row, the newest first, as the expected orders show.
        retype(baseSalary, QStringLiteral("30000"));
        click(QStringLiteral("Ajouter un élément"));
        QCOMPARE(namesOf(QStringLiteral("Base: ")), (QStringList {"Salaire de base", "Nouvel élément", cnasName}));
        // The name field is reached by its position, "Élément 2". Renaming it renames the row's
        // other fields, as "Base: Prime" shows.
        retype(QStringLiteral("Élément 2"), QStringLiteral("Prime"));
        QVERIFY(named<QLineEdit>(QStringLiteral("Base: Prime")));
        retype(QStringLiteral("Base: Prime"), QStringLiteral("2000"));
        click(QStringLiteral("حساب CNAS"));
        // 30000 + 2000 for Prime, both above the CNAS row.
        QCOMPARE(named<QLineEdit>(QStringLiteral("Base: ") + cnasName)->text(), QStringLiteral("32000.00"));

        click(QStringLiteral("Ajouter un élément"));
        retype(QStringLiteral("Élément 4"), QStringLiteral("Panier"));
        click(QStringLiteral("Ajouter un élément"));
        QCOMPARE(namesOf(QStringLiteral("Base: ")),
                 (QStringList {"Salaire de base", "Prime", cnasName, "Nouvel élément", "Panier"}));
        retype(QStringLiteral("Base: Panier"), QStringLiteral("1000"));
        retype(QStringLiteral("Taux: Panier"), QStringLiteral("50%"));
        // Panier, 1000 at 50%, gives 500, so gains are 30000 + 2000 + 500 = 32500, and the empty
        // added row counts 0. Deductions stay 32000 × 9% = 2880, since Panier sits below the CNAS
        // row.
        QCOMPARE(shown(QStringLiteral("totalGains")), QStringLiteral("32500.00"));
        QCOMPARE(shown(QStringLiteral("totalDeductions")), QStringLiteral("2880.00"));

        // The delete button still runs code of its own after its clicked() signal: the row it
        // removes must not take the button away before that.
        const QPointer<QAbstractButton> pressed = named<QAbstractButton>(QStringLiteral("حذف Nouvel élément"));
        QTest::mouseClick(pressed, Qt::LeftButton);
        // Still alive just after the click: the row goes only on a later turn of the event loop.
        QVERIFY(pressed);
        QTRY_VERIFY(!pressed);
        QCOMPARE(namesOf(QStringLiteral("Base: ")), (QStringList {"Salaire de base", "Prime", cnasName, "Panier"}));
        QStringList deleteButtons; // ordinary elements only
        // The base salary and CNAS rows have no delete button, so only the two ordinary rows are
        // listed. They are sorted because findChildren gives no screen order.
        for (QToolButton *button : m_screen->findChildren<QToolButton *>()) {
            if (button->accessibleName().startsWith(QStringLiteral("حذف ")))
                deleteButtons.append(button->accessibleName());
        }
        deleteButtons.sort();
        QCOMPARE(deleteButtons, (QStringList {QStringLiteral("حذف Panier"), QStringLiteral("حذف Prime")}));
        QCOMPARE(unnamedControls(m_screen.get()), QStringList());

        // Choosing a worker afterwards keeps the rows the user added.
        choose(QStringLiteral("Sans branches"), QString(), QStringLiteral("Karim"));
        click(QStringLiteral("Calculer"));
        issue(1);
        QCOMPARE(archives().first()["cnas"].toDouble(), 32000.0); // the element below the CNAS row is left out
        // Panier keeps its 50% rate on the paper: 1000 at 50% gives 500, printed just before the
        // IRG line.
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
        // The CNAS base still holds the 30000 from the refresh, so the net shown is 40000 − 2700 =
        // 37300, and the IRG label keeps its 1007.40 from the earlier Calculer.
        QCOMPARE(netField(), QStringLiteral("37300.00"));
        QCOMPARE(shown(QStringLiteral("irgAmount")), QStringLiteral("1007.40 DA"));
        QVERIFY(pdfButton()->isVisible());

        // Issuing recalculates everything: CNAS base 40000, deduction 3600, 36400 before IRG, IRG
        // 2272, and 34128 to pay. The screen is then brought in line with these figures.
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
        // Each row gives the stored scheme, whether the worker's regime is special, the typed base
        // (which, with CNAS at 0%, is the net before IRG), the expected IRG and the expected
        // scheme line.
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("special");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("irg");
        QTest::addColumn<QString>("line");

        const QString law = QStringLiteral("finance_law_2022");
        const QString lawLine = QStringLiteral("IRG: قانون المالية 2022");
        // Under the law scheme, 27300 is taxed nothing, whereas the scheme shown when none is
        // stored taxes the same 27300 at 1007.40 in the worked example.
        QTest::newRow("law, 27300") << law << false << "27300" << "0.00" << lawLine;
        QTest::newRow("law, 32000") << law << false << "32000" << "957.85" << lawLine;
        QTest::newRow("law, 32000, special") << law << true << "32000" << "543.92" << lawLine;
        QTest::newRow("law, 40000") << law << false << "40000" << "3100.00" << lawLine;
        QTest::newRow("law, 40000, special") << law << true << "40000" << "2745.42" << lawLine;
        QTest::newRow("law, 100000, special") << law << true << "100000" << "19900.00" << lawLine;
        // The scheme shown when none is stored, with the special regime: 1656.00 at 32000.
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
        // The setting is written before the screen is rebuilt, because the new screen reads it
        // when it opens.
        m_db.query(QStringLiteral("INSERT INTO settings (key, value) VALUES ('irg_scheme', ?)"), {scheme});
        // A null regime is the ordinary one. Only the text "special" selects the other.
        m_db.query(QStringLiteral("UPDATE employees SET irg_regime = ? WHERE id = ?"),
                   {special ? QVariant(QStringLiteral("special")) : QVariant(), m_karim});
        m_screen.reset();
        open();
        QTRY_COMPARE(m_screen->irgSchemeLine()->text(), line);

        choose(QStringLiteral("Sans branches"), QString(), QStringLiteral("Karim"));
        // CNAS at 0% deducts nothing, so the typed base salary is itself the net before IRG.
        retype(QStringLiteral("Taux: ") + cnasName, QStringLiteral("0%"));
        retype(baseSalary, net);
        click(QStringLiteral("Calculer"));
        // The net paid is derived from the row's strings, e.g. 32000 − 957.85 = 31042.15, and
        // formatted as the screen formats amounts.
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
        // Each row gives the text typed as the base salary and the expected gains, CNAS deduction
        // at 9%, and net. None of these amounts reaches income tax.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("gains");
        QTest::addColumn<QString>("deductions");
        QTest::addColumn<QString>("netPay");

        // A value too large to use, negative zero and NaN are all read as 0 and shown as 0.00,
        // never as inf, nan or -0.00.
        QTest::newRow("1e308") << QStringLiteral("1e308") << "0.00"
                               << "0.00"
                               << "0.00";
        QTest::newRow("-0") << QStringLiteral("-0") << "0.00"
                            << "0.00"
                            << "0.00";
        QTest::newRow("NaN") << QStringLiteral("NaN") << "0.00"
                             << "0.00"
                             << "0.00";
        // Blanks are trimmed and the comma read as a point: 12.5 × 9% = 1.125, shown as 1.13, and
        // 12.50 − 1.13 = 11.37.
        QTest::newRow("comma with blanks around") << QStringLiteral("  12,5 ") << "12.50"
                                                  << "1.13"
                                                  << "11.37";
        // Arabic-Indic digits are read as 1234: 1234 × 9% = 111.06, and the net is 1122.94.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٢٣٤") << "1234.00"
                                             << "111.06"
                                             << "1122.94";
        // The other set of Arabic-Indic digits gives the same figures.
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

        // The field keeps exactly what was typed. Only the computed amounts are normalised.
        QCOMPARE(base->text(), typed);
        QCOMPARE(shown(QStringLiteral("totalGains")), gains);
        QCOMPARE(shown(QStringLiteral("totalDeductions")), deductions);
        QCOMPARE(netField(), QStringLiteral("Salaire Net: %1 DA | IRG: 0.00 DA").arg(netPay));
        // No label anywhere on the screen may show a non-finite amount.
        for (const QLabel *label : m_screen->findChildren<QLabel *>())
            QVERIFY2(!nonFinite.match(label->text()).hasMatch(), qPrintable(label->text()));

        issue(1);
        const RowMap row = archives().first();
        // The archive keeps the raw typed text of the first element, not the number read from it.
        QCOMPARE(decodeElements(row["elements"].toString()).value().first().base, typed);
        QCOMPARE(formatAmount(row["salary"].toDouble()), netPay); // no income tax at these amounts
        const QString text = documentText();
        QVERIFY2(text.contains(QStringLiteral("Net à payer: %1 DA").arg(netPay)), qPrintable(text));
        QVERIFY2(!nonFinite.match(text).hasMatch(), qPrintable(text));
    }

    // The worker's IEP row by the company's rule and the worker's years (to the end of this month,
    // prior years added), then the worker's standing elements around the CNAS row, in their order.
    void workerBringsIepAndStandingRows_data()
    {
        // Each row gives the company's rate and cap (null for none), the hire date (empty for
        // none), the prior years, the expected IEP rate and the expected total gains with the
        // standing elements.
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QVariant>("cap");
        QTest::addColumn<QString>("hired");
        QTest::addColumn<int>("priorYears");
        QTest::addColumn<QString>("iepRate"); // empty: no IEP row
        QTest::addColumn<QString>("totalGains");

        const QDate today = QDate::currentDate();
        const QDate lastDay = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
        // 1.5 × (6 + 4) = 15%, under the cap of 20. Gains: 40000 + 6000 IEP + 5000 + 2000 + 1500 =
        // 54500.
        QTest::newRow("years and prior years") << QVariant(1.5) << QVariant(20) << hiredSixYearsAgo() << 4 << "15%"
                                               << "54500.00";
        // 2 × 10 = 20%, capped to 10%. Gains: 40000 + 4000 + 8500 = 52500.
        QTest::newRow("capped") << QVariant(2) << QVariant(10) << hiredSixYearsAgo() << 4 << "10%"
                                << "52500.00";
        // Hired three years before this month's last day, so the third anniversary falls within
        // the month: 1 × 3 = 3%. Gains: 40000 + 1200 + 8500 = 49700. A null cap means no cap.
        QTest::newRow("anniversary on the month's last day counts")
            << QVariant(1) << QVariant() << lastDay.addYears(-3).toString(Qt::ISODate) << 0 << "3%"
            << "49700.00";
        // Without a hire date, only the three prior years count, giving the same 3% and the same
        // gains.
        QTest::newRow("no hire date: prior years only") << QVariant(1) << QVariant() << QString() << 3 << "3%"
                                                        << "49700.00";
        // No rate stored means no IEP row. Gains: 40000 + 8500 = 48500.
        QTest::newRow("company without a rate") << QVariant() << QVariant(20) << hiredSixYearsAgo() << 4 << ""
                                                << "48500.00";
    }

    void workerBringsIepAndStandingRows()
    {
        QFETCH(QVariant, rate);
        QFETCH(QVariant, cap);
        QFETCH(QString, hired);
        QFETCH(int, priorYears);
        QFETCH(QString, iepRate);
        QFETCH(QString, totalGains);
        // A null QVariant becomes an empty optional, so the company is stored without that part of
        // the rule.
        const auto optionalOf = [](const QVariant &value) {
            return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
        };
        const qint64 nour = insertEntreprise(QStringLiteral("Sarl Nour"), optionalOf(rate), optionalOf(cap));
        insertWorker(nour,
                     {{"name", "Samir"}, {"salary", "40000"},
                      {"hire_date", hired.isEmpty() ? QVariant() : QVariant(hired)}, {"prior_years", priorYears}},
                     samirsElements);
        m_screen.reset();
        open(3);

        choose(QStringLiteral("Sarl Nour"), QString(), QStringLiteral("Samir"));
        // Expected order: the base salary, the IEP row when there is one, the standing elements
        // inside the CNAS base in their own order, the CNAS row, then the elements outside it.
        Names order {"Salaire de base", "Prime de rendement", "Transport", cnasName, "Panier"};
        if (!iepRate.isEmpty())
            order.insert(1, iepElementName);
        // The rows arrive only after the worker's data has loaded.
        QTRY_COMPARE(namesOf(QStringLiteral("Base: ")), order);
        // The recorded salary fills the base salary as text, unformatted.
        QCOMPARE(text(baseSalary), QStringLiteral("40000"));
        if (!iepRate.isEmpty()) {
            // The IEP row's base is the base salary, and its rate is the company rule applied to
            // the years.
            QCOMPARE(text(QStringLiteral("Base: ") + iepElementName), QStringLiteral("40000"));
            QCOMPARE(text(QStringLiteral("Taux: ") + iepElementName), iepRate);
        }
        QCOMPARE(text(QStringLiteral("Base: Prime de rendement")), QStringLiteral("5000"));
        QCOMPARE(text(QStringLiteral("Base: Panier")), QStringLiteral("2000"));
        QCOMPARE(shown(QStringLiteral("totalGains")), totalGains);
        QCOMPARE(unnamedControls(m_screen.get()), QStringList());
    }

    // The IEP row's base follows the base salary as it is typed; the CNAS base counts the IEP and the
    // standing elements inside it; the archive and the paper carry the rows and the worker's lines.
    void iepFollowsTheBaseSalaryToThePaper()
    {
        openWithNour();
        choose(QStringLiteral("Sarl Nour"), QString(), QStringLiteral("Samir"));
        // Waits for the worker's standing rows to arrive before typing.
        QTRY_VERIFY(named<QLineEdit>(QStringLiteral("Base: Transport")));
        retype(baseSalary, QStringLiteral("50000"));
        // The IEP base copies the base salary as it is typed.
        QCOMPARE(text(QStringLiteral("Base: ") + iepElementName), QStringLiteral("50000"));
        // 50000 × 15% = 7500, shown once as the IEP row's amount. Gains: 50000 + 7500 + 5000 +
        // 1500 + 2000 = 66000.
        QCOMPARE(labelsShowing(QStringLiteral("7500.00")), 1);
        QCOMPARE(shown(QStringLiteral("totalGains")), QStringLiteral("66000.00"));
        retype(baseSalary, QStringLiteral("5O000")); // a letter O: unreadable, counted 0
        // The IEP base copies even unreadable text, while the total falls to the standing elements
        // alone: 5000 + 1500 + 2000 = 8500.
        QCOMPARE(text(QStringLiteral("Base: ") + iepElementName), QStringLiteral("5O000"));
        QCOMPARE(shown(QStringLiteral("totalGains")), QStringLiteral("8500.00"));
        retype(baseSalary, QStringLiteral("50000"));
        click(QStringLiteral("حساب CNAS"));
        // The CNAS base counts the rows above it: 50000 + 7500 + 5000 + 1500 = 64000. Panier,
        // below the CNAS row, is left out.
        QCOMPARE(text(QStringLiteral("Base: ") + cnasName), QStringLiteral("64000.00"));

        click(QStringLiteral("Calculer"));
        issue(1);
        const QList<ElementSalaire> archived = decodeElements(archives().first()["elements"].toString()).value();
        // The IEP row is archived second, with the base as typed and its rate.
        QCOMPARE(archived.value(1), (ElementSalaire {iepElementName, QStringLiteral("50000"), QStringLiteral("15%")}));
        QCOMPARE(archives().first()["cnas"].toDouble(), 64000.0);
        const QString paper = documentText();
        // The paper prints the rows in screen order, with CNAS 64000 × 9% = 5760, followed by the
        // worker's matricule and hire date.
        for (const QString &expected :
             {QStringLiteral("Salaire de base 50000.00 - 50000.00 Indemnité d'expérience (IEP) 50000.00 15% 7500.00 "
                             "Prime de rendement 5000.00 5000.00 Transport 1500.00 1500.00 "
                             "Sec. sociale (CNAS) 64000.00 9% 5760.00 Panier 2000.00 2000.00"),
              QStringLiteral("Matricule: M-017"),
              QStringLiteral("Date d'entrée: ")
                  + QDate::fromString(hiredSixYearsAgo(), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"))})
            QVERIFY2(paper.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + paper));
        // With no absences or overtime entered, neither heading appears on the paper.
        QVERIFY2(!paper.contains(QStringLiteral("Absences")) && !paper.contains(QStringLiteral("Heures sup.")),
                 qPrintable(paper));
    }

    // Another worker's rows take the place of the previous worker's; an element the user added stays,
    // a base salary the previous choice filled takes the new worker's salary, one typed stays.
    void anotherWorkerReplacesTheWorkerRows()
    {
        openWithNour();
        // A row added before any worker is chosen belongs to the user and must survive changes of
        // worker.
        click(QStringLiteral("Ajouter un élément"));
        retype(QStringLiteral("Élément 2"), QStringLiteral("Avance"));
        choose(QStringLiteral("Sarl Nour"), QString(), QStringLiteral("Samir"));
        // The user's row sits after the IEP row and before the worker's standing elements.
        const Names samirs {"Salaire de base", iepElementName, "Avance", "Prime de rendement", "Transport", cnasName,
                            "Panier"};
        QTRY_COMPARE(namesOf(QStringLiteral("Base: ")), samirs);
        click(QStringLiteral("حذف Transport")); // the user may remove a worker's row

        // Choosing the second worker replaces the worker rows. The user's row stays, and the IEP
        // rate becomes 1.5 × 2 = 3%.
        QVERIFY(chooseEntry(m_screen->cascade()->workerChoice(), QStringLiteral("Lina")));
        QTRY_COMPARE(namesOf(QStringLiteral("Base: ")),
                     (Names {"Salaire de base", iepElementName, "Avance", "Indemnité de nuisance", cnasName}));
        // The base salary was filled by the previous choice, so it takes this worker's recorded
        // 35000.
        QCOMPARE(text(baseSalary), QStringLiteral("35000"));
        QCOMPARE(text(QStringLiteral("Base: ") + iepElementName), QStringLiteral("35000"));
        QCOMPARE(text(QStringLiteral("Taux: ") + iepElementName), QStringLiteral("3%"));

        // A typed base salary belongs to the user, so it is kept through the next change of
        // worker.
        retype(baseSalary, QStringLiteral("42000"));
        QVERIFY(chooseEntry(m_screen->cascade()->workerChoice(), QStringLiteral("Samir")));
        // The same rows as the first choice, including the row the user deleted, which comes back
        // with the worker's rows.
        QTRY_COMPARE(namesOf(QStringLiteral("Base: ")), samirs);
        QCOMPARE(text(baseSalary), QStringLiteral("42000"));
        QCOMPARE(text(QStringLiteral("Base: ") + iepElementName), QStringLiteral("42000"));

        // Chosen one after the other before any answer: only the last worker's elements come in.
        QVERIFY(chooseEntry(m_screen->cascade()->workerChoice(), QStringLiteral("Lina")));
        QVERIFY(chooseEntry(m_screen->cascade()->workerChoice(), QStringLiteral("Samir")));
        // Lets both loads answer. Only the last choice's rows may remain.
        settle();
        QCOMPARE(namesOf(QStringLiteral("Base: ")), samirs);

        // Another company: no worker chosen, none of the worker's rows left.
        QVERIFY(chooseEntry(m_screen->cascade()->entrepriseChoice(), QStringLiteral("Sans branches")));
        // Only the base salary, the user's row and the CNAS row remain. The IEP row leaves with
        // the worker.
        QTRY_COMPARE(namesOf(QStringLiteral("Base: ")), (Names {"Salaire de base", "Avance", cnasName}));
    }

    // Flagged, never refused: the base salary (recorded or typed) with the worker's standing elements
    // inside the CNAS base, the IEP left out, against the minimum wage in force on the first day of
    // this month.
    void minimumWageFlag_data()
    {
        // Each row gives the recorded salary, the text typed over it (if any), the standing
        // elements, the start of an extra 26000 wage (if any) and the expected flag.
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QString>("typed"); // null: nothing typed
        QTest::addColumn<Standing>("elements");
        QTest::addColumn<QString>("laterWageFrom"); // a wage recorded besides the preset ones
        QTest::addColumn<QString>("flag"); // empty: none

        const QDate thisMonth = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        const Standing inside {standing(QStringLiteral("Prime"), QStringLiteral("5000"), true)};
        const Standing outside {standing(QStringLiteral("Panier"), QStringLiteral("5000"), false)};
        // A recorded 20000 with no elements is below 24000, so it is flagged.
        QTest::newRow("recorded 20000") << "20000" << QString() << Standing() << QString() << snmgFlag24000;
        QTest::newRow("typed 20000") << "" << "20000" << Standing() << QString() << snmgFlag24000;
        QTest::newRow("typed 30000") << "" << "30000" << Standing() << QString() << "";
        // Arabic-Indic digits are read as 20000, so it is flagged.
        QTest::newRow("typed in Arabic-Indic digits") << "" << "٢٠٠٠٠" << Standing() << QString() << snmgFlag24000;
        // 20000 + 5000 inside the CNAS base gives 25000, which is not below 24000.
        QTest::newRow("an element inside the CNAS base lifts it") << "20000" << QString() << inside << QString() << "";
        // An element outside the CNAS base does not count, so 20000 stays below.
        QTest::newRow("an element outside it does not") << "20000" << QString() << outside << QString() << snmgFlag24000;
        // Ten prior years give an IEP of 15%, which would lift 23000 to 26450. The flag ignores
        // the IEP, so 23000 stays below.
        QTest::newRow("IEP left out") << "23000" << QString() << Standing() << QString() << snmgFlag24000;
        // "20 000" with a space is unreadable. It gives no flag rather than a flag for 0.
        QTest::newRow("unreadable base salary") << "" << "20 000" << Standing() << QString() << "";
        QTest::newRow("no base salary yet") << "" << QString() << Standing() << QString() << "";
        // A 26000 wage starting on this month's first day is in force, and 25000 is below it.
        QTest::newRow("a wage from this month's first day") << "25000" << QString() << Standing()
                                                            << thisMonth.toString(Qt::ISODate)
                                                            << "⚠️ أقل من الأجر الوطني الأدنى المضمون (26000 دج)";
        // A wage starting next month is not yet in force, so 24000 applies and 25000 passes.
        QTest::newRow("a wage from next month") << "25000" << QString() << Standing()
                                                << thisMonth.addMonths(1).toString(Qt::ISODate) << "";
    }

    void minimumWageFlag()
    {
        QFETCH(QString, salary);
        QFETCH(QString, typed);
        QFETCH(Standing, elements);
        QFETCH(QString, laterWageFrom);
        QFETCH(QString, flag);
        // The extra wage is stored before the screen is rebuilt, so the new screen reads it.
        if (!laterWageFrom.isEmpty())
            await(DBHelper().setMinimumWage(laterWageFrom, 26000));
        const qint64 nour = insertEntreprise(QStringLiteral("Sarl Nour"), 1.5, 20);
        insertWorker(nour, {{"name", "Walid"}, {"salary", salary}, {"prior_years", 10}}, elements);
        m_screen.reset();
        open(3);

        choose(QStringLiteral("Sarl Nour"), QString(), QStringLiteral("Walid"));
        // The base salary, IEP and CNAS rows plus one row per standing element. Waiting on this
        // count shows that the worker's rows have arrived.
        QTRY_COMPARE(namesOf(QStringLiteral("Base: ")).size(), 3 + elements.size());
        if (!typed.isNull()) {
            QLineEdit *base = named<QLineEdit>(baseSalary);
            base->selectAll();
            QTest::keyClick(base, Qt::Key_Delete);
            typeText(base, typed);
        }
        // Lets the flag's check finish before its visibility is read.
        settle();
        QLabel *shownFlag = m_screen->minimumWageFlag();
        QCOMPARE(shownFlag->isVisible(), !flag.isEmpty());
        if (flag.isEmpty())
            return;
        QCOMPARE(shownFlag->text(), flag);
        // The flag is also the label's accessible name and the worker combo's accessible
        // description, so a screen reader reaches it from the choice.
        QCOMPARE(shownFlag->accessibleName(), flag);
        QCOMPARE(m_screen->cascade()->workerChoice()->accessibleDescription(), flag);
        const QLabel *workerLine = m_screen->findChild<QLabel *>(QStringLiteral("workerLine"));
        // Placed between the worker line and the pay table.
        QVERIFY(shownFlag->y() > workerLine->y() && shownFlag->y() < m_screen->payTable()->y());
        auto *announcement = m_screen->findChild<Announcement *>();
        QVERIFY(announcement);
        // The announcement widget takes the flag text for assistive technology, set after the
        // check, hence the polling.
        QTRY_COMPARE(announcement->accessibleName(), flag);
        click(QStringLiteral("Calculer"));
        QVERIFY(pdfButton()->isVisible()); // a flag, never a refusal

        retype(baseSalary, QStringLiteral("30000")); // the flag follows what is typed
        // Retyping 30000 hides the flag and clears the worker combo's description.
        QVERIFY(!shownFlag->isVisible());
        QCOMPARE(m_screen->cascade()->workerChoice()->accessibleDescription(), QString());
    }

    // The chosen worker's advances up to the end of this month show under the worker line; the
    // payslip deducts them once (a second payslip of the month deducts nothing), or, larger than the
    // net salary, is refused with nothing written.
    void advancesOfThePayslip_data()
    {
        // Each row gives the pending advance, whether issuing is refused, and the expected line
        // for the net to pay.
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("net");
        // 5000 taken from the worked example's 26292.60 leaves 21292.60.
        QTest::newRow("5000") << 5000.0 << false << QStringLiteral("Net à payer: 21292.60 DA");
        // Exactly the net salary is allowed, leaving 0.00 to pay.
        QTest::newRow("the whole net salary") << 26292.6 << false << QStringLiteral("Net à payer: 0.00 DA");
        // One centime over the net salary is refused.
        QTest::newRow("a centime more") << 26292.61 << true << QString();
    }

    void advancesOfThePayslip()
    {
        QFETCH(double, amount);
        QFETCH(bool, refused);
        QFETCH(QString, net);
        const QDate today = QDate::currentDate();
        // This month's last day, the latest date whose advances count.
        const QDate lastDay(today.year(), today.month(), today.daysInMonth());
        const auto advance = [this](QDate date, double value) {
            return insert(
                QStringLiteral("INSERT INTO salary_advances (employee_id, advance_date, amount) VALUES (?, ?, ?)"),
                {m_amine, date.toString(Qt::ISODate), value});
        };
        const qint64 pending = advance(lastDay, amount);
        // Dated the day after the month ends, so it must stay undeducted.
        const qint64 later = advance(lastDay.addDays(1), 700);
        // archive_id ties an advance to the archive row that deducted it. It is null while the
        // advance is pending.
        const auto deductedBy = [this](qint64 id) {
            return m_db.query(QStringLiteral("SELECT archive_id FROM salary_advances WHERE id = ?"), {id})
                .first()["archive_id"];
        };

        QLabel *line = m_screen->advancesLine();
        QVERIFY(!line->isVisible());
        choose(QStringLiteral("Sarl Atlas"), QStringLiteral("Oran"), QStringLiteral("Amine Belkacem"));
        // The pending advances show once the worker is loaded, formatted like the other amounts.
        QTRY_COMPARE(line->text(), QStringLiteral("تسبيقات للاقتطاع: %1 DA").arg(formatAmount(amount)));
        QVERIFY(line->isVisible());
        QCOMPARE(line->accessibleName(), line->text());
        enterWorkedExample();
        click(QStringLiteral("Calculer"));

        // A refused issue shows a message with both amounts and writes no archive row, no document
        // and no link on the advance.
        if (refused) {
            QTest::mouseClick(pdfButton(), Qt::LeftButton);
            QTRY_VERIFY(TransientMessage::current(m_screen.get()));
            const QString refusal = QStringLiteral("⚠️ التسبيقات (26292.61 DA) أكبر من صافي الراتب (26292.60 DA): لم "
                                                   "يصدر كشف الراتب");
            QCOMPARE(TransientMessage::current(m_screen.get())->text(), refusal);
            // Lets any pending work finish, since the absence of a row cannot be polled for.
            settle();
            QCOMPARE(archives().size(), 0);
            QCOMPARE(m_fakes.printPreview->requests.size(), 0);
            QVERIFY(deductedBy(pending).isNull());
            return;
        }
        issue(1);
        const RowMap row = archives().first();
        // The advance is tied to the new archive row, and the one dated after the month is
        // untouched.
        QCOMPARE(deductedBy(pending), row["id"]);
        QVERIFY(deductedBy(later).isNull());
        QCOMPARE(row["net_salary"].toDouble(), 27300 - 1007.4); // the net salary, not what is paid
        QCOMPARE(documentContent().advances, amount);
        const QString text = documentText();
        // The advance prints as its own line between IRG and TOTAL, and the net to pay drops by
        // its amount.
        for (const QString &expected :
             {QStringLiteral("IRG 1007.40 Avance sur salaire %1 TOTAL 30000.00 2700.00").arg(formatAmount(amount)),
              net})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
        // Once deducted, the advances line hides, as nothing is left to deduct.
        QTRY_VERIFY(!line->isVisible());

        // A second payslip of the month deducts nothing: the advance stays tied to the first row,
        // and the paper has no advance line.
        issue(2);
        QCOMPARE(deductedBy(pending), row["id"]);
        QVERIFY(!documentText().contains(QStringLiteral("Avance")));
        QCOMPARE(documentContent().advances, 0.0);
    }

    // With no worker chosen, the PDF button still appears after Calculer, but pressing it archives
    // and prints nothing.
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
        // Renaming the table makes the archive insert fail with the database's own error.
        m_db.query(QStringLiteral("ALTER TABLE salary_archives RENAME TO salary_archives_away"));
        QTest::mouseClick(pdfButton(), Qt::LeftButton);
        QTRY_VERIFY(TransientMessage::current(m_screen.get()));
        // Restored right away, so archives() below and later tests can query the table again.
        m_db.query(QStringLiteral("ALTER TABLE salary_archives_away RENAME TO salary_archives"));
        QCOMPARE(TransientMessage::current(m_screen.get())->text(),
                 QStringLiteral("❌ تعذّر إصدار كشف الراتب: no such table: salary_archives"));
        // No document is built when archiving fails.
        QCOMPARE(m_fakes.printPreview->requests.size(), 0);
        QCOMPARE(archives().size(), 0);
        // The worker, the calculated net and the PDF button all stay as they were, so the user can
        // press again.
        QCOMPARE(m_screen->cascade()->selectedWorker()->value("name").toString(), QStringLiteral("Karim"));
        QCOMPARE(netField(), net);
        QVERIFY(pdfButton()->isVisible());
    }
};

// QTEST_MAIN creates the QApplication that these widget tests need before running the slots.
QTEST_MAIN(FichePaieScreenTest)
#include "fiche_paie_screen_test.moc"
