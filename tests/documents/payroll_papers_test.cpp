/*
 * Tests the payroll papers: CSV bytes with their formula guard and round trip, file saving, the
 * payroll register's cells, totals and CSV, the register PDF paged over many lines, the annual
 * salary declaration, and the one-page quarterly summary. Each input is an archive row map built
 * by archiveRow, with encoded elements from elementsOf. PDF output is checked through text
 * extracted per page, or with popplerText.
 */
#include "documents/csv_file.h"
#include "documents/payroll_papers.h"
#include "documents/table_report_document.h"
#include "payroll/elements_codec.h"
#include "payroll/money.h"
#include "support/csv_reader.h"
#include "support/pdf_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Printed on every page as the name, "NIF:", "NIS:" and "N° adhérent:".
const PaperCompany atlas {QStringLiteral("Sarl Atlas"), QStringLiteral("000016001234567"),
                          QStringLiteral("000116010012345"), QStringLiteral("A-778")};

// Sets the base of the last default element as well, so the register can compute its 9% share. For
// example, a base of 30000 shows a share of 2700.00 and 27300.00 after it.
QString elementsOf(double baseSalary)
{
    QList<ElementSalaire> elements = defaultElements(QString::number(baseSalary, 'f', 2));
    elements.last().base = QString::number(baseSalary, 'f', 2);
    return encodeElements(elements);
}

// An archive row as DBHelper::getArchivedPayslips gives it.
RowMap archiveRow(qint64 worker, const QString &name, const QString &month, double base, const QString &elements,
                  const QVariant &nss = {})
{
    // Salary is 91% of the base and net is salary minus 1000. For example, a base of 30000 gives a
    // salary of 27300 and a net of 26300, the stored columns the register shows.
    return {{QStringLiteral("employee_id"), worker},
            {QStringLiteral("month"), month},
            {QStringLiteral("salary"), base * 0.91},
            {QStringLiteral("irg"), 1000.0},
            {QStringLiteral("cnas"), base},
            {QStringLiteral("net_salary"), base * 0.91 - 1000},
            {QStringLiteral("elements"), elements},
            {QStringLiteral("matricule"), QStringLiteral("M-%1").arg(worker)},
            {QStringLiteral("employee_name"), name},
            {QStringLiteral("position"), QStringLiteral("Comptable")},
            {QStringLiteral("nss"), nss},
            {QStringLiteral("birth_date"), QStringLiteral("1990-04-12")},
            {QStringLiteral("hire_date"), QStringLiteral("2020-01-05")}};
}

// The text of a page with its runs of white space collapsed; Arabic, which the PDF holds as
// presentation forms, as letters again.
QString pageText(const QStringList &pages, qsizetype page)
{
    // value() gives an empty string for a page that does not exist, so a missing page fails the
    // checks instead of crashing.
    return pages.value(page).normalized(QString::NormalizationForm_KC).simplified();
}

} // namespace

class PayrollPapersTest : public QObject {
    Q_OBJECT

private slots:
    // Every field comes back as it was, but for the apostrophe that keeps a formula from running.
    void csvReadsBackFieldByField()
    {
        // Each line hits one case: a separator inside a field, inner quotes, text starting with =
        // + - or @, Arabic text, a line break, an empty field, and a quote before an "=".
        const QList<QStringList> lines {
            {QStringLiteral("Nom"), QStringLiteral("Montant")},
            {QStringLiteral("Sarl; Atlas"), QStringLiteral("1234,50")},
            {QStringLiteral("Le \"Chef\""), QStringLiteral("=SUM(A1:A9)")},
            {QStringLiteral("+213 555"), QStringLiteral("-12,00")},
            {QStringLiteral("@cmd"), QStringLiteral("a=b")},
            {QStringLiteral("عامل رقم 1"), QStringLiteral("deux\nlignes")},
            {QString(), QStringLiteral("\"=1\"")},
        };
        const QByteArray bytes = csvBytes(lines);
        // Written with a UTF-8 byte order mark, semicolons and CRLF line ends.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(bytes.contains("Nom;Montant\r\n"));
        QVERIFY(bytes.contains("\"Sarl; Atlas\";1234,50\r\n"));
        // Quotes are doubled inside a quoted field, and a leading "=" gets an apostrophe.
        QVERIFY(bytes.contains("\"Le \"\"Chef\"\"\";'=SUM(A1:A9)\r\n"));

        const QList<QStringList> read = readCsv(bytes);
        QCOMPARE(read.size(), lines.size());
        QCOMPARE(read[0], lines[0]);
        QCOMPARE(read[1], lines[1]);
        QCOMPARE(read[2], (QStringList {QStringLiteral("Le \"Chef\""), QStringLiteral("'=SUM(A1:A9)")}));
        // The apostrophe stays when the file is read back. "a=b" and "\"=1\"" keep theirs off,
        // since only the first character counts.
        QCOMPARE(read[3], (QStringList {QStringLiteral("'+213 555"), QStringLiteral("'-12,00")}));
        QCOMPARE(read[4], (QStringList {QStringLiteral("'@cmd"), QStringLiteral("a=b")}));
        QCOMPARE(read[5], lines[5]);
        QCOMPARE(read[6], (QStringList {QString(), QStringLiteral("\"=1\"")}));
    }

    void saveFileNeverLeavesHalfAFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("registre.csv"));
        // An empty string means the file was saved; otherwise it holds the error text.
        QCOMPARE(saveFile(path, "un;deux\r\n"), QString());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("un;deux\r\n"));

        const QString nowhere = dir.filePath(QStringLiteral("absent/registre.csv"));
        QVERIFY(!saveFile(nowhere, "un;deux\r\n").isEmpty());
        // A save into a folder that does not exist fails and leaves no file behind.
        QVERIFY(!QFile::exists(nowhere));
    }

    // A worker paid twice in the month is marked on both lines; an unreadable payslip counts with its
    // stored columns and "-" (an empty field in the CSV) where its elements would speak.
    void registerLinesAndTotals()
    {
        // Worker 1 appears twice. Worker 2 has elements "[" that cannot be decoded, and a name
        // that looks like a formula.
        const PayrollRegister payrollRegister = payrollRegisterOf({
            archiveRow(1, QStringLiteral("Karim Benali"), QStringLiteral("2026-03"), 30000, elementsOf(30000)),
            archiveRow(1, QStringLiteral("Karim Benali"), QStringLiteral("2026-03"), 30000, elementsOf(30000)),
            archiveRow(2, QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("2026-03"), 45000, QStringLiteral("[")),
        });
        QCOMPARE(payrollRegister.entries.size(), 3);
        QCOMPARE(payrollRegister.unreadable, 1);
        // The Shown style uses a decimal point. The last column carries repeatedMark for a worker
        // with more than one line.
        const QStringList first = payrollRegister.cells(payrollRegister.entries[0], CellStyle::Shown);
        QCOMPARE(first,
                 (QStringList {"M-1", "Karim Benali", "Comptable", "30000.00", "30000.00", "30000.00", "2700.00",
                               "27300.00", "1000.00", "26300.00", repeatedMark}));
        QCOMPARE(payrollRegister.cells(payrollRegister.entries[1], CellStyle::Shown).last(), repeatedMark);
        // The element columns show "-", while the stored columns stay: a cnas of 45000, a salary
        // of 40950 (45000 × 0.91) and a net of 39950.
        QCOMPARE(payrollRegister.cells(payrollRegister.entries[2], CellStyle::Shown),
                 (QStringList {"M-2", "=HYPERLINK(\"x\")", "Comptable", "-", "-", "45000.00", "-", "40950.00",
                               "1000.00", "39950.00", QString()}));
        // The element columns add only readable payslips (30000 + 30000 = 60000). The stored
        // columns add all three: cnas is 30000 + 30000 + 45000 = 105000, and salary is 27300 × 2 +
        // 40950 = 95550.
        QCOMPARE(payrollRegister.totalCells(CellStyle::Shown),
                 (QStringList {QStringLiteral("المجموع"), QString(), QString(), "60000.00", "60000.00", "105000.00",
                               "5400.00", "95550.00", "3000.00", "92550.00", QString()}));

        const QList<QStringList> csv = readCsv(csvBytes(payrollRegisterCsv(payrollRegister)));
        // One header line, three worker lines and the total line.
        QCOMPARE(csv.size(), 5);
        QCOMPARE(csv[0].first(), QStringLiteral("Matricule"));
        QCOMPARE(csv[0].size(), PayrollRegister::columnCount);
        QCOMPARE(csv[1],
                 (QStringList {"M-1", "Karim Benali", "Comptable", "30000,00", "30000,00", "30000,00", "2700,00",
                               "27300,00", "1000,00", "26300,00", repeatedMark}));
        // In the CSV, "-" becomes an empty field, amounts use a decimal comma, and the
        // formula-like name is prefixed with an apostrophe.
        QCOMPARE(csv[3],
                 (QStringList {"M-2", "'=HYPERLINK(\"x\")", "Comptable", "", "", "45000,00", "", "40950,00", "1000,00",
                               "39950,00", ""}));
        QCOMPARE(csv[4].first(), QStringLiteral("Total"));
        QCOMPARE(csv[4][5], QStringLiteral("105000,00"));
    }

    // 120 lines take several pages; each page ends with its own totals and its number, the last with
    // the grand totals; a very long name wraps and is printed whole.
    void registerPdfOverSeveralPages()
    {
        QList<RowMap> rows;
        const QString longName = QStringLiteral("Abdelkader Mohamed-Amine Benmoussa Ould Sidi Cheikh El Bachir "
                                                "Boumediene Zerrouki Benyahia");
        // Worker i has a base of 20000 + 100i, from 20100 to 32000; the total is 120 × 20000 + 100
        // × 7260 = 3126000.
        for (int i = 1; i <= 120; ++i)
            rows.append(archiveRow(i, i == 7 ? longName : QStringLiteral("Worker %1").arg(i), QStringLiteral("2026-03"),
                                   20000 + 100 * i, elementsOf(20000 + 100 * i)));
        const PayrollRegister payrollRegister = payrollRegisterOf(rows);
        const TableReportDocument document(payrollRegisterReport(payrollRegister, atlas, {2026, 3}));
        // Each page lists the indices of its lines, so index i holds worker i + 1.
        const QList<QList<qsizetype>> pages = document.pages();
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        QCOMPARE(document.pageLayout().orientation(), QPageLayout::Landscape);

        const QStringList texts = pdfPageTexts(document.pdfBytes());
        QCOMPARE(texts.size(), pages.size());
        qsizetype printed = 0;
        for (qsizetype page = 0; page < pages.size(); ++page) {
            const QString text = pageText(texts, page);
            QVERIFY(text.contains(QStringLiteral("Livre de paie - mars 2026")));
            QVERIFY(text.contains(QStringLiteral("Sarl Atlas")));
            QVERIFY(text.contains(QStringLiteral("NIF: 000016001234567")));
            QVERIFY(text.contains(QStringLiteral("NIS: 000116010012345")));
            QVERIFY(text.contains(QStringLiteral("N° adhérent: A-778")));
            QVERIFY(text.contains(QStringLiteral("Nom et prénom")));
            QVERIFY(text.contains(QStringLiteral("%1 / %2").arg(page + 1).arg(pages.size())));
            double cnasBases = 0;
            for (const qsizetype line : pages[page]) {
                cnasBases += 20000 + 100 * (line + 1);
                // The space after the matricule keeps "M-1" from matching "M-10".
                QVERIFY(text.contains(QStringLiteral("M-%1 ").arg(line + 1)));
            }
            printed += pages[page].size();
            // Only the text from "Total page" onward is searched, so the page's sum must appear in
            // its own total line.
            const QString pageTotal = text.mid(text.indexOf(QStringLiteral("Total page")));
            QVERIFY2(pageTotal.contains(formatAmount(cnasBases)), qPrintable(pageTotal));
            // The grand total is printed on the last page only.
            QCOMPARE(text.contains(QStringLiteral("Total général")), page == pages.size() - 1);
        }
        QCOMPARE(printed, 120);
        const QString last = pageText(texts, pages.size() - 1);
        QVERIFY(last.mid(last.indexOf(QStringLiteral("Total général")))
                    .contains(formatAmount(payrollRegister.totals[CnasBase])));
        QCOMPARE(formatAmount(payrollRegister.totals[CnasBase]), QStringLiteral("3126000.00"));
        QString allText;
        for (qsizetype page = 0; page < texts.size(); ++page)
            allText += pageText(texts, page) + QLatin1Char(' ');
        for (const QString &word : longName.split(QLatin1Char(' ')))
            QVERIFY2(allText.contains(word), qPrintable(word));
    }

    // One line per worker with the CNAS base of each quarter; a worker without NSS flagged.
    void annualDeclaration()
    {
        // Worker 3 is paid in February (first quarter) and November (fourth quarter), and the
        // blanks around the NSS are trimmed. Worker 5 has no NSS and has elements that cannot be
        // decoded.
        const AnnualDeclaration das = annualDeclarationOf({
            archiveRow(3, QStringLiteral("Karim Benali"), QStringLiteral("2025-02"), 30000, elementsOf(30000),
                       QStringLiteral(" 1234567890 ")),
            archiveRow(3, QStringLiteral("Karim Benali"), QStringLiteral("2025-11"), 32000, elementsOf(32000),
                       QStringLiteral(" 1234567890 ")),
            archiveRow(5, QStringLiteral("ياسين بوزيد"), QStringLiteral("2025-05"), 25000, QStringLiteral("[")),
        });
        // One line per worker, however many payslips they have.
        QCOMPARE(das.entries.size(), 2);
        QCOMPARE(das.missingNss, 1);
        // NSS, name, birth and hire dates, the four quarters, and their sum: 30000 + 32000 =
        // 62000.
        QCOMPARE(das.cells(das.entries[0], CellStyle::Shown),
                 (QStringList {"1234567890", "Karim Benali", "1990-04-12", "2020-01-05", "30000.00", "0.00", "0.00",
                               "32000.00", "62000.00"}));
        QCOMPARE(das.cells(das.entries[1], CellStyle::Shown).first(), missingNssText);
        // Worker 5's May payslip still counts 25000 in the second quarter, from the stored cnas
        // column, so the total is 87000.
        QCOMPARE(das.totalCells(CellStyle::Csv),
                 (QStringList {"Total", "", "", "", "30000,00", "25000,00", "0,00", "32000,00", "87000,00"}));

        const TableReportDocument document(annualDeclarationReport(das, atlas, 2025));
        QCOMPARE(document.pageLayout().orientation(), QPageLayout::Landscape);
        // The report line of the worker without an NSS is flagged, and the other one is not.
        QVERIFY(document.report().lines[1].flagged);
        QVERIFY(!document.report().lines[0].flagged);
        const QStringList texts = pdfPageTexts(document.pdfBytes());
        QCOMPARE(texts.size(), 1);
        const QString text = pageText(texts, 0);
        QVERIFY(text.contains(QStringLiteral("DAS - Déclaration annuelle des salaires 2025")));
        QVERIFY(text.contains(QStringLiteral("N° adhérent: A-778")));
        QVERIFY(text.contains(QStringLiteral("87000.00")));
        QVERIFY(text.contains(QStringLiteral("1 / 1")));
        // Arabic text in the page is extracted as letters once it is normalized.
        QVERIFY(popplerText(document.pdfBytes())
                    .normalized(QString::NormalizationForm_KC)
                    .contains(QStringLiteral("الضمان")));
    }

    void declarationSummaryOnOnePage()
    {
        DeclarationFigures figures;
        figures.workers = 2;
        figures.payslips = 3;
        figures.cnasBase = 90000;
        // The shares are set here, not computed: 9%, 25% and 0.5% of 90000, which add up to 31050.
        figures.workerShare = 8100;
        figures.employerShare = 22500;
        figures.socialWorksShare = 450;
        figures.totalDue = 31050;
        figures.irg = 3507.4;
        const TableReportDocument document(
            declarationSummaryReport(figures, {}, atlas, PayPeriodRange::quarter(2026, 1)));
        QCOMPARE(document.pageLayout().orientation(), QPageLayout::Portrait);
        const QStringList texts = pdfPageTexts(document.pdfBytes());
        QCOMPARE(texts.size(), 1);
        const QString text = pageText(texts, 0);
        for (const char *expected :
             {"Déclaration trimestrielle - T1 2026", "Nombre de salariés 2", "Assiette des cotisations CNAS 90000.00",
              "Quote-part salariale 8100.00", "Quote-part patronale (25%) 22500.00", "Œuvres sociales (0.5%) 450.00",
              "Total dû à la CNAS 31050.00", "IRG retenu sur salaires (G50) 3507.40", "1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The summary is a single portrait page with no per-page totals.
        QVERIFY(!text.contains(QStringLiteral("Total page")));
    }
};

QTEST_MAIN(PayrollPapersTest)
#include "payroll_papers_test.moc"
