// The payroll's papers on a fixture of archived payslips over two years: two companies and one
// deleted since, a worker paid twice in March 2026, a worker without NSS, a payslip whose elements
// cannot be read.

#include "components/period_chooser.h"
#include "components/row_combo_box.h"
#include "components/title_bar.h"
#include "components/transient_message.h"
#include "data/db_helper.h"
#include "data/payroll_settings.h"
#include "documents/payroll_papers.h"
#include "payroll/elements_codec.h"
#include "screens/cnas/cnas_screen.h"
#include "screens/cnas/das.h"
#include "screens/payroll/monthly_declarations_page.h"
#include "screens/payroll/paper_table.h"
#include "screens/payroll/payroll_register_page.h"
#include "screens/payroll/payroll_screen.h"
#include "support/accessibility.h"
#include "support/choose_entry.h"
#include "support/csv_reader.h"
#include "support/fake_services.h"
#include "support/pdf_text.h"
#include "support/shown_screen.h"
#include "support/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Tests the payroll section's paper pages against one fixture of archived payslips built in
// initTestCase: the payroll register, the monthly and quarterly declarations, and the annual DAS.
// Each test shows its page with showScreen, chooses company and period through choose, then checks
// the table or figures. It also checks the exports: CSV files written where the file picker
// answers, PDFs recorded by the print preview and text put on the clipboard, all from
// FakeServices. cleanup drops the three pages and puts the employer and social-works rates back to
// 25% and 0.5%, since declarationFigures changes these shared settings.
const QString atlas = QStringLiteral("Sarl Atlas");
const QString tassili = QStringLiteral("Tassili");
// The label under which the deleted company is offered in the company choice; the suggested file
// names use it as the company name.
const QString deleted = QStringLiteral("شركة محذوفة #3");

QString elementsOf(double baseSalary)
{
    // Builds the default elements for a base written with two decimals, also sets that base on the
    // last element, and returns the encoded text that archive stores unless elements are given.
    QList<ElementSalaire> elements = defaultElements(QString::number(baseSalary, 'f', 2));
    elements.last().base = QString::number(baseSalary, 'f', 2);
    return encodeElements(elements);
}

QString text(const QAbstractItemModel *model, int row, int column)
{
    return model->index(row, column).data().toString();
}

QStringList line(const QAbstractItemModel *model, int row)
{
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells.append(text(model, row, column));
    return cells;
}

QString pageText(const QByteArray &pdf)
{
    return pdfPageTexts(pdf).join(QLatin1Char(' ')).normalized(QString::NormalizationForm_KC).simplified();
}

} // namespace

class PayrollPaperPagesTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    FakeServices m_services = FakeServices::install();
    std::unique_ptr<PayrollRegisterPage> m_register;
    std::unique_ptr<MonthlyDeclarationsPage> m_declarations;
    std::unique_ptr<Das> m_das;

    qint64 worker(qint64 entreprise, const QString &name, const QVariant &nss)
    {
        // Inserts an employee as Comptable with fixed birth and hire dates. The matricule is "M-"
        // plus the name's first character, so Karim Benali gives M-K. A null nss stores no social
        // security number.
        return m_db.insert(QStringLiteral("employees"),
                           {{QStringLiteral("matricule"), QStringLiteral("M-") + name.left(1)},
                            {QStringLiteral("entreprise_id"), entreprise},
                            {QStringLiteral("name"), name},
                            {QStringLiteral("position"), QStringLiteral("Comptable")},
                            {QStringLiteral("nss"), nss},
                            {QStringLiteral("birth_date"), QStringLiteral("1990-04-12")},
                            {QStringLiteral("hire_date"), QStringLiteral("2020-01-05")}});
    }

    // Archives a payslip whose cnas base is base, with a salary of 0.91 × base and a net of that
    // less 1000 of IRG; base 35000 gives 31850 and 30850. The default null elements means
    // elementsOf(base), and any other string, even an unreadable one, is stored as given.
    // created_at is always the 28th of the month.
    void archive(qint64 worker, qint64 entreprise, const QString &month, double base, const QString &elements = {})
    {
        m_db.insert(QStringLiteral("salary_archives"),
                    {{QStringLiteral("employee_id"), worker},
                     {QStringLiteral("entreprise_id"), entreprise},
                     {QStringLiteral("salary"), base * 0.91},
                     {QStringLiteral("irg"), 1000.0},
                     {QStringLiteral("cnas"), base},
                     {QStringLiteral("net_salary"), base * 0.91 - 1000},
                     {QStringLiteral("month"), month},
                     {QStringLiteral("elements"), elements.isNull() ? elementsOf(base) : elements},
                     {QStringLiteral("created_at"), month + QStringLiteral("-28T10:00:00.000")}});
    }

    // Chooses the company and the period as the user does, and waits for the paper.
    void choose(PaperPage *page, const QString &company, const QString &first, const QString &year)
    {
        QVERIFY(chooseEntry(page->periodChooser()->yearChoice(), year));
        // An empty month is for pages without a month choice, such as the DAS, where only the year
        // is picked.
        if (!first.isEmpty())
            QVERIFY(chooseEntry(page->periodChooser()->monthChoice(), first));
        QTRY_VERIFY(chooseEntry(page->companyChoice(), company));
        m_db.settle();
        QTRY_VERIFY(page->statusLabel()->text() != QStringLiteral("اختر الشركة والفترة"));
    }

    QString message(QWidget *page)
    {
        const TransientMessage *shown = TransientMessage::current(page);
        return shown ? shown->text() : QString();
    }

    QStringList figures()
    {
        // Collects the texts of the declaration's figure labels in order, with the worker count
        // first.
        QStringList shown;
        for (QLabel *label : m_declarations->figureLabels())
            shown.append(label->text());
        return shown;
    }

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const qint64 atlasId = m_db.insert(QStringLiteral("entreprises"),
                                           {{QStringLiteral("name"), atlas},
                                            {QStringLiteral("nif"), QStringLiteral("000016001234567")},
                                            {QStringLiteral("nis"), QStringLiteral("000116010012345")},
                                            {QStringLiteral("adherent_number"), QStringLiteral("A-778")}});
        // Tassili's only payslip is in March 2026, so its May 2026 declaration is empty.
        const qint64 tassiliId = m_db.insert(QStringLiteral("entreprises"), {{QStringLiteral("name"), tassili}});
        const qint64 gone
            = m_db.insert(QStringLiteral("entreprises"), {{QStringLiteral("name"), QStringLiteral("Djurdjura")}});
        const qint64 karim = worker(atlasId, QStringLiteral("Karim Benali"), QStringLiteral("1234567890"));
        // The semicolon and double quotes in the name test CSV quoting. The missing NSS makes her
        // the DAS's flagged row.
        const qint64 yasmine = worker(atlasId, QStringLiteral("ياسمين; \"بن\""), QVariant());
        const qint64 omar = worker(tassiliId, QStringLiteral("Omar"), QStringLiteral("999"));
        const qint64 ali = worker(gone, QStringLiteral("Ali"), QStringLiteral("888"));
        // Karim's 2025 slips give DAS quarters of 60000, 32000, 0 and 32000. March 2026 is
        // archived twice with the same created_at.
        for (const auto &[month, base] : {std::pair {"2025-01", 30000.0},
                                          {"2025-02", 30000.0},
                                          {"2025-04", 32000.0},
                                          {"2025-10", 32000.0},
                                          {"2026-03", 35000.0},
                                          {"2026-03", 35000.0}})
            archive(karim, atlasId, QLatin1String(month), base);
        archive(yasmine, atlasId, QStringLiteral("2025-02"), 25000);
        // The elements of this January 2026 slip cannot be decoded.
        archive(yasmine, atlasId, QStringLiteral("2026-01"), 20000, QStringLiteral("not json"));
        archive(yasmine, atlasId, QStringLiteral("2026-03"), 25000);
        archive(omar, tassiliId, QStringLiteral("2026-03"), 50000);
        archive(ali, gone, QStringLiteral("2026-03"), 40000);
        // The company is deleted after its payslips are archived. Ali's slip stays, and the
        // company is still offered under the deleted label.
        await(DBHelper().deleteEntreprise(gone));
    }

    void cleanup()
    {
        m_register.reset();
        m_declarations.reset();
        m_das.reset();
        // Restores the default rates, whatever a data row of declarationFigures set.
        await(payroll_settings::setEmployerRate(QStringLiteral("25%")));
        await(payroll_settings::setSocialWorksRate(QStringLiteral("0.5%")));
    }

    void sectionOffersThePapersBeforeTheSettings()
    {
        PayrollScreen section;
        QStringList labels;
        // Reads sidebar labels until item(i) returns null, past the last entry.
        for (int i = 0; section.sideBar()->item(i); ++i)
            labels.append(section.sideBar()->item(i)->text());
        QCOMPARE(labels,
                 (QStringList {QStringLiteral("رواتب الشهر"), QStringLiteral("سجل الأجور"), QStringLiteral("التصريحات الشهرية"),
                               QStringLiteral("التصريح السنوي DAS"), QStringLiteral("الدفع"), QStringLiteral("الإعدادات")}));
        // Index 3 of the payroll sidebar and index 1 of the CNAS screen both show a Das page.
        section.select(3);
        QVERIFY(qobject_cast<Das *>(section.contentPage()));

        CnasScreen cnas;
        cnas.select(1);
        QVERIFY(qobject_cast<Das *>(cnas.contentPage()));
    }

    void registerOfAMonth()
    {
        showScreen(m_register, QSize(1200, 700));
        QCOMPARE(m_register->titleBar()->titleLabel()->text(), QStringLiteral("سجل الأجور"));
        // Three companies: Atlas, Tassili and the deleted one.
        QTRY_COMPARE(m_register->companyChoice()->count(), 3);
        QCOMPARE(m_register->companyChoice()->itemText(2), deleted); // listed by its archived payslips
        // Both exports stay disabled until a company and a period are chosen.
        QVERIFY(!m_register->pdfButton()->isEnabled());
        QVERIFY(!m_register->csvButton()->isEnabled());

        choose(m_register.get(), atlas, QStringLiteral("مارس"), QStringLiteral("2026"));
        const PaperTableModel *model = m_register->tableModel();
        // Karim's two March slips, Yasmine's slip and the total row.
        QTRY_COMPARE(model->rowCount(), 4);
        // 3150.00 is the 35000 base less the stored salary 31850.00, and 30850.00 is that salary
        // less 1000 of IRG. Both of Karim's slips in the month carry repeatedMark.
        QCOMPARE(line(model, 0),
                 (QStringList {"M-K", "Karim Benali", "Comptable", "35000.00", "35000.00", "35000.00", "3150.00",
                               "31850.00", "1000.00", "30850.00", repeatedMark}));
        QCOMPARE(text(model, 1, 10), repeatedMark);
        QCOMPARE(text(model, 2, 1), QStringLiteral("ياسمين; \"بن\""));
        QCOMPARE(text(model, 2, 10), QString());
        // Totals over bases of 35000, 35000 and 25000: for example 8550 = 3150 + 3150 + 2250, and
        // 83450 = 30850 + 30850 + 21750.
        QCOMPARE(line(model, 3),
                 (QStringList {QStringLiteral("المجموع"), "", "", "95000.00", "95000.00", "95000.00", "8550.00",
                               "86450.00", "3000.00", "83450.00", ""}));
        QVERIFY(m_register->pdfButton()->isEnabled());
        QVERIFY(m_register->csvButton()->isEnabled());
        // The status label stays hidden when every payslip of the period could be read.
        QVERIFY(m_register->statusLabel()->isHidden());

        // A month with an unreadable payslip says how many, and shows "-" where its elements speak.
        QVERIFY(chooseEntry(m_register->periodChooser()->monthChoice(), QStringLiteral("جانفي")));
        // Only Yasmine's unreadable slip and the total row.
        QTRY_COMPARE(model->rowCount(), 2);
        QCOMPARE(text(model, 0, 4), QStringLiteral("-"));
        // Column 5 still shows the stored cnas base of 20000.
        QCOMPARE(text(model, 0, 5), QStringLiteral("20000.00"));
        QVERIFY(m_register->statusLabel()->isVisible());
        QVERIFY(m_register->statusLabel()->text().contains(QStringLiteral(": 1 ")));
    }

    void emptyPeriodAndDeletedCompany()
    {
        showScreen(m_register, QSize(1200, 700));
        choose(m_register.get(), atlas, QStringLiteral("جوان"), QStringLiteral("2025"));
        // Atlas has no payslip in June 2025.
        QTRY_COMPARE(m_register->statusLabel()->text(), PaperPage::emptyPeriodText);
        QCOMPARE(m_register->tableModel()->rowCount(), 0);
        QVERIFY(!m_register->pdfButton()->isEnabled());
        QVERIFY(!m_register->csvButton()->isEnabled());

        // Month and year are switched before the deleted company is chosen.
        QVERIFY(chooseEntry(m_register->periodChooser()->monthChoice(), QStringLiteral("مارس")));
        QVERIFY(chooseEntry(m_register->periodChooser()->yearChoice(), QStringLiteral("2026")));
        QVERIFY(chooseEntry(m_register->companyChoice(), deleted));
        // Ali's slip and the total row.
        QTRY_COMPARE(m_register->tableModel()->rowCount(), 2);
        QCOMPARE(text(m_register->tableModel(), 0, 1), QStringLiteral("Ali"));
        QTest::mouseClick(m_register->pdfButton(), Qt::LeftButton);
        QCOMPARE(m_services.printPreview->requests.last().suggestedFileName,
                 QStringLiteral("livre_de_paie_شركة محذوفة #3_2026-03.pdf"));
    }

    void registerExports()
    {
        showScreen(m_register, QSize(1200, 700));
        choose(m_register.get(), atlas, QStringLiteral("مارس"), QStringLiteral("2026"));
        QTRY_VERIFY(m_register->csvButton()->isEnabled());

        // The picker returns this path, while the name it was offered stays the paper's own.
        const QString path = m_db.folder() + QStringLiteral("/registre.csv");
        m_services.filePicker->answer = path;
        QTest::mouseClick(m_register->csvButton(), Qt::LeftButton);
        QTRY_COMPARE(message(m_register.get()), QStringLiteral("✅ تم حفظ الملف: registre.csv"));
        QCOMPARE(m_services.filePicker->suggestedNames.last(), QStringLiteral("livre_de_paie_Sarl Atlas_2026-03.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QStringList> csv = readCsv(file.readAll());
        // Header, three payslip rows and the total row.
        QCOMPARE(csv.size(), 5);
        QCOMPARE(csv[1][3], QStringLiteral("35000,00"));
        // The name with a separator and quotes reads back unchanged.
        QCOMPARE(csv[3][1], QStringLiteral("ياسمين; \"بن\""));
        // Column 9 of the total line is the total net, 83450 with a decimal comma.
        QCOMPARE(csv[4][9], QStringLiteral("83450,00"));

        QTest::mouseClick(m_register->pdfButton(), Qt::LeftButton);
        QCOMPARE(m_services.printPreview->requests.last().suggestedFileName,
                 QStringLiteral("livre_de_paie_Sarl Atlas_2026-03.pdf"));
        const QString pdf = pageText(m_services.printPreview->requests.last().document->pdfBytes());
        QVERIFY(pdf.contains(QStringLiteral("Livre de paie - mars 2026")));
        QVERIFY(pdf.contains(QStringLiteral("NIF: 000016001234567")));
        QVERIFY(pdf.contains(QStringLiteral("95000.00")));
        QVERIFY(pdf.contains(QStringLiteral("Total général")));
    }

    // Worked by hand. March 2026 ... Q1 2026: CNAS bases 35000 + 35000 + 25000 + 20000 = 115000; the
    // workers' share 3150 + 3150 + 2250 (January's payslip cannot be read); IRG 4 × 1000. February
    // 2025: 30000 + 25000 = 55000, shares 2700 + 2250.
    void declarationFigures_data()
    {
        // Each row names the declaration kind, period, year and the rates to set. It then lists
        // the expected figures: worker count, base, workers' share, employer share, social-works
        // share, total due to CNAS and IRG, each amount with the dinar suffix.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("employerRate");
        QTest::addColumn<QString>("socialWorksRate");
        QTest::addColumn<QStringList>("figures");
        const auto dinars = [](QStringList amounts) {
            for (QString &amount : amounts)
                amount += QStringLiteral(" دج");
            return amounts;
        };
        // 25% of 55000 = 13750 and 0.5% = 275, so the total is 4950 + 13750 + 275 = 18975; IRG is
        // 2 × 1000.
        QTest::newRow("month, default rates")
            << "شهري"
            << "فيفري"
            << "2025"
            << "25%"
            << "0.5%"
            << QStringList {"2"} + dinars({"55000.00", "4950.00", "13750.00", "275.00", "18975.00", "2000.00"});
        // 25% of 115000 = 28750 and 0.5% = 575, so the total is 8550 + 28750 + 575 = 37875.
        QTest::newRow("quarter, default rates")
            << "فصلي"
            << "T1"
            << "2026"
            << "25%"
            << "0.5%"
            << QStringList {"2"} + dinars({"115000.00", "8550.00", "28750.00", "575.00", "37875.00", "4000.00"});
        // 20% gives 23000 and 1% gives 1150, so the total is 8550 + 23000 + 1150 = 32700; the
        // base, workers' share and IRG do not move.
        QTest::newRow("quarter, changed rates")
            << "فصلي"
            << "T1"
            << "2026"
            << "20%"
            << "1%"
            << QStringList {"2"} + dinars({"115000.00", "8550.00", "23000.00", "1150.00", "32700.00", "4000.00"});
    }

    void declarationFigures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, period);
        QFETCH(QString, year);
        QFETCH(QString, employerRate);
        QFETCH(QString, socialWorksRate);
        QFETCH(QStringList, figures);
        // The rates are stored in the shared settings before the page is shown, and cleanup puts
        // them back.
        await(payroll_settings::setEmployerRate(employerRate));
        await(payroll_settings::setSocialWorksRate(socialWorksRate));
        showScreen(m_declarations, QSize(1200, 700));
        // The declaration kind is picked before the period, which the kind decides: a month or a
        // quarter such as T1.
        QVERIFY(chooseEntry(m_declarations->kindChoice(), kind));
        choose(m_declarations.get(), atlas, period, year);
        QTRY_COMPARE(this->figures(), figures);
        // Captions 3 and 4 show the rates in force, as they were set.
        QCOMPARE(m_declarations->captionLabels()[3]->text(), QStringLiteral("حصة صاحب العمل (%1)").arg(employerRate));
        QCOMPARE(m_declarations->captionLabels()[4]->text(),
                 QStringLiteral("حصة صندوق الخدمات الاجتماعية (%1)").arg(socialWorksRate));
        // Only the quarter holds January's unreadable payslip, so only it shows the status label.
        QCOMPARE(m_declarations->statusLabel()->isVisible(), kind == QStringLiteral("فصلي"));

        QToolButton *copyTotal = m_declarations->copyButtons()[5];
        QCOMPARE(copyTotal->accessibleName(), QStringLiteral("نسخ المجموع المستحق لـ CNAS"));
        QTest::mouseClick(copyTotal, Qt::LeftButton);
        // The copied total drops the three-character dinar suffix of the shown figure, giving for
        // example 18975.00.
        QCOMPARE(m_services.clipboard->texts.last(), figures[5].chopped(3));
        QCOMPARE(message(m_declarations.get()), QStringLiteral("✅ تم نسخ المجموع المستحق لـ CNAS إلى الحافظة"));
        QTest::mouseClick(m_declarations->copyButtons()[0], Qt::LeftButton);
        // The first copy button copies the worker count.
        QCOMPARE(m_services.clipboard->texts.last(), QStringLiteral("2"));

        QTest::mouseClick(m_declarations->pdfButton(), Qt::LeftButton);
        const QString pdf = pageText(m_services.printPreview->requests.last().document->pdfBytes());
        // The PDF repeats the total due without its suffix.
        QVERIFY2(pdf.contains(QStringLiteral("Total dû à la CNAS ") + figures[5].chopped(3)), qPrintable(pdf));
        QVERIFY(pdf.contains(QStringLiteral("Quote-part patronale (%1)").arg(employerRate)));
    }

    void emptyDeclaration()
    {
        showScreen(m_declarations, QSize(1200, 700));
        choose(m_declarations.get(), tassili, QStringLiteral("ماي"), QStringLiteral("2026"));
        QTRY_COMPARE(m_declarations->statusLabel()->text(), PaperPage::emptyPeriodText);
        QVERIFY(!m_declarations->pdfButton()->isEnabled());
        // In an empty period the figures show "-" and the copy buttons are disabled.
        QCOMPARE(figures().first(), QStringLiteral("-"));
        QVERIFY(!m_declarations->copyButtons().first()->isEnabled());
    }

    void annualDeclarationOfAYear()
    {
        showScreen(m_das, QSize(1200, 700));
        QCOMPARE(m_das->titleBar()->titleLabel()->text(), QStringLiteral("التصريح السنوي DAS"));
        // The DAS has no month choice, so choose gets an empty month below.
        QVERIFY(!m_das->periodChooser()->monthChoice()->isVisible());
        choose(m_das.get(), atlas, QString(), QStringLiteral("2025"));
        const PaperTableModel *model = m_das->tableModel();
        // Karim, Yasmine and the total row.
        QTRY_COMPARE(model->rowCount(), 3);
        // Columns 4 to 7 are the 2025 quarters and column 8 is their sum: 30000 + 30000, April's
        // 32000, nothing, October's 32000, then 124000.
        QCOMPARE(line(model, 0),
                 (QStringList {"1234567890", "Karim Benali", "1990-04-12", "2020-01-05", "60000.00", "32000.00", "0.00",
                               "32000.00", "124000.00"}));
        // A row without an NSS shows missingNssText in red, while other rows set no foreground
        // role.
        QCOMPARE(text(model, 1, 0), missingNssText);
        QCOMPARE(model->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xD3, 0x2F, 0x2F));
        QVERIFY(!model->index(0, 0).data(Qt::ForegroundRole).isValid());
        // Yasmine's February 25000 raises Q1 to 85000 and the year to 124000 + 25000 = 149000.
        QCOMPARE(line(model, 2).mid(4), (QStringList {"85000.00", "32000.00", "0.00", "32000.00", "149000.00"}));
        QVERIFY(m_das->missingNssLabel()->isVisible());
        QCOMPARE(m_das->missingNssLabel()->text(), QStringLiteral("عمال بدون رقم الضمان الاجتماعي: 1"));

        const QString path = m_db.folder() + QStringLiteral("/das.csv");
        m_services.filePicker->answer = path;
        QTest::mouseClick(m_das->csvButton(), Qt::LeftButton);
        QTRY_COMPARE(message(m_das.get()), QStringLiteral("✅ تم حفظ الملف: das.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QStringList> csv = readCsv(file.readAll());
        // Header, two workers and the total row.
        QCOMPARE(csv.size(), 4);
        QCOMPARE(csv[1],
                 (QStringList {"1234567890", "Karim Benali", "1990-04-12", "2020-01-05", "60000,00", "32000,00", "0,00",
                               "32000,00", "124000,00"}));

        QTest::mouseClick(m_das->pdfButton(), Qt::LeftButton);
        QCOMPARE(m_services.printPreview->requests.last().suggestedFileName, QStringLiteral("das_Sarl Atlas_2025.pdf"));
        const QString pdf = pageText(m_services.printPreview->requests.last().document->pdfBytes());
        QVERIFY(pdf.contains(QStringLiteral("DAS - Déclaration annuelle des salaires 2025")));
        QVERIFY(pdf.contains(QStringLiteral("149000.00")));
    }

    // A save that fails says why, and leaves no file.
    void csvSaveFailureIsTold()
    {
        showScreen(m_das, QSize(1200, 700));
        choose(m_das.get(), atlas, QString(), QStringLiteral("2026"));
        QTRY_VERIFY(m_das->csvButton()->isEnabled());
        // The folder "absent" is never created under the database folder, so writing there fails.
        const QString path = m_db.folder() + QStringLiteral("/absent/das.csv");
        m_services.filePicker->answer = path;
        QTest::mouseClick(m_das->csvButton(), Qt::LeftButton);
        QTRY_VERIFY(message(m_das.get()).startsWith(QStringLiteral("❌ تعذّر حفظ الملف: ")));
        // After the failed save no file is left at the path.
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(PayrollPaperPagesTest)
#include "payroll_paper_pages_test.moc"
