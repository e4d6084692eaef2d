// The payment papers of March 2026 for a company whose workers are paid by CCP, by bank and in cash:
// one worker's advance deducted by his payslip, one worker paid twice in the month (the latest
// payslip counts), one worker whose stored CCP account is not one.

#include "components/period_chooser.h"
#include "components/row_combo_box.h"
#include "components/transient_message.h"
#include "data/db_helper.h"
#include "documents/payment_papers.h"
#include "screens/payroll/payment_page.h"
#include "support/accessibility.h"
#include "support/choose_entry.h"
#include "support/csv_reader.h"
#include "support/fake_services.h"
#include "support/pdf_text.h"
#include "support/shown_screen.h"
#include "support/test_database.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Drives the payment page for March 2026 of one company and checks its CCP, bank, cash and
// to-correct tables, the month total, the transfer-order and cash-sheet PDFs, and the CSV exports.
// initTestCase fills the database once. Each test then shows a new page with showScreen, picks the
// period and company through choose, and reads back models, labels and the requests recorded by
// FakeServices. cleanup drops the page after every test function, so no page state carries from
// one test to the next.
const QString atlas = QStringLiteral("Sarl Atlas");

// Reads every column of one model row as display strings, so a whole row can be compared to one
// expected list.
QStringList line(const QAbstractItemModel *model, int row)
{
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells.append(model->index(row, column).data().toString());
    return cells;
}

// Joins the text of all PDF pages with spaces, folds compatibility characters with NFKC and
// collapses whitespace, so contains() checks do not depend on how the PDF broke its lines or
// encoded its glyphs.
QString pageText(const QByteArray &pdf)
{
    return pdfPageTexts(pdf).join(QLatin1Char(' ')).normalized(QString::NormalizationForm_KC).simplified();
}

} // namespace

class PaymentPageTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // FakeServices records print-preview requests and the names suggested to the file picker, and
    // the picker returns whatever path is put in its answer before a click.
    FakeServices m_services = FakeServices::install();
    // Null between tests: cleanup resets it and each test builds it again through showScreen.
    std::unique_ptr<PaymentPage> m_page;

    // Inserts an employee of the given company with a payment method (CCP, Bancaire or Espèces in
    // this fixture) and a stored account, returning the new row id.
    qint64 worker(qint64 entreprise, const QString &matricule, const QString &name, const QString &method,
                  const QString &account)
    {
        return m_db.insert(QStringLiteral("employees"), {{QStringLiteral("matricule"), matricule},
                                                         {QStringLiteral("entreprise_id"), entreprise},
                                                         {QStringLiteral("name"), name},
                                                         {QStringLiteral("payment_method"), method},
                                                         {QStringLiteral("ccp_account"), account}});
    }

    // Archives a March 2026 payslip whose net is net, with a salary of net plus the 1000 of IRG.
    // The createdAt timestamp decides which of a worker's slips is the latest. The archive id is
    // returned so an advance can be tied to it.
    qint64 archive(qint64 worker, qint64 entreprise, double net, const QString &createdAt)
    {
        return m_db.insert(QStringLiteral("salary_archives"), {{QStringLiteral("employee_id"), worker},
                                                               {QStringLiteral("entreprise_id"), entreprise},
                                                               {QStringLiteral("salary"), net + 1000},
                                                               {QStringLiteral("irg"), 1000.0},
                                                               {QStringLiteral("cnas"), net},
                                                               {QStringLiteral("net_salary"), net},
                                                               {QStringLiteral("month"), QStringLiteral("2026-03")},
                                                               {QStringLiteral("elements"), QStringLiteral("[]")},
                                                               {QStringLiteral("created_at"), createdAt}});
    }

    // Picks 2026 and the month, then retries the company pick until its entry can be chosen. It
    // settles pending database work and waits until the status label leaves its prompt text, so
    // the tables are filled when the caller reads them.
    void choose(const QString &month)
    {
        QVERIFY(chooseEntry(m_page->periodChooser()->yearChoice(), QStringLiteral("2026")));
        QVERIFY(chooseEntry(m_page->periodChooser()->monthChoice(), month));
        QTRY_VERIFY(chooseEntry(m_page->companyChoice(), atlas));
        m_db.settle();
        QTRY_VERIFY(m_page->statusLabel()->text() != QStringLiteral("اختر الشركة والفترة"));
    }

    QString message()
    {
        // Returns the text of the transient message now shown over the page, or an empty string
        // when none is shown.
        const TransientMessage *shown = TransientMessage::current(m_page.get());
        return shown ? shown->text() : QString();
    }

private slots:
    void initTestCase()
    {
        // Every test runs in right-to-left layout.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // The bank account, address and paying institution stored here are what the first page of
        // the transfer order is checked for.
        const qint64 company = m_db.insert(QStringLiteral("entreprises"),
                                           {{QStringLiteral("name"), atlas},
                                            {QStringLiteral("nif"), QStringLiteral("000016001234567")},
                                            {QStringLiteral("address"), QStringLiteral("12 rue Didouche Mourad, Alger")},
                                            {QStringLiteral("bank_account"), QStringLiteral("0007654321 12")},
                                            {QStringLiteral("paying_institution"), QStringLiteral("Algérie Poste")}});
        const qint64 amine = worker(company, QStringLiteral("M-1"), QStringLiteral("Amine"), QStringLiteral("CCP"),
                                    QStringLiteral("0012345678 90"));
        // "98765 43" passes as a CCP account: the CCP list splits it into number 98765 and key 43.
        const qint64 bouchra = worker(company, QStringLiteral("M-2"), QStringLiteral("Bouchra"), QStringLiteral("CCP"),
                                      QStringLiteral("98765 43"));
        // The 20-digit RIB is shown grouped as 002 00123 0012345678 90 in the bank list and in the
        // PDF.
        const qint64 chakib = worker(company, QStringLiteral("M-3"), QStringLiteral("Chakib"),
                                     QStringLiteral("Bancaire"), QStringLiteral("00200123001234567890"));
        // The leading "=" makes the cash CSV write the name as '=Dalila, while the table shows it
        // unchanged.
        const qint64 dalila = worker(company, QStringLiteral("M-4"), QStringLiteral("=Dalila"),
                                     QStringLiteral("Espèces"), QString());
        // The page rejects "12AB 9" as a CCP account, so Elias goes to the accounts to correct
        // instead of the CCP list.
        const qint64 elias = worker(company, QStringLiteral("M-5"), QStringLiteral("Elias"), QStringLiteral("CCP"),
                                    QStringLiteral("12AB 9"));

        // Amine's net of 40000 less the 5000 advance tied to this slip through archive_id gives
        // the 35000.00 shown in the CCP list.
        const qint64 amineSlip = archive(amine, company, 40000, QStringLiteral("2026-03-28T10:00:00.000"));
        // His advance of the month is deducted; an advance of April is still to deduct.
        m_db.insert(QStringLiteral("salary_advances"), {{QStringLiteral("employee_id"), amine},
                                                        {QStringLiteral("advance_date"), QStringLiteral("2026-03-10")},
                                                        {QStringLiteral("amount"), 5000.0},
                                                        {QStringLiteral("archive_id"), amineSlip}});
        // This advance has no archive_id, so nothing of it comes off March.
        m_db.insert(QStringLiteral("salary_advances"), {{QStringLiteral("employee_id"), amine},
                                                        {QStringLiteral("advance_date"), QStringLiteral("2026-04-02")},
                                                        {QStringLiteral("amount"), 3000.0}});
        // Bouchra's 30000 slip is dropped for the 32000.50 slip created two days later.
        archive(bouchra, company, 30000, QStringLiteral("2026-03-27T10:00:00.000"));
        archive(bouchra, company, 32000.50, QStringLiteral("2026-03-29T10:00:00.000")); // the one paid
        archive(chakib, company, 50000, QStringLiteral("2026-03-28T10:00:00.000"));
        archive(dalila, company, 25000, QStringLiteral("2026-03-28T10:00:00.000"));
        archive(elias, company, 20000, QStringLiteral("2026-03-28T10:00:00.000"));
    }

    // Destroys the page after each test function, data rows included.
    void cleanup() { m_page.reset(); }

    void listsOfTheMonth()
    {
        showScreen(m_page, QSize(1200, 800));
        choose(QStringLiteral("مارس"));

        const PaperTableModel *ccp = m_page->tableModel(MonthPayments::Ccp);
        // Three rows: Amine, Bouchra and the total row; Elias is not counted.
        QTRY_COMPARE(ccp->rowCount(), 3);
        // The stored account "0012345678 90" is split at the space into number and key.
        QCOMPARE(line(ccp, 0), (QStringList {"M-1", "Amine", "0012345678", "90", "35000.00"}));
        QCOMPARE(line(ccp, 1), (QStringList {"M-2", "Bouchra", "98765", "43", "32000.50"}));
        // The total row holds the count of 2 and 35000 + 32000.50 = 67000.50.
        QCOMPARE(line(ccp, 2), (QStringList {QStringLiteral("المجموع"), QStringLiteral("العدد: 2"), "", "", "67000.50"}));

        const PaperTableModel *bank = m_page->tableModel(MonthPayments::Bank);
        QCOMPARE(line(bank, 0), (QStringList {"M-3", "Chakib", "002 00123 0012345678 90", "50000.00"}));
        // The bank total row repeats Chakib's 50000.00, the only bank payment.
        QCOMPARE(bank->index(1, 3).data().toString(), QStringLiteral("50000.00"));

        const PaperTableModel *cash = m_page->tableModel(MonthPayments::Cash);
        // Column 3 of the cash list is the signature column, left empty for each worker.
        QCOMPARE(cash->headerData(3, Qt::Horizontal).toString(), QStringLiteral("الإمضاء"));
        QCOMPARE(line(cash, 0), (QStringList {"M-4", "=Dalila", "25000.00", ""}));

        // The invalid account apart, with the reason, out of the transfers.
        const PaperTableModel *apart = m_page->tableModel(MonthPayments::ToCorrect);
        QCOMPARE(apart->rowCount(), 2);
        const QStringList elias = line(apart, 0);
        QCOMPARE(elias.mid(0, 4), (QStringList {"M-5", "Elias", "CCP", "12AB 9"}));
        // Only the presence of a reason is checked, not its wording.
        QVERIFY(!elias[4].isEmpty());
        QCOMPARE(elias[5], QStringLiteral("20000.00"));
        QVERIFY(m_page->table(MonthPayments::ToCorrect)->isVisible());
        QVERIFY(m_page->caption(MonthPayments::ToCorrect)->text().startsWith(accountsToCorrectTitle));
        QVERIFY(m_page->statusLabel()->isVisible());
        // The status label counts the accounts to correct: one, for Elias.
        QVERIFY(m_page->statusLabel()->text().startsWith(accountsToCorrectTitle + QStringLiteral(": 1 ")));

        // The lists and the accounts to correct add up to every payslip's net less its advances.
        QCOMPARE(m_page->caption(MonthPayments::Ccp)->text(),
                 QStringLiteral("قائمة التحويلات CCP — العدد: 2 — المجموع: 67000.50 دج"));
        // 35000 + 32000.50 + 50000 + 25000 + 20000 = 162000.50, Elias's net included though he is
        // on no payment list.
        QCOMPARE(m_page->monthTotalLabel()->text(), QStringLiteral("مجموع الصافي للدفع لهذا الشهر: 162000.50 دج"));
        QCOMPARE(m_page->monthTotalLabel()->accessibleName(), m_page->monthTotalLabel()->text());

        QVERIFY(m_page->pdfButton()->isEnabled());
        QVERIFY(m_page->cashPdfButton()->isEnabled());
        // unnamedControls lists the page's controls that have no accessible name, and none may
        // remain.
        QCOMPARE(unnamedControls(m_page.get()), QStringList());
    }

    void orderOfTransferAndCashSheet()
    {
        showScreen(m_page, QSize(1200, 800));
        choose(QStringLiteral("مارس"));
        QTRY_VERIFY(m_page->pdfButton()->isEnabled());

        QTest::mouseClick(m_page->pdfButton(), Qt::LeftButton);
        // Waits until the print preview has recorded at least one request.
        QTRY_VERIFY(!m_services.printPreview->requests.isEmpty());
        const FakePrintPreview::Request order = m_services.printPreview->requests.last();
        QCOMPARE(order.suggestedFileName, QStringLiteral("ordre_de_virement_Sarl Atlas_2026-03.pdf"));
        QCOMPARE(order.document->author(), atlas);
        const QStringList pages = pdfPageTexts(order.document->pdfBytes());
        QCOMPARE(pages.size(), 3); // the order, the CCP list, the bank list
        const QString first = pages[0].simplified();
        QVERIFY(first.contains(QStringLiteral("ORDRE DE VIREMENT")));
        QVERIFY(first.contains(QStringLiteral("Algérie Poste")));
        QVERIFY(first.contains(QStringLiteral("0007654321 12")));
        QVERIFY(first.contains(QStringLiteral("12 rue Didouche Mourad, Alger")));
        QVERIFY(first.contains(QStringLiteral("mars 2026")));
        // 117000.50 is the CCP 67000.50 plus the bank 50000: cash and the account to correct are
        // left out of the order. The amount is also written out in French words.
        QVERIFY(first.contains(QStringLiteral("117000.50")));
        QVERIFY2(first.contains(QStringLiteral("Arrêté le présent ordre à la somme de : cent dix-sept mille dinars "
                                               "algériens et cinquante centimes")),
                 qPrintable(first));
        QVERIFY(!first.contains(QStringLiteral("Elias")));
        const QString lists = pageText(order.document->pdfBytes());
        QVERIFY(lists.contains(QStringLiteral("Liste des virements CCP - mars 2026")));
        QVERIFY(lists.contains(QStringLiteral("002 00123 0012345678 90")));
        // Cash workers appear on no page of the transfer order.
        QVERIFY(!lists.contains(QStringLiteral("Dalila")));

        QTest::mouseClick(m_page->cashPdfButton(), Qt::LeftButton);
        const FakePrintPreview::Request sheet = m_services.printPreview->requests.last();
        QCOMPARE(sheet.suggestedFileName, QStringLiteral("emargement_Sarl Atlas_2026-03.pdf"));
        const QString cash = pageText(sheet.document->pdfBytes());
        QVERIFY(cash.contains(QStringLiteral("État d'émargement - mars 2026")));
        QVERIFY(cash.contains(QStringLiteral("Émargement")));
        // Dalila's 25000.00 is the only cash payment.
        QVERIFY(cash.contains(QStringLiteral("25000.00")));
    }

    void listsAsCsv_data()
    {
        // Each row gives the list to export, the file name the page must suggest, and the expected
        // CSV lines with header and total. Amounts use a decimal comma, while the table shows a
        // point.
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QList<QStringList>>("lines");

        QTest::newRow("CCP") << int(MonthPayments::Ccp) << QStringLiteral("virements_ccp_Sarl Atlas_2026-03.csv")
                             << QList<QStringList> {{"Matricule", "Nom et prénom", "N° CCP", "Clé", "Net à payer"},
                                                    {"M-1", "Amine", "0012345678", "90", "35000,00"},
                                                    {"M-2", "Bouchra", "98765", "43", "32000,50"},
                                                    {"Total", "Nombre: 2", "", "", "67000,50"}};
        QTest::newRow("bank") << int(MonthPayments::Bank)
                              << QStringLiteral("virements_bancaires_Sarl Atlas_2026-03.csv")
                              << QList<QStringList> {{"Matricule", "Nom et prénom", "RIB", "Net à payer"},
                                                     {"M-3", "Chakib", "002 00123 0012345678 90", "50000,00"},
                                                     {"Total", "Nombre: 1", "", "50000,00"}};
        // A name that looks like a formula is kept from running as one.
        QTest::newRow("cash") << int(MonthPayments::Cash) << QStringLiteral("emargement_Sarl Atlas_2026-03.csv")
                              << QList<QStringList> {{"Matricule", "Nom et prénom", "Net à payer", "Émargement"},
                                                     {"M-4", "'=Dalila", "25000,00", ""},
                                                     {"Total", "Nombre: 1", "25000,00", ""}};
    }

    void listsAsCsv()
    {
        QFETCH(int, list);
        QFETCH(QString, fileName);
        QFETCH(QList<QStringList>, lines);

        showScreen(m_page, QSize(1200, 800));
        choose(QStringLiteral("مارس"));
        // MonthPayments::List(list) turns back into the enum the int that the data row stored.
        QPushButton *button = m_page->csvButton(MonthPayments::List(list));
        QTRY_VERIFY(button->isEnabled());
        // The file is written into the test database's folder, under the name the page suggests.
        const QString path = m_db.folder() + QLatin1Char('/') + fileName;
        m_services.filePicker->answer = path;
        QTest::mouseClick(button, Qt::LeftButton);
        // The success message names the file only, without its folder.
        QTRY_COMPARE(message(), QStringLiteral("✅ تم حفظ الملف: ") + fileName);
        QCOMPARE(m_services.filePicker->suggestedNames.last(), fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file must begin with the UTF-8 byte order mark before its CSV text.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(readCsv(bytes), lines);
    }

    void monthWithoutPayslips()
    {
        showScreen(m_page, QSize(1200, 800));
        // No payslip is archived for April 2026. Amine's April advance alone makes none, so every
        // paper stays empty.
        choose(QStringLiteral("أفريل"));
        QTRY_COMPARE(m_page->statusLabel()->text(), PaperPage::emptyPeriodText);
        QVERIFY(!m_page->pdfButton()->isEnabled());
        QVERIFY(!m_page->cashPdfButton()->isEnabled());
        // Each payment list's CSV button is disabled and its table hidden.
        for (const MonthPayments::List list : {MonthPayments::Ccp, MonthPayments::Bank, MonthPayments::Cash}) {
            QVERIFY(!m_page->csvButton(list)->isEnabled());
            QVERIFY(!m_page->table(list)->isVisible());
        }
        QVERIFY(m_page->monthTotalLabel()->isHidden());
        QVERIFY(!m_page->table(MonthPayments::ToCorrect)->isVisible());
    }
};

QTEST_MAIN(PaymentPageTest)

#include "payment_page_test.moc"
