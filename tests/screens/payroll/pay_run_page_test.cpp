/*
 * Drives the pay-run page through its accessors and simulated keyboard and mouse input, against a
 * database seeded in init and fake services whose print-preview requests hold each issued PDF. A
 * test opens the page with open(), picks a company and a period through the helpers, edits cells,
 * checks or template elements, and issues. It then reads back salary_archives rows, which archive
 * row deducted each salary advance, the previewed PDF's page texts and the model's cells. The
 * helpers share m_page, m_workers (worker name to employee id) and the company and branch ids.
 * cleanup destroys the page after each test, and open() must come before any helper that uses
 * model() or view(). The expected figures follow from the seeded salaries and the IRG scheme set
 * in init or by the test.
 */
#include "components/confirm_dialog.h"
#include "components/outlined_field.h"
#include "components/period_chooser.h"
#include "components/row_combo_box.h"
#include "components/transient_message.h"
#include "data/db_helper.h"
#include "data/payroll_settings.h"
#include "documents/payslip_document.h"
#include "payroll/elements_codec.h"
#include "screens/employees_management/advances_dialog.h"
#include "screens/pay_table.h"
#include "screens/payroll/pay_run_page.h"
#include "screens/payroll/pay_run_table.h"
#include "support/choose_entry.h"
#include "support/fake_services.h"
#include "support/pdf_text.h"
#include "support/shown_screen.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Used both as texts shown by the page and as keys of m_workers.
const QString atlas = QStringLiteral("Sarl Atlas");
const QString amine = QStringLiteral("Amine Benali");
const QString karim = QStringLiteral("Karim Saidi");
const QString yasmine = QStringLiteral("Yasmine Kaci");

// One archive row as the test reads it back: the worker's name, then its figures.
struct Archived {
    QString name;
    QVariant branchId;
    double salary;
    double irg;
    double cnas;
    double netSalary;
};

} // namespace

class PayRunPageTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    FakeServices m_fakes;
    std::unique_ptr<PayRunPage> m_page;
    qint64 m_atlas = 0;
    qint64 m_oran = 0;
    QHash<QString, qint64> m_workers;
    // The previous calendar year, so a month chosen in it never matches the current period that
    // the page opens on.
    const int m_year = QDate::currentDate().year() - 1;

    qint64 insert(const QString &table, const RowMap &row) { return m_db.insert(table, row); }

    // Waits for the three companies that init inserts: Sarl Atlas, Entreprise vide and Numidia.
    void open()
    {
        showScreen(m_page, QSize(1400, 1000));
        QTRY_COMPARE(m_page->entrepriseChoice()->count(), 3);
    }
    // A positive count waits for that many rows; zero waits for the no-workers line instead. The
    // settle lets the queries still running after the rows appear finish.
    void chooseCompany(const QString &name, int workers)
    {
        QVERIFY(chooseEntry(m_page->entrepriseChoice(), name));
        if (workers > 0)
            QTRY_COMPARE(model()->rowCount(), workers);
        else
            QTRY_VERIFY(m_page->noWorkersLine()->isVisible());
        m_db.settle(); // the branches and the paid workers too
    }
    // The month is chosen by its Arabic name through arabicMonthName, and the year by its number.
    void choosePeriod(int month, int year)
    {
        QVERIFY(chooseEntry(m_page->periodChooser()->monthChoice(), arabicMonthName(month)));
        QVERIFY(chooseEntry(m_page->periodChooser()->yearChoice(), QString::number(year)));
        m_db.settle();
    }

    PayRunModel *model() { return m_page->model(); }
    // Returns -1 when no row has that name; an index built from -1 is invalid, so cell and spoken
    // then read nothing useful.
    int rowOf(const QString &name)
    {
        for (int row = 0; row < model()->rowCount(); ++row) {
            if (model()->index(row, PayRunModel::Name).data().toString() == name)
                return row;
        }
        return -1;
    }
    QString cell(const QString &name, int column) { return model()->index(rowOf(name), column).data().toString(); }
    QStringList column(int column)
    {
        QStringList texts;
        for (int row = 0; row < model()->rowCount(); ++row)
            texts.append(model()->index(row, column).data().toString());
        return texts;
    }
    // Only Qt::Checked counts as true, so partly checked or missing states read as unchecked.
    QList<bool> checks()
    {
        QList<bool> checked;
        for (int row = 0; row < model()->rowCount(); ++row)
            checked.append(model()->index(row, PayRunModel::Pay).data(Qt::CheckStateRole) == Qt::Checked);
        return checked;
    }
    // What a screen reader reads for a cell of the workers table.
    QString spoken(const QString &name, int column)
    {
        // Reads through the view's accessibility interface rather than the model, so the test sees
        // what assistive technology receives.
        QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(m_page->view())->tableInterface();
        return table->cellAt(rowOf(name), column)->text(QAccessible::Name);
    }

    // Space on the worker's check box, as a keyboard user checks or unchecks it.
    void toggle(const QString &name)
    {
        PayRunView *view = m_page->view();
        // Focus first, so that the key press reaches the view; the current index on the Pay column
        // makes Space toggle that check box.
        view->setFocus();
        view->setCurrentIndex(model()->index(rowOf(name), PayRunModel::Pay));
        QTest::keyClick(view, Qt::Key_Space);
    }
    // F2 on one of the worker's typed cells, the new text typed over it, then Enter.
    void typeInCell(const QString &name, int column, const QString &text)
    {
        PayRunView *view = m_page->view();
        view->setFocus();
        view->setCurrentIndex(model()->index(rowOf(name), column));
        QTest::keyClick(view, Qt::Key_F2);
        // F2 opens the delegate's editor as a child of the viewport. The next check requires it to
        // be named by its column header and the worker, for example "<header>: Amine Benali".
        auto *editor = view->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->accessibleName(), model()->headerData(column, Qt::Horizontal).toString() + ": " + name);
        // Selecting everything makes the typed text replace the cell's old text.
        editor->selectAll();
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text on the next turn of the event loop.
        QCoreApplication::processEvents();
        // Deletes the closed editor, which is deleted later, so the next typeInCell finds only its
        // own new editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Waits until the model holds the typed text in EditRole; the refusal checks use typeInCell
    // alone because there the old text stays.
    void editCell(const QString &name, int column, const QString &text)
    {
        typeInCell(name, column, text);
        QTRY_COMPARE(model()->index(rowOf(name), column).data(Qt::EditRole).toString(), text);
    }
    void editBase(const QString &name, const QString &text) { editCell(name, PayRunModel::BaseSalary, text); }

    // Returns the first visible control of that type with that accessible name; hidden ones are
    // skipped, and nullptr comes back with a warning when none matches.
    template <typename Control> Control *named(const QString &name)
    {
        for (Control *control : m_page->findChildren<Control *>()) {
            if (control->accessibleName() == name && control->isVisible())
                return control;
        }
        qWarning() << "no control named" << name;
        return nullptr;
    }
    // Processes events and deferred deletions after the click, so controls that the page rebuilds
    // are in place before the next named lookup.
    void press(const QString &name)
    {
        QTest::mouseClick(named<QAbstractButton>(name), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Select all then Delete empties the field, so it ends up holding exactly the given text.
    void retype(const QString &field, const QString &text)
    {
        QLineEdit *edit = named<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }

    // Empty when the page shows no transient message.
    QString message()
    {
        const TransientMessage *shown = TransientMessage::current(m_page.get());
        return shown ? shown->text() : QString();
    }
    QList<RowMap> archives() { return m_db.query(QStringLiteral("SELECT * FROM salary_archives ORDER BY id")); }
    int previews() const { return int(m_fakes.printPreview->requests.size()); }
    // Reads the newest print-preview request as a PayslipRunDocument; there must be at least one
    // request.
    const PayslipRunDocument &previewed()
    {
        return static_cast<const PayslipRunDocument &>(*m_fakes.printPreview->requests.last().document);
    }
    void issue() { QTest::mouseClick(m_page->issueButton(), Qt::LeftButton); }
    // Issues and waits for the archive rows and the preview.
    void issueAndWait(int rows)
    {
        const int before = previews();
        issue();
        QTRY_COMPARE_WITH_TIMEOUT(archives().size(), rows, 20000);
        QTRY_COMPARE(previews(), before + 1);
    }

    // An advance on salary of the worker, still to deduct.
    qint64 advance(const QString &name, QDate date, double amount)
    {
        return insert(
            QStringLiteral("salary_advances"),
            {{"employee_id", m_workers.value(name)}, {"advance_date", date.toString(Qt::ISODate)}, {"amount", amount}});
    }
    // The archive row that deducted the advance; null while none has.
    QVariant deductedBy(qint64 advanceId)
    {
        return m_db.query(QStringLiteral("SELECT archive_id FROM salary_advances WHERE id = ?"), {advanceId})
            .first()
            .value("archive_id");
    }
    // The last day of the current month; one day more gives the first day of the next month.
    QDate lastDayOfThisMonth()
    {
        const QDate today = QDate::currentDate();
        return QDate(today.year(), today.month(), today.daysInMonth());
    }

    // Every row must belong to Sarl Atlas. QCOMPARE on doubles compares fuzzily, so sums such as
    // 27300 - 1007.4 match the stored values.
    void compareArchive(const RowMap &row, const Archived &expected, const QString &month)
    {
        QCOMPARE(row.value("employee_id").toLongLong(), m_workers.value(expected.name));
        QCOMPARE(row.value("entreprise_id").toLongLong(), m_atlas);
        if (expected.branchId.isNull())
            QVERIFY(row.value("branch_id").isNull());
        else
            QCOMPARE(row.value("branch_id").toLongLong(), expected.branchId.toLongLong());
        QCOMPARE(row.value("salary").toDouble(), expected.salary);
        QCOMPARE(row.value("irg").toDouble(), expected.irg);
        QCOMPARE(row.value("cnas").toDouble(), expected.cnas);
        QCOMPARE(row.value("net_salary").toDouble(), expected.netSalary);
        QCOMPARE(row.value("month").toString(), month);
    }

private slots:
    void initTestCase()
    {
        // Right-to-left for the whole run, as the page's Arabic texts are shown.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        m_fakes = FakeServices::install();
    }

    // Sarl Atlas has a branch, Oran: a worker of the branch, one at the head office (salary typed in
    // Arabic-Indic digits, special income-tax regime), one who left, and one archived. "Entreprise
    // vide" has no worker; Numidia has one.
    void init()
    {
        m_db.clear();
        // Ids change after each clear, so the name-to-id map is rebuilt with the rows.
        m_workers.clear();
        m_atlas = insert(
            QStringLiteral("entreprises"),
            {{"name", atlas}, {"activity", QStringLiteral("Commerce")}, {"adherent_number", QStringLiteral("A-778")}});
        m_oran = insert(QStringLiteral("branches"), {{"entreprise_id", m_atlas}, {"name", QStringLiteral("Oran")}});
        // The regime defaults to null and the archived flag to 0; each new id is recorded under
        // the worker's name for the helpers.
        const auto hire
            = [this](const QString &name, const QString &matricule, const QVariant &branch, const QString &salary,
                     const QString &status, const QVariant &regime = {}, int archived = 0) {
                  m_workers.insert(name,
                                   insert(QStringLiteral("employees"),
                                          {{"name", name},
                                           {"matricule", matricule},
                                           {"entreprise_id", m_atlas},
                                           {"branch_id", branch},
                                           {"position", QStringLiteral("Comptable")},
                                           {"salary", salary},
                                           {"status", status},
                                           {"irg_regime", regime},
                                           {"is_archived", archived}}));
              };
        // Yasmine has no branch, a salary in Arabic-Indic digits and the special IRG regime;
        // matricule "10" orders her after "2" and "3".
        hire(yasmine, QStringLiteral("10"), {}, QStringLiteral("٤٥٠٠٠"), QStringLiteral("Actif"),
             QStringLiteral("special"));
        hire(amine, QStringLiteral("2"), m_oran, QStringLiteral("30000"), QStringLiteral("Actif"));
        // A worker with this status is listed but starts unchecked.
        hire(karim, QStringLiteral("3"), m_oran, QStringLiteral("25000"), QStringLiteral("Résilié"));
        // Archived, so the run lists only the other three workers of Sarl Atlas.
        hire(QStringLiteral("Ancien"), QStringLiteral("1"), m_oran, QStringLiteral("20000"), QStringLiteral("Actif"),
             {}, 1);
        insert(QStringLiteral("entreprises"), {{"name", QStringLiteral("Entreprise vide")}});
        // Nadia is not put in m_workers; she only gives Numidia one worker.
        const qint64 numidia = insert(QStringLiteral("entreprises"), {{"name", QStringLiteral("Numidia")}});
        insert(QStringLiteral("employees"), {{"name", QStringLiteral("Nadia")}, {"entreprise_id", numidia}});
        // Resets the scheme that issueArchivesTheCheckedWorkers changes, and waits until the
        // setting is written.
        await(payroll_settings::setIrgScheme(IrgScheme::Original));
        // Each test starts with no preview requests, so previews() counts only its own.
        m_fakes.printPreview->requests.clear();
    }

    // Destroys the page after each test, so the next open() builds a fresh one.
    void cleanup() { m_page.reset(); }

    // The current workers of the company by matricule, the active ones checked; a branch narrows them.
    void listsTheCompanysCurrentWorkers()
    {
        open();
        // With no period chosen, the page opens on the current month.
        QCOMPARE(m_page->periodChooser()->period(), PayPeriod::of(QDate::currentDate()));
        chooseCompany(atlas, 3);
        // Ordered by matricule as a number: 2, 3, 10, where text order would put "10" first.
        QCOMPARE(column(PayRunModel::Name), QStringList({amine, karim, yasmine}));
        QCOMPARE(column(PayRunModel::Matricule), QStringList({"2", "3", "10"}));
        QCOMPARE(checks(), QList<bool>({true, false, true}));
        QCOMPARE(column(PayRunModel::State), QStringList({"Actif", QStringLiteral("Résilié"), "Actif"}));
        // Arabic-Indic digits read as digits; the special regime is smoothed under the law only.
        QCOMPARE(cell(yasmine, PayRunModel::BaseSalary), QStringLiteral("٤٥٠٠٠"));
        // Gains 45000, CNAS 9% of it is 4050, and 45000 - 4050 = 40950 before IRG; 40950 - 3356.50
        // = 37593.50 to pay.
        QCOMPARE(cell(yasmine, PayRunModel::Gains), QStringLiteral("45000.00"));
        QCOMPARE(cell(yasmine, PayRunModel::CnasDeduction), QStringLiteral("4050.00"));
        QCOMPARE(cell(yasmine, PayRunModel::NetBeforeIrg), QStringLiteral("40950.00"));
        QCOMPARE(cell(yasmine, PayRunModel::Irg), QStringLiteral("3356.50"));
        QCOMPARE(cell(yasmine, PayRunModel::NetPay), QStringLiteral("37593.50"));

        // What a screen reader reads: the cells' texts, the check box by the worker's name, the
        // totals of the checked workers as a sentence.
        QCOMPARE(spoken(amine, PayRunModel::Pay), QStringLiteral("دفع ") + amine);
        // Amine: 30000 less 2700 of CNAS is 27300, and less 1007.40 of IRG it is 26292.60.
        QCOMPARE(spoken(amine, PayRunModel::NetPay), QStringLiteral("26292.60"));
        // The totals cover the two checked workers: 30000 + 45000 base, 2700 + 4050 CNAS, 1007.40
        // + 3356.50 IRG and 26292.60 + 37593.50 to pay.
        QCOMPARE(QAccessible::queryAccessibleInterface(m_page->totalsRow())->text(QAccessible::Name),
                 QStringLiteral("المجموع: 2 عامل، الراتب الأساسي 75000.00 DA، المكاسب 75000.00 DA، اقتطاع CNAS "
                                "6750.00 DA، الصافي قبل IRG 68250.00 DA، IRG 4363.90 DA، الصافي للدفع 63886.10 DA، "
                                "تسبيقات 0.00 DA، الصافي بعد التسبيقات 63886.10 DA"));

        QComboBox *branches = m_page->branchChoice();
        // The all-branches entry and Oran.
        QCOMPARE(branches->count(), 2);
        QCOMPARE(branches->currentText(), QStringLiteral("كل الفروع"));
        QVERIFY(chooseEntry(branches, QStringLiteral("Oran")));
        // Yasmine has no branch, so only the two Oran workers remain.
        QTRY_COMPARE(column(PayRunModel::Name), QStringList({amine, karim}));
        QVERIFY(chooseEntry(branches, QStringLiteral("كل الفروع")));
        QTRY_COMPARE(model()->rowCount(), 3);

        chooseCompany(QStringLiteral("Entreprise vide"), 0);
        QCOMPARE(m_page->noWorkersLine()->text(), QStringLiteral("لا يوجد عمال في هذه الشركة"));
        // An empty company hides the table and shows the line instead.
        QVERIFY(!m_page->view()->isVisible());
    }

    // Checking follows the keyboard; a base is corrected for this run alone, and one that cannot be
    // read counts 0, shows red and cannot be paid until it is corrected.
    void basesAndChecksFollowTheUser()
    {
        open();
        chooseCompany(atlas, 3);
        toggle(karim);
        toggle(yasmine);
        // Karim becomes checked and Yasmine unchecked; Amine is unchanged.
        QCOMPARE(checks(), QList<bool>({true, true, false}));
        QCOMPARE(m_page->totalsRow()->sentence().left(17), QStringLiteral("المجموع: 2 عامل، "));

        // The space makes the amount unreadable: it counts 0, the cell turns red with a tooltip,
        // and Amine is unchecked on his own.
        editBase(amine, QStringLiteral("30 000"));
        const QModelIndex base = model()->index(rowOf(amine), PayRunModel::BaseSalary);
        QCOMPARE(base.data().toString(), QStringLiteral("30 000"));
        QCOMPARE(base.data(Qt::ForegroundRole).value<QColor>(), QColor(0xD3, 0x2F, 0x2F));
        QCOMPARE(base.data(Qt::ToolTipRole).toString(), QStringLiteral("مبلغ غير مقروء"));
        QCOMPARE(cell(amine, PayRunModel::NetPay), QStringLiteral("0.00"));
        QCOMPARE(checks(), QList<bool>({false, true, false}));
        // Space is ignored while the base cannot be read.
        toggle(amine); // cannot be checked
        QCOMPARE(checks(), QList<bool>({false, true, false}));

        // Arabic-Indic digits with a comma as the decimal mark read as 32000.5; Amine is checked
        // again without a toggle.
        editBase(amine, QStringLiteral("٣٢٠٠٠,٥"));
        QVERIFY(!base.data(Qt::ForegroundRole).isValid());
        QCOMPARE(cell(amine, PayRunModel::Gains), QStringLiteral("32000.50"));
        QCOMPARE(checks(), QList<bool>({true, true, false}));
        // The corrected base stays in this run: the worker's stored salary is still 30000.
        QCOMPARE(m_db.query(QStringLiteral("SELECT salary FROM employees WHERE id = ?"), {m_workers[amine]})
                     .first()
                     .value("salary")
                     .toString(),
                 QStringLiteral("30000"));

        // A net of 0 or less is not paid.
        editBase(karim, QStringLiteral("0"));
        QCOMPARE(checks(), QList<bool>({true, false, false}));
    }

    // One issue: a row per checked worker with the payslip screen's figures under the settings'
    // scheme and the worker's regime, the chosen month, and one PDF with a page per worker.
    void issueArchivesTheCheckedWorkers_data()
    {
        QTest::addColumn<IrgScheme>("scheme");
        QTest::addColumn<double>("amineIrg");
        QTest::addColumn<double>("yasmineIrg");
        // Amine's IRG is 1007.4 under the original scheme and 0 under the 2022 law; Yasmine's
        // special regime gives 3356.5 and 3136.48.
        QTest::newRow("original") << IrgScheme::Original << 1007.4 << 3356.5;
        QTest::newRow("law of 2022") << IrgScheme::FinanceLaw2022 << 0.0 << 3136.48;
    }

    void issueArchivesTheCheckedWorkers()
    {
        QFETCH(IrgScheme, scheme);
        QFETCH(double, amineIrg);
        QFETCH(double, yasmineIrg);
        await(payroll_settings::setIrgScheme(scheme));
        open();
        chooseCompany(atlas, 3);
        // March of last year, so the archives carry a month other than the current one.
        choosePeriod(3, m_year);
        issueAndWait(2);
        QTRY_COMPARE(message(), QStringLiteral("✅ تم إصدار 2 كشف راتب"));

        const QString month = PayPeriod {m_year, 3}.isoText();
        const QList<RowMap> rows = archives();
        // The salary column holds the net before IRG (30000 less 9%, that is 27300), and the cnas
        // column holds the CNAS base, 30000.
        compareArchive(rows[0], {amine, m_oran, 27300, amineIrg, 30000, 27300 - amineIrg}, month);
        compareArchive(rows[1], {yasmine, {}, 40950, yasmineIrg, 45000, 40950 - yasmineIrg}, month);
        // Both rows of one issue share one creation time.
        QCOMPARE(rows[0].value("created_at"), rows[1].value("created_at"));
        const std::optional<QList<ElementSalaire>> elements = decodeElements(rows[1].value("elements").toString());
        QVERIFY(elements);
        // The stored elements are the defaults for a base of 45000.00, with the second element's
        // base set to 45000.00 too.
        QList<ElementSalaire> expected = defaultElements(QStringLiteral("45000.00"));
        expected[1].base = QStringLiteral("45000.00");
        QCOMPARE(*elements, expected);

        QCOMPARE(m_fakes.printPreview->requests.last().suggestedFileName,
                 QStringLiteral("fiche_paie_Sarl Atlas_%1.pdf").arg(month));
        const QStringList pages = pdfPageTexts(previewed().pdfBytes());
        QCOMPARE(pages.size(), 2);
        const QString band = QStringLiteral("Fiche de paie - ") + PayPeriod {m_year, 3}.frenchTitle();
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        for (int i = 0; i < 2; ++i) {
            // simplified() collapses the PDF text's line breaks and runs of spaces, so each line
            // can be matched as one string.
            const QString text = pages[i].simplified();
            const RowMap &row = rows[i];
            for (const QString &line :
                 {band, QStringLiteral("Nom: ") + (i == 0 ? amine : yasmine), QStringLiteral("Date: ") + today,
                  QStringLiteral("Société: Sarl Atlas"), QStringLiteral("N° Adhérent: A-778"),
                  QStringLiteral("Net à payer: %1 DA").arg(row.value("net_salary").toDouble(), 0, 'f', 2)})
                QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in ") + text));
        }
        // Only Amine belongs to a branch, so only his page names it.
        QVERIFY(pages[0].contains(QStringLiteral("Branche: Oran")));

        // Paid now: the state says so and the workers are unchecked.
        QTRY_COMPARE(cell(amine, PayRunModel::State), QStringLiteral("صدر في ") + today);
        QCOMPARE(checks(), QList<bool>({false, false, false}));
    }

    // Elements of the template apply to every worker: one added while the CNAS base is empty lands
    // above it and counts in it; once the CNAS row is filled, one lands below it, in the salary but
    // outside the CNAS base.
    void templateElementsApplyToEveryWorker()
    {
        open();
        chooseCompany(atlas, 3);
        // In the template the base salary comes from each worker, so its base is a read-only
        // placeholder.
        QCOMPARE(named<QLineEdit>(QStringLiteral("Base: Salaire de base"))->text(), QStringLiteral("حسب العامل"));
        QVERIFY(named<QLineEdit>(QStringLiteral("Base: Salaire de base"))->isReadOnly());
        press(QStringLiteral("Ajouter un élément"));
        // The added element is the second, named by its position until it is renamed.
        QLineEdit *bonusName = named<QLineEdit>(QStringLiteral("Élément 2"));
        bonusName->selectAll();
        typeText(bonusName, QStringLiteral("Prime"));
        retype(QStringLiteral("Base: Prime"), QStringLiteral("5000"));
        // Filling the CNAS row here means later elements land below it, outside the CNAS base.
        press(QStringLiteral("حساب CNAS"));
        QCOMPARE(named<QLineEdit>(QStringLiteral("Base: Sec. sociale (CNAS)"))->text(), QStringLiteral("حسب العامل"));
        press(QStringLiteral("Ajouter un élément"));
        // Fourth element, added after the CNAS row.
        QLineEdit *panierName = named<QLineEdit>(QStringLiteral("Élément 4"));
        panierName->selectAll();
        typeText(panierName, QStringLiteral("Panier"));
        retype(QStringLiteral("Base: Panier"), QStringLiteral("100"));
        retype(QStringLiteral("Taux: Panier"), QStringLiteral("30"));

        QStringList names;
        for (const ElementSalaire &element : m_page->templateElements())
            names.append(element.name);
        QCOMPARE(names, QStringList({"Salaire de base", "Prime", "Sec. sociale (CNAS)", "Panier"}));
        // Amine: 30000 + 5000 of Prime + 100 × 30 of Panier = 38000; CNAS is 9% of 35000 = 3150;
        // 38000 - 3150 = 34850.
        QCOMPARE(cell(amine, PayRunModel::Gains), QStringLiteral("38000.00"));
        QCOMPARE(cell(amine, PayRunModel::CnasDeduction), QStringLiteral("3150.00"));
        QCOMPARE(cell(amine, PayRunModel::NetBeforeIrg), QStringLiteral("34850.00"));

        // Unchecks Yasmine, so only Amine's row is written.
        toggle(yasmine);
        issueAndWait(1);
        const RowMap row = archives().first();
        QCOMPARE(row.value("cnas").toDouble(), 35000.0);
        QCOMPARE(row.value("salary").toDouble(), 34850.0);
        const std::optional<QList<ElementSalaire>> elements = decodeElements(row.value("elements").toString());
        QVERIFY(elements);
        QCOMPARE(elements->size(), 4);
        // The archived template holds Amine's own base and the CNAS base that includes the Prime.
        QCOMPARE(elements->at(0).base, QStringLiteral("30000.00"));
        QCOMPARE(elements->at(2).base, QStringLiteral("35000.00"));
        QCOMPARE(elements->at(3).taux, QStringLiteral("30"));
    }

    // A second run of the month flags the workers paid; paying one again needs a confirmation that
    // names them, and "إلغاء" issues nothing. Another month has nobody paid.
    void secondRunAsksBeforePayingAgain()
    {
        open();
        chooseCompany(atlas, 3);
        issueAndWait(2);
        // Destroying and reopening the page reads the paid state back from the database.
        m_page.reset();

        open();
        chooseCompany(atlas, 3);
        const QString paid = QStringLiteral("صدر في ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QTRY_COMPARE(column(PayRunModel::State), QStringList({paid, QStringLiteral("Résilié"), paid}));
        QCOMPARE(checks(), QList<bool>({false, false, false}));
        toggle(amine);
        // Amine was paid this month; Karim was not, so only Amine is named in the question.
        toggle(karim);

        issue();
        auto *dialog = m_page->findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        QVERIFY2(dialog->question().contains(amine), qPrintable(dialog->question()));
        QVERIFY(!dialog->question().contains(karim));
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("إلغاء"));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        m_db.settle();
        // Cancelling writes nothing and opens no preview.
        QCOMPARE(archives().size(), 2);
        QCOMPARE(previews(), 1);

        issue();
        dialog = m_page->findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // Confirming pays both: two rows more than the first run's two.
        QTRY_COMPARE_WITH_TIMEOUT(archives().size(), 4, 20000);
        QTRY_COMPARE(previews(), 2);
        QCOMPARE(pdfPageTexts(previewed().pdfBytes()).size(), 2);
        QTRY_COMPARE(cell(karim, PayRunModel::State), paid);

        // The month after the current one (December wraps to 1), in last year, where nobody was
        // paid.
        choosePeriod(QDate::currentDate().month() % 12 + 1, m_year);
        QTRY_COMPARE(checks(), QList<bool>({true, false, true}));
        QCOMPARE(column(PayRunModel::State), QStringList({"Actif", QStringLiteral("Résilié"), "Actif"}));
    }

    // A failed write leaves no row, no document, and says why on the window.
    void failedWriteWritesNothing()
    {
        // The trigger aborts only Yasmine's insert; Amine's row comes before hers, so an empty
        // table afterwards means the whole run was undone.
        m_db.query(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON salary_archives WHEN NEW.employee_id = %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END")
                       .arg(m_workers[yasmine]));
        open();
        chooseCompany(atlas, 3);
        issue();
        // The message carries the database's error text.
        QTRY_COMPARE_WITH_TIMEOUT(message(), QStringLiteral("❌ تعذّر حفظ كشوف الرواتب: refused for the test"), 20000);
        QVERIFY(archives().isEmpty());
        QCOMPARE(previews(), 0);
        // The checks stay as they were, so the same run can be issued again.
        QCOMPARE(checks(), QList<bool>({true, false, true}));
        m_db.query(QStringLiteral("DROP TRIGGER refuse"));

        // Needs the trigger dropped above.
        issueAndWait(2); // the page can issue again
    }

    // "إلغاء" in the progress stops the run before anything is written.
    void cancelBeforeTheWriteWritesNothing()
    {
        open();
        chooseCompany(atlas, 3);
        issue();
        auto *progress = m_page->findChild<QProgressDialog *>();
        QVERIFY(progress);
        QPushButton *cancel = progress->findChild<QPushButton *>();
        QCOMPARE(cancel->text(), QStringLiteral("إلغاء"));
        // Cancelling before the write shows the message at once.
        cancel->click();
        QCOMPARE(message(), QStringLiteral("⚠️ تم إلغاء الإصدار: لم يُحفظ أي كشف"));
        // Gives any work still running a moment before checking that nothing was written.
        QTest::qWait(300);
        m_db.settle();
        QVERIFY(archives().isEmpty());
        QCOMPARE(previews(), 0);

        issueAndWait(2);
    }

    // The month's variables change the worker's figures at once; days and hours that cannot be are
    // refused at the cell, an unreadable text counts 0 and blocks the payslip, long overtime warns.
    void monthVariablesOfAWorker()
    {
        open();
        chooseCompany(atlas, 3);
        // Two days of absence out of 30 take 2 × 1000 from 30000.
        editCell(amine, PayRunModel::AbsenceDays, QStringLiteral("2"));
        // 30000 less 2000, 9% of it, then the original scale.
        QCOMPARE(cell(amine, PayRunModel::Gains), QStringLiteral("28000.00"));
        QCOMPARE(cell(amine, PayRunModel::NetBeforeIrg), QStringLiteral("25480.00"));
        // The cell keeps "٥" as typed and counts it as 5 hours; the existing comment gives their
        // value.
        editCell(amine, PayRunModel::OvertimeHours, QStringLiteral("٥")); // 1298.10
        editCell(amine, PayRunModel::Bonus, QStringLiteral("1000,5"));
        // 28000 + 1298.10 + 1000.50 = 30298.60, and 9% of it is 2726.874, shown as 2726.87.
        QCOMPARE(cell(amine, PayRunModel::Gains), QStringLiteral("30298.60"));
        QCOMPARE(cell(amine, PayRunModel::CnasDeduction), QStringLiteral("2726.87"));

        // Types a refused value, waits for the warning, and checks that the cell keeps its
        // previous text and the gains do not move.
        const auto refused = [&](int column, const QString &typed, const QString &kept, const QString &why) {
            typeInCell(amine, column, typed);
            QTRY_COMPARE(message(), why);
            QCOMPARE(model()->index(rowOf(amine), column).data(Qt::EditRole).toString(), kept);
            QCOMPARE(cell(amine, PayRunModel::Gains), QStringLiteral("30298.60"));
        };
        refused(PayRunModel::AbsenceDays, QStringLiteral("-1"), QStringLiteral("2"), QStringLiteral("⚠️ أيام الغياب من 0 إلى 30"));
        refused(PayRunModel::AbsenceDays, QStringLiteral("31"), QStringLiteral("2"), QStringLiteral("⚠️ أيام الغياب من 0 إلى 30"));
        refused(PayRunModel::OvertimeHours, QStringLiteral("-3"), QStringLiteral("٥"),
                QStringLiteral("⚠️ الساعات الإضافية لا تكون سالبة"));

        // An unreadable bonus counts 0: 30298.60 - 1000.50 = 29298.10, and Amine is unchecked.
        editCell(amine, PayRunModel::Bonus, QStringLiteral("mille"));
        const QModelIndex bonus = model()->index(rowOf(amine), PayRunModel::Bonus);
        QCOMPARE(bonus.data(Qt::ForegroundRole).value<QColor>(), QColor(0xD3, 0x2F, 0x2F));
        QCOMPARE(bonus.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("مبلغ غير مقروء"));
        QCOMPARE(cell(amine, PayRunModel::Gains), QStringLiteral("29298.10"));
        QCOMPARE(checks(), QList<bool>({false, false, true}));

        // 40 hours carry a warning tooltip; 34 hours carry none.
        editCell(amine, PayRunModel::OvertimeHours, QStringLiteral("40"));
        QVERIFY(model()->index(rowOf(amine), PayRunModel::OvertimeHours).data(Qt::ToolTipRole).toString().startsWith("⚠️"));
        editCell(amine, PayRunModel::OvertimeHours, QStringLiteral("34"));
        QVERIFY(!model()->index(rowOf(amine), PayRunModel::OvertimeHours).data(Qt::ToolTipRole).isValid());

        // Tab in an open cell keeps what was typed and leaves the table, as from any other field.
        PayRunView *view = m_page->view();
        view->setFocus();
        view->setCurrentIndex(model()->index(rowOf(yasmine), PayRunModel::AbsenceDays));
        QTest::keyClick(view, Qt::Key_F2);
        auto *editor = view->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        typeText(editor, QStringLiteral("1"));
        // Tab commits the editor's text and moves focus out of the table, to the totals row.
        QTest::keyClick(editor, Qt::Key_Tab);
        QTRY_COMPARE(cell(yasmine, PayRunModel::AbsenceDays), QStringLiteral("1"));
        QTRY_COMPARE(m_page->focusWidget(), m_page->totalsRow());
    }

    // What the user typed for a company and month is in the file as it is typed: a new page (the
    // program started again) shows it; another month has its own; issuing keeps it.
    void draftSurvivesARestart()
    {
        open();
        chooseCompany(atlas, 3);
        press(QStringLiteral("Ajouter un élément"));
        retype(QStringLiteral("Base: Nouvel élément"), QStringLiteral("500"));
        editCell(amine, PayRunModel::AbsenceDays, QStringLiteral("1"));
        // An unreadable base, kept as typed in the draft.
        editBase(yasmine, QStringLiteral("abc"));
        // Karim starts unchecked, so this checks him.
        toggle(karim);
        // Lets the draft's writes finish before the page is destroyed.
        m_db.settle();
        const QStringList typed = column(PayRunModel::BaseSalary) + column(PayRunModel::AbsenceDays);
        const QStringList gains = column(PayRunModel::Gains);
        const QList<bool> checked = checks();
        m_page.reset();

        open();
        chooseCompany(atlas, 3);
        // The draft holds three template elements: the two defaults plus the one added.
        QCOMPARE(m_page->templateElements().size(), 3);
        QCOMPARE(m_page->templateElements().at(1).base, QStringLiteral("500"));
        QCOMPARE(column(PayRunModel::BaseSalary) + column(PayRunModel::AbsenceDays), typed);
        QCOMPARE(column(PayRunModel::Gains), gains);
        QCOMPARE(checks(), checked);

        // Another month starts from the defaults, and the first one comes back as it was left.
        const PayPeriod now = m_page->periodChooser()->period();
        choosePeriod(now.month % 12 + 1, m_year);
        // The other month has no draft, so it shows the two default elements and the stored
        // salaries.
        QTRY_COMPARE(m_page->templateElements().size(), 2);
        QCOMPARE(cell(amine, PayRunModel::AbsenceDays), QString());
        QCOMPARE(cell(yasmine, PayRunModel::BaseSalary), QStringLiteral("٤٥٠٠٠"));
        choosePeriod(now.month, now.year);
        QTRY_COMPARE(m_page->templateElements().size(), 3);
        QCOMPARE(column(PayRunModel::BaseSalary) + column(PayRunModel::AbsenceDays), typed);

        // Yasmine's "abc" cannot be paid, so the two rows are Amine's and Karim's.
        issueAndWait(2);
        m_page.reset();
        open();
        chooseCompany(atlas, 3);
        QCOMPARE(cell(amine, PayRunModel::AbsenceDays), QStringLiteral("1"));
        QCOMPARE(checks(), QList<bool>({false, false, false})); // both paid now
    }

    // The company's seniority and each worker's standing elements, in the table and in the archive.
    void seniorityAndStandingElements()
    {
        // Seniority earns 1% a year, capped at 10%.
        m_db.query(QStringLiteral("UPDATE entreprises SET iep_rate = 1, iep_cap = 10 WHERE id = ?"), {m_atlas});
        m_db.query(QStringLiteral("UPDATE employees SET hire_date = '2019-01-31', prior_years = 4 WHERE id = ?"),
                   {m_workers[amine]});
        m_db.query(QStringLiteral("UPDATE employees SET prior_years = 30 WHERE id = ?"), {m_workers[yasmine]});
        await(DBHelper().setEmployeeElements(m_workers[amine],
                                             {{{"name", "Panier"}, {"base", "100"}, {"taux", "22"}, {"inside_cnas", 0}},
                                              {{"name", "Prime de rendement"}, {"base", "2000"}, {"taux", ""},
                                               {"inside_cnas", 1}}}));
        open();
        // The period is chosen before the company, so the company's rows are computed for January
        // 2026.
        const PayPeriod january {2026, 1};
        choosePeriod(january.month, january.year);
        chooseCompany(atlas, 3);
        // Amine: 7 whole years at the end of January 2026 and 4 before, capped at 10%: 3000 of IEP.
        QTRY_COMPARE(cell(amine, PayRunModel::Gains), QStringLiteral("37200.00"));
        QCOMPARE(cell(amine, PayRunModel::CnasDeduction), QStringLiteral("3150.00"));
        // Yasmine: 30 years before the hire, 10% of 45000.
        QCOMPARE(cell(yasmine, PayRunModel::Gains), QStringLiteral("49500.00"));

        // 3 days of 33000 / 30 = 1100 each, shown as -3300 in the archive.
        editCell(amine, PayRunModel::AbsenceDays, QStringLiteral("3"));
        toggle(yasmine);
        issueAndWait(1);
        const std::optional<QList<ElementSalaire>> elements = decodeElements(archives().first().value("elements").toString());
        QVERIFY(elements);
        QStringList rows;
        for (const ElementSalaire &element : *elements)
            rows.append(element.name + ' ' + element.base + ' ' + element.taux);
        // The CNAS base 31700 is 30000 + 3000 + 2000 - 3300; the Panier, outside it, comes last.
        QCOMPARE(rows, (QStringList {"Salaire de base 30000.00 ", "Indemnité d'expérience (IEP) 30000.00 10%",
                                     "Prime de rendement 2000 ", "Retenue absence (3 j) -3300.00 ",
                                     "Sec. sociale (CNAS) 31700.00 9%", "Panier 100 22"}));
        QCOMPARE(archives().first().value("month").toString(), QStringLiteral("2026-01"));
        const QString page = pdfPageTexts(previewed().pdfBytes()).first();
        QVERIFY2(page.contains(QStringLiteral("Absences: 3 j")), qPrintable(page));
        // No overtime was typed, so the page has no overtime line.
        QVERIFY(!page.contains(QStringLiteral("Heures sup.")));
    }

    // A worker paid below the minimum wage in force on the month's first day is flagged, never refused.
    void minimumWageFlag_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("state");
        // December 2025's minimum is 20000 and January 2026's is 24000. Amine's 21000 falls below
        // only the second; his 5000 of Panier, outside CNAS, does not count.
        QTest::newRow("December 2025: 20000") << 12 << 2025 << QStringLiteral("Actif");
        QTest::newRow("January 2026: 24000")
            << 1 << 2026 << QStringLiteral("Actif، ⚠️ أقل من الأجر الوطني الأدنى المضمون (24000 دج)");
    }

    void minimumWageFlag()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, state);
        m_db.query(QStringLiteral("UPDATE employees SET salary = '21000' WHERE id = ?"), {m_workers[amine]});
        // A standing element outside the CNAS base does not lift the worker above it.
        await(DBHelper().setEmployeeElements(m_workers[amine],
                                             {{{"name", "Panier"}, {"base", "5000"}, {"taux", ""}, {"inside_cnas", 0}}}));
        open();
        choosePeriod(month, year);
        chooseCompany(atlas, 3);
        QTRY_COMPARE(cell(amine, PayRunModel::State), state);
        QCOMPARE(cell(yasmine, PayRunModel::State), QStringLiteral("Actif"));
        // Flagged, Amine still stays checked.
        QCOMPARE(checks(), QList<bool>({true, false, true}));
        if (state != QLatin1String("Actif"))
            QVERIFY(spoken(amine, PayRunModel::State).contains(QStringLiteral("الأجر الوطني الأدنى")));
    }

    // The worker's advances up to the end of the month (not those after it) show in the run, its
    // totals and the payslip; issuing deducts them once: a second run of the month deducts nothing.
    void advancesAreDeductedOnce()
    {
        // Last month's 3000 and the 2000.5 of the month's last day count; the 1000 dated the next
        // day does not.
        const qint64 early = advance(amine, QDate::currentDate().addMonths(-1), 3000);
        const qint64 lastDay = advance(amine, lastDayOfThisMonth(), 2000.5);
        const qint64 nextMonth = advance(amine, lastDayOfThisMonth().addDays(1), 1000);
        open();
        chooseCompany(atlas, 3);
        QTRY_COMPARE(cell(amine, PayRunModel::Advances), QStringLiteral("5000.50"));
        QCOMPARE(model()->headerData(PayRunModel::Advances, Qt::Horizontal).toString(), QStringLiteral("تسبيقات"));
        QCOMPARE(model()->headerData(PayRunModel::NetAfterAdvances, Qt::Horizontal).toString(),
                 QStringLiteral("الصافي بعد التسبيقات"));
        QCOMPARE(cell(amine, PayRunModel::NetPay), QStringLiteral("26292.60"));
        // 26292.60 - 5000.50 = 21292.10.
        QCOMPARE(cell(amine, PayRunModel::NetAfterAdvances), QStringLiteral("21292.10"));
        QCOMPARE(spoken(amine, PayRunModel::NetAfterAdvances), QStringLiteral("21292.10"));
        QCOMPARE(cell(yasmine, PayRunModel::Advances), QStringLiteral("0.00"));
        QCOMPARE(cell(yasmine, PayRunModel::NetAfterAdvances), QStringLiteral("37593.50"));
        const QString sentence = m_page->totalsRow()->sentence();
        QVERIFY2(sentence.startsWith(QStringLiteral("المجموع: 2 عامل، الراتب الأساسي 75000.00 DA، ")),
                 qPrintable(sentence));
        // The totals subtract the advances too: 63886.10 - 5000.50 = 58885.60.
        QVERIFY2(sentence.endsWith(QStringLiteral("الصافي للدفع 63886.10 DA، تسبيقات 5000.50 DA، الصافي بعد التسبيقات "
                                                  "58885.60 DA")),
                 qPrintable(sentence));

        issueAndWait(2);
        const QList<RowMap> rows = archives();
        // Both advances point at Amine's archive row, which marks them deducted.
        QCOMPARE(deductedBy(early), rows[0].value("id"));
        QCOMPARE(deductedBy(lastDay), rows[0].value("id"));
        QVERIFY(deductedBy(nextMonth).isNull());
        // The archive's net is before advances; only the payslip shows the net after them.
        QCOMPARE(rows[0].value("net_salary").toDouble(), 26292.6); // the archive keeps the net salary
        const QStringList pages = pdfPageTexts(previewed().pdfBytes());
        const QString amines = pages[0].simplified();
        for (const QString &line : {QStringLiteral("IRG 1007.40 Avance sur salaire 5000.50 TOTAL"),
                                    QStringLiteral("Net à payer: 21292.10 DA")})
            QVERIFY2(amines.contains(line), qPrintable(line + QStringLiteral(" in ") + amines));
        QVERIFY(!pages[1].contains(QStringLiteral("Avance")));
        QVERIFY(pages[1].simplified().contains(QStringLiteral("Net à payer: 37593.50 DA")));
        // Once deducted, the advances no longer show in the run.
        QTRY_COMPARE(cell(amine, PayRunModel::Advances), QStringLiteral("0.00"));

        // Amine again, in the same month: nothing left to deduct.
        toggle(amine);
        issue();
        auto *dialog = m_page->findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(archives().size(), 3, 20000);
        QTRY_COMPARE(previews(), 2);
        QCOMPARE(deductedBy(early), rows[0].value("id"));
        QVERIFY(deductedBy(nextMonth).isNull());
        const QString again = pdfPageTexts(previewed().pdfBytes()).first().simplified();
        QVERIFY(!again.contains(QStringLiteral("Avance")));
        // With nothing left to deduct, the page shows the whole net.
        QVERIFY(again.contains(QStringLiteral("Net à payer: 26292.60 DA")));
    }

    // A run whose write fails, or that is cancelled, deducts nothing; the next one deducts.
    void failedOrCancelledRunDeductsNothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("a later row of the run fails") << false;
        QTest::newRow("cancelled") << true;
    }

    void failedOrCancelledRunDeductsNothing()
    {
        QFETCH(bool, cancel);
        const qint64 pending = advance(amine, QDate::currentDate(), 4000);
        // Amine's row comes before Yasmine's, so his write succeeds before hers aborts the run.
        if (!cancel) // Amine's row comes first and goes through; Yasmine's, after it, fails.
            m_db.query(
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON salary_archives WHEN NEW.employee_id = %1 "
                               "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END")
                    .arg(m_workers[yasmine]));
        open();
        chooseCompany(atlas, 3);
        QTRY_COMPARE(cell(amine, PayRunModel::Advances), QStringLiteral("4000.00"));
        issue();
        if (cancel) {
            auto *progress = m_page->findChild<QProgressDialog *>();
            QVERIFY(progress);
            progress->findChild<QPushButton *>()->click();
            QTest::qWait(300);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(message(), QStringLiteral("❌ تعذّر حفظ كشوف الرواتب: refused for the test"),
                                      20000);
            // Dropped in this case only; the cancelled case creates no trigger.
            m_db.query(QStringLiteral("DROP TRIGGER refuse"));
        }
        m_db.settle();
        QVERIFY(archives().isEmpty());
        // Nothing was written, so the advance still shows as pending, in the database and in the
        // run.
        QVERIFY(deductedBy(pending).isNull());
        QCOMPARE(cell(amine, PayRunModel::Advances), QStringLiteral("4000.00"));

        issueAndWait(2);
        // With the trigger gone, the next run deducts the advance through Amine's row.
        QCOMPARE(deductedBy(pending), archives().first().value("id"));
    }

    // Advances up to the net salary are deducted; larger ones hold that worker's payslip back, with
    // the reason on the line and a message naming him, while the rest of the run is issued.
    void advancesLargerThanTheNet_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("netAfter");
        // Amine's net to pay is 26292.6: an advance equal to it leaves 0.00, and a centime more
        // leaves -0.01 and holds the payslip.
        QTest::newRow("the whole net salary") << 26292.6 << false << QStringLiteral("0.00");
        QTest::newRow("a centime more") << 26292.61 << true << QStringLiteral("-0.01");
        QTest::newRow("twice the net") << 52585.2 << true << QStringLiteral("-26292.60");
    }

    void advancesLargerThanTheNet()
    {
        QFETCH(double, amount);
        QFETCH(bool, held);
        QFETCH(QString, netAfter);
        const qint64 pending = advance(amine, QDate::currentDate(), amount);
        open();
        chooseCompany(atlas, 3);
        QTRY_COMPARE(cell(amine, PayRunModel::NetAfterAdvances), netAfter);
        const QString flag = QStringLiteral("⚠️ التسبيقات أكبر من صافي الراتب");
        QCOMPARE(cell(amine, PayRunModel::State).contains(flag), held);
        QCOMPARE(checks(), QList<bool>({!held, false, true}));
        // When held, the toggle is ignored; otherwise it unchecks Amine, and the next toggle
        // checks him back.
        toggle(amine); // a held worker cannot be checked
        QCOMPARE(checks().first(), false);
        if (!held)
            toggle(amine);

        // A held Amine leaves only Yasmine's row.
        issueAndWait(held ? 1 : 2);
        QCOMPARE(archives().first().value("employee_id").toLongLong(), m_workers[held ? yasmine : amine]);
        QCOMPARE(deductedBy(pending).isNull(), held);
        if (held) {
            QTRY_VERIFY(message().contains(QStringLiteral("لم يصدر كشف راتب لـ ") + amine));
            QVERIFY(message().startsWith(QStringLiteral("✅ تم إصدار 1 كشف راتب")));
            QCOMPARE(pdfPageTexts(previewed().pdfBytes()).size(), 1);
            // Nobody else to pay: nothing is issued, and the message says why.
            issue();
            const QString why = QStringLiteral(
                "⚠️ لم يصدر كشف راتب لـ %1: التسبيقات أكبر من صافي الراتب");
            QCOMPARE(message(), why.arg(amine));
            m_db.settle();
            QCOMPARE(archives().size(), 1);
        }
    }

    // "تسبيق على الراتب" opens the advances of the worker of the table's current row; what it records
    // shows in the run once it is closed.
    void advancesOpenFromTheRun()
    {
        open();
        chooseCompany(atlas, 3);
        QTest::mouseClick(m_page->advancesButton(), Qt::LeftButton);
        // Without a current row, the button only shows a warning and opens no dialog.
        QCOMPARE(message(), QStringLiteral("⚠️ اختر عاملًا في الجدول"));
        QVERIFY(!m_page->findChild<AdvancesDialog *>());

        m_page->view()->setCurrentIndex(model()->index(rowOf(yasmine), PayRunModel::Name));
        QTest::mouseClick(m_page->advancesButton(), Qt::LeftButton);
        QPointer<AdvancesDialog> dialog = m_page->findChild<AdvancesDialog *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        // The dialog is described by the worker of the current row.
        QCOMPARE(dialog->accessibleDescription(), yasmine);
        typeText(dialog->amountField()->lineEdit(), QStringLiteral("7000"));
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QTRY_COMPARE(dialog->table()->model()->rowCount(), 1);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        // The QPointer turns null once the closed dialog is deleted.
        QTRY_VERIFY(!dialog);
        QTRY_COMPARE(cell(yasmine, PayRunModel::Advances), QStringLiteral("7000.00"));
        // 37593.50 - 7000 = 30593.50.
        QCOMPARE(cell(yasmine, PayRunModel::NetAfterAdvances), QStringLiteral("30593.50"));
    }

    void nothingToIssue()
    {
        open();
        issue();
        // Issuing before a company is chosen only warns.
        QCOMPARE(message(), QStringLiteral("⚠️ اختر الشركة"));
        chooseCompany(atlas, 3);
        toggle(amine);
        // Unchecks the two workers checked by default, leaving none to pay.
        toggle(yasmine);
        issue();
        // Nothing checked gives a warning and writes no archive row.
        QCOMPARE(message(),
                 QStringLiteral("⚠️ لا يوجد عامل محدد للدفع في هذه الفترة"));
        m_db.settle();
        QVERIFY(archives().isEmpty());
    }
};

QTEST_MAIN(PayRunPageTest)
#include "pay_run_page_test.moc"
