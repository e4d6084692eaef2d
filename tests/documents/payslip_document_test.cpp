/*
 * Tests how salary elements become the payslip's five-column table and how a payslip is laid out
 * and written as a PDF, either alone or as a multi-page run. The helpers build a fixed worked
 * example and a fully labelled PayslipContent; the PDF tests then check the output by extracting
 * page text (pdfPageTexts, popplerText), by reading metadata, and by rendering pages to find the
 * lowest ink. Contents come either straight from payslipTableRows or from payslipContentOf fed an
 * archive and row maps, so the table expectations carry through to the page text checks.
 */
#include "documents/payslip_document.h"
#include "data/salary_archive.h"
#include "payroll/element_salaire.h"
#include "support/pdf_text.h"

#include <QtTest>

namespace {

using Rows = QList<QStringList>;

// The worked example: base salary 30000, CNAS base filled, "Calculer" pressed.
QList<ElementSalaire> workedExample()
{
    // Index 1 is the CNAS row, as the expected rows in tableRows_data show; giving it a base is
    // what turns its 9% into a 2700.00 retention.
    QList<ElementSalaire> elements = defaultElements(QStringLiteral("30000"));
    elements[1].base = QStringLiteral("30000.00");
    return elements;
}

using Lines = QStringList;

// Every identity field gets a distinct value so the page text checks can find each one after its
// label. netToPay is printed as passed, not worked out, so callers pass a matching figure: 30000 -
// 2700 - 1007.40 = 26292.60.
PayslipContent content(const QList<ElementSalaire> &elements, double irg, double netToPay)
{
    PayslipContent content;
    content.monthTitle = QStringLiteral("mars 2025");
    content.date = QStringLiteral("14/03/2025");
    content.position = QStringLiteral("Comptable");
    content.branchName = QStringLiteral("Oran");
    content.ccpAccount = QStringLiteral("0012345 67");
    content.name = QStringLiteral("Amine");
    content.activity = QStringLiteral("Commerce");
    content.entrepriseName = QStringLiteral("Sarl Atlas");
    content.adherentNumber = QStringLiteral("A-778");
    // The rows come from the same function tableRows tests, so a change in the table shows up in
    // both places.
    content.rows = payslipTableRows(elements, irg);
    content.netToPay = netToPay;
    return content;
}

// Whether every line of `lines` appears in `text`, in that order.
bool containsInOrder(const QString &text, const QStringList &lines)
{
    // Each search starts where the previous match ended, so a later line must follow the earlier
    // one and cannot overlap it. The first line not found is logged, and an empty list counts as
    // found.
    qsizetype from = 0;
    for (const QString &line : lines) {
        from = text.indexOf(line, from);
        if (from < 0) {
            qWarning() << "missing, or out of order:" << line;
            return false;
        }
        from += line.size();
    }
    return true;
}

// The lowest row of the page with ink on it.
int lowestInk(const QImage &page)
{
    // Any pixel darker than grey 200 counts, so antialiased edges are ink too. A blank page gives
    // 0, and the scan keeps the last dark row rather than stopping at the first.
    int lowest = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 200)
                lowest = y;
        }
    }
    return lowest;
}

// Collapses runs of white space, so that a table row reads as one line whatever the extractor puts
// between its cells.
QString simplified(const QString &text)
{
    return text.simplified();
}

} // namespace

class PayslipDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is label, base, rate, gains, retenues. The IRG goes only in retenues and TOTAL does
    // not add it: in the worked example TOTAL's retenues are the CNAS 2700.00 alone.
    void tableRows_data()
    {
        QTest::addColumn<QList<ElementSalaire>>("elements");
        QTest::addColumn<double>("irg");
        QTest::addColumn<Rows>("rows");

        QTest::newRow("worked example") << workedExample() << 1007.4
                                        << Rows {{"Salaire de base", "30000.00", "-", "30000.00", ""},
                                                 {"Sec. sociale (CNAS)", "30000.00", "9%", "", "2700.00"},
                                                 {"IRG", "", "", "", "1007.40"},
                                                 {"TOTAL", "", "", "30000.00", "2700.00"}};

        // With no CNAS base, its base and retenue print blank but its 9% rate still prints. An IRG
        // of zero prints as "0.00", not blank.
        QTest::newRow("CNAS base never filled, no tax") << defaultElements(QStringLiteral("30000")) << 0.0
                                                        << Rows {{"Salaire de base", "30000.00", "-", "30000.00", ""},
                                                                 {"Sec. sociale (CNAS)", "", "9%", "", ""},
                                                                 {"IRG", "", "", "", "0.00"},
                                                                 {"TOTAL", "", "", "30000.00", "0.00"}};

        QList<ElementSalaire> withPrime = workedExample();
        // A comma base is read as a decimal: "1500,50" prints as 1500.50, and with no rate the
        // gain is the whole base.
        withPrime.append({QStringLiteral("Prime"), QStringLiteral("1500,50"), QString()});
        // With a rate the gain is base times rate: 2000 at "10 %" gives 200.00. The rate prints as
        // typed, space included.
        withPrime.append({QStringLiteral("Panier"), QStringLiteral("2000"), QStringLiteral("10 %")});
        // An element with no base prints its rate as typed ("9,5%") and leaves base and gains
        // blank.
        withPrime.append({QStringLiteral("Vide"), QString(), QStringLiteral("9,5%")});
        withPrime[0].taux = QStringLiteral("50%"); // never consulted for the base salary
        // TOTAL gains = 30000 + 1500.50 + 200 = 31700.50; the empty element adds nothing, and the
        // base salary still shows "-" despite its 50%.
        QTest::newRow("comma base, rates, empty element after the CNAS row")
            << withPrime << 1300.0
            << Rows {{"Salaire de base", "30000.00", "-", "30000.00", ""},
                     {"Sec. sociale (CNAS)", "30000.00", "9%", "", "2700.00"},
                     {"Prime", "1500.50", "", "1500.50", ""},
                     {"Panier", "2000.00", "10 %", "200.00", ""},
                     {"Vide", "", "9,5%", "", ""},
                     {"IRG", "", "", "", "1300.00"},
                     {"TOTAL", "", "", "31700.50", "2700.00"}};
    }

    void tableRows()
    {
        QFETCH(QList<ElementSalaire>, elements);
        QFETCH(double, irg);
        QFETCH(Rows, rows);
        QCOMPARE(payslipTableRows(elements, irg), rows);
    }

    // Advances on salary print after the IRG, as a deduction the TOTAL does not count, and come off
    // the net to pay.
    void advancesRowAndNetToPay_data()
    {
        QTest::addColumn<double>("advances");
        QTest::addColumn<Rows>("tail");
        QTest::addColumn<QString>("net");

        // The archive's salary is 27300 (30000 less the 2700 CNAS), so the net is 27300 - 1007.40
        // - advances. With no advances there is no advance row.
        QTest::newRow("none: no row") << 0.0
                                      << Rows {{"IRG", "", "", "", "1007.40"}, {"TOTAL", "", "", "30000.00", "2700.00"}}
                                      << QStringLiteral("Net à payer: 26292.60 DA");
        // 27300 - 1007.40 - 5000 = 21292.60. The advance row sits between IRG and TOTAL, and
        // TOTAL's retenues stay 2700.00.
        QTest::newRow("5000") << 5000.0
                              << Rows {{"IRG", "", "", "", "1007.40"},
                                       {"Avance sur salaire", "", "", "", "5000.00"},
                                       {"TOTAL", "", "", "30000.00", "2700.00"}}
                              << QStringLiteral("Net à payer: 21292.60 DA");
        // Advancing the whole net leaves exactly 0.00.
        QTest::newRow("the whole net salary") << 26292.6
                                              << Rows {{"IRG", "", "", "", "1007.40"},
                                                       {"Avance sur salaire", "", "", "", "26292.60"},
                                                       {"TOTAL", "", "", "30000.00", "2700.00"}}
                                              << QStringLiteral("Net à payer: 0.00 DA");
    }

    void advancesRowAndNetToPay()
    {
        QFETCH(double, advances);
        QFETCH(Rows, tail);
        QFETCH(QString, net);
        SalaryArchive archive;
        archive.elements = workedExample();
        archive.salary = 27300;
        archive.irg = 1007.4;
        archive.issued.local = QDateTime(QDate(2025, 3, 14), QTime(10, 0));
        // Empty row maps and zero absences and overtime, so only the archive's elements, IRG,
        // salary, date and advances shape the slip.
        const PayslipContent slip = payslipContentOf(RowMap(), RowMap(), RowMap(), archive, 0, 0, advances);
        // Only the last rows are compared; the one above them checks that nothing but the element
        // rows precedes them.
        QCOMPARE(slip.rows.mid(slip.rows.size() - tail.size()), tail);
        QCOMPARE(slip.rows.size(), archive.elements.size() + tail.size());
        QCOMPARE(slip.advances, advances);
        // value(0) yields an empty string when no page was extracted, so the text checks fail
        // instead of indexing out of range.
        const QString text = simplified(pdfPageTexts(PayslipDocument(slip).pdfBytes()).value(0));
        QVERIFY2(text.contains(net), qPrintable(text));
        // The advance label appears on the page exactly when advances are positive.
        QCOMPARE(text.contains(QStringLiteral("Avance sur salaire")), advances > 0);
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        // The name is kept as given between "fiche_paie_" and the year and month of the date; the
        // day is dropped.
        QTest::newRow("two words") << "Amine Belkacem" << "fiche_paie_Amine Belkacem_2025-03.pdf";
        QTest::newRow("leading blank") << " Amine" << "fiche_paie_ Amine_2025-03.pdf";
        // A tab becomes an underscore, while ordinary spaces, even a leading one, are kept.
        QTest::newRow("tab") << "Amine\tB" << "fiche_paie_Amine_B_2025-03.pdf";
        QTest::newRow("Arabic") << "محمد بن علي" << "fiche_paie_محمد بن علي_2025-03.pdf";
        // Slash, backslash and colon each become an underscore.
        QTest::newRow("path characters") << "A/B\\C:D" << "fiche_paie_A_B_C_D_2025-03.pdf";
        // An empty name still gives both separators, hence the double underscore.
        QTest::newRow("empty") << "" << "fiche_paie__2025-03.pdf";
    }

    void fileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QCOMPARE(payslipFileName(name, QDate(2025, 3, 14)), fileName);
    }

    // "N ss:" carries the worker's NSS when one is recorded, ten underscores otherwise.
    void nssOrItsBlank()
    {
        PayslipContent recorded = content(workedExample(), 1007.4, 26292.6);
        recorded.nss = QStringLiteral("123456789012");
        // The NSS must sit between the family situation label and the date, and the ten-underscore
        // blank must not appear anywhere.
        const QString text = simplified(pdfPageTexts(PayslipDocument(recorded).pdfBytes()).value(0));
        QVERIFY2(containsInOrder(text, {"Sit Familiale: N ss: 123456789012 Date: 14/03/2025"}), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("__________")), qPrintable(text));
    }

    void printsTheWorkedExampleOnOneA4Page()
    {
        const PayslipDocument document(content(workedExample(), 1007.4, 26292.6));
        // The layout is A4 portrait with 20 mm on every side.
        QCOMPARE(document.pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(document.pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(document.pageLayout().margins(QPageLayout::Millimeter).toMargins(), QMargins(20, 20, 20, 20));

        const QStringList pages = pdfPageTexts(document.pdfBytes());
        QCOMPARE(pages.size(), 1);
        const QString text = simplified(pages[0]);
        // The order runs from title through the worker and company labels to the table header,
        // rows, TOTAL and the net box.
        QVERIFY2(containsInOrder(text,
                                 {"Fiche de paie - mars 2025", "Fonction: Comptable", "Affectation: Oran",
                                  "N compte: 0012345 67", "Nom: Amine", "Sit Familiale: N ss: __________",
                                  "Date: 14/03/2025", "Activité: Commerce", "Société: Sarl Atlas", "Branche: Oran",
                                  "N° Adhérent: A-778", "Élément Base Taux Gains Retenues",
                                  "Salaire de base 30000.00 - 30000.00", "Sec. sociale (CNAS) 30000.00 9% 2700.00",
                                  "IRG 1007.40", "TOTAL 30000.00 2700.00", "Net à payer: 26292.60 DA"}),
                 qPrintable(text));
    }

    void missingValuesPrintEmptyAfterTheirLabels()
    {
        // No IRG and a net of 27300. Clearing the values leaves every label printed, one straight
        // after the other once white space is collapsed.
        PayslipContent empty = content(workedExample(), 0, 27300);
        empty.position = empty.branchName = empty.ccpAccount = empty.name = QString();
        empty.activity = empty.entrepriseName = empty.adherentNumber = QString();
        const QString text = simplified(pdfPageTexts(PayslipDocument(empty).pdfBytes()).value(0));
        // "Matricule:" prints even though content() never sets one, while hire date, absences,
        // overtime, NIF and NIS print nothing at all.
        QVERIFY2(containsInOrder(text,
                                 {"Fonction: Affectation: N compte: Nom: Sit Familiale: N ss: __________ "
                                  "Date: 14/03/2025 Matricule: Activité: Société: Branche: N° Adhérent: Élément"}),
                 qPrintable(text));
    }

    // The lines after the information row and after the company lines, each from the worker's, the
    // company's or the month's own value, and absent when there is none.
    void recordedDetailsPrintTheirLines_data()
    {
        // Worker and company rows are keyed by column names such as matricule, hire_date, nif and
        // nis. The optional lines go after the date and before "Activité:", and after "N°
        // Adhérent:" and before the table.
        QTest::addColumn<RowMap>("worker");
        QTest::addColumn<RowMap>("entreprise");
        QTest::addColumn<double>("absenceDays");
        QTest::addColumn<double>("overtimeHours");
        QTest::addColumn<Lines>("present");
        QTest::addColumn<Lines>("absent");

        const RowMap amine {{"name", "Amine"}, {"matricule", "M-017"}, {"hire_date", "2019-09-01"}};
        const RowMap atlas {{"name", "Sarl Atlas"}, {"nif", "000216001234567"}, {"nis", "0984 1602 1234"}};
        // An ISO hire date "2019-09-01" prints as 01/09/2019, 2.0 days as "2 j" without decimals,
        // and 8.5 hours as "8.5 h".
        QTest::newRow("everything recorded")
            << amine << atlas << 2.0 << 8.5
            << Lines {"Date: 14/03/2025", "Matricule: M-017", "Date d'entrée: 01/09/2019", "Absences: 2 j",
                      "Heures sup.: 8.5 h", "N° Adhérent:", "NIF: 000216001234567", "NIS: 0984 1602 1234",
                      "Élément"}
            << Lines {};
        QTest::newRow("nothing recorded")
            << RowMap {{"name", "Amine"}} << RowMap {{"name", "Sarl Atlas"}} << 0.0 << 0.0
            << Lines {"Date: 14/03/2025 Matricule: Activité:", "N° Adhérent: Élément"}
            << Lines {"Date d'entrée", "Absences", "Heures sup.", "NIF", "NIS"};
        // A null QVariant and an empty string count as not recorded alike.
        QTest::newRow("null and blank columns")
            << RowMap {{"matricule", QVariant()}, {"hire_date", QVariant()}}
            << RowMap {{"nif", QVariant()}, {"nis", QString()}} << 0.0 << 0.0
            << Lines {"Matricule: Activité:", "N° Adhérent: Élément"}
            << Lines {"Date d'entrée", "NIF", "NIS"};
        QTest::newRow("absences only, NIF only")
            << amine << RowMap {{"nif", "000216001234567"}} << 1.5 << 0.0
            << Lines {"Date d'entrée: 01/09/2019 Absences: 1.5 j Activité:", "NIF: 000216001234567 Élément"}
            << Lines {"Heures sup.", "NIS"};
        QTest::newRow("overtime only, NIS only")
            << amine << RowMap {{"nis", "0984 1602 1234"}} << 0.0 << 4.0
            << Lines {"Date d'entrée: 01/09/2019 Heures sup.: 4 h Activité:", "N° Adhérent: NIS: 0984 1602 1234 Élément"}
            << Lines {"Absences", "NIF"};
        QTest::newRow("a hire date that is no date prints as stored")
            << RowMap {{"hire_date", " 1er sept. 2019 "}} << RowMap() << 0.0 << 0.0
            << Lines {"Matricule: Date d'entrée: 1er sept. 2019 Activité:"} << Lines {};
        // A negative count or a NaN prints no line, and "nan" never reaches the page.
        QTest::newRow("negative or not-a-number quantities print nothing")
            << RowMap() << RowMap() << -2.0 << qQNaN() << Lines {"Matricule: Activité:"}
            << Lines {"Absences", "Heures sup.", "nan"};
    }

    void recordedDetailsPrintTheirLines()
    {
        QFETCH(RowMap, worker);
        QFETCH(RowMap, entreprise);
        QFETCH(double, absenceDays);
        QFETCH(double, overtimeHours);
        QFETCH(Lines, present);
        QFETCH(Lines, absent);
        SalaryArchive archive;
        archive.elements = workedExample();
        archive.issued.local = QDateTime(QDate(2025, 3, 14), QTime(10, 0));
        // No advances argument is passed here, so only the details under test change the page.
        const PayslipContent slip = payslipContentOf(worker, entreprise, RowMap(), archive, absenceDays, overtimeHours);
        const QStringList pages = pdfPageTexts(PayslipDocument(slip).pdfBytes());
        QCOMPARE(pages.size(), 1);
        const QString text = simplified(pages[0]);
        QVERIFY2(containsInOrder(text, present), qPrintable(text));
        for (const QString &line : absent)
            QVERIFY2(!text.contains(line), qPrintable(line + QStringLiteral(" in: ") + text));
    }

    // Every line filled in, long values and a table of forty elements: all of it on the one page,
    // within the margins.
    void everyLineAndALongTableFitOnePage()
    {
        // Forty extra primes of 100 add 4000 to the gains. The net 31300 is passed as is.
        QList<ElementSalaire> elements = workedExample();
        for (int i = 1; i <= 40; ++i)
            elements.append({QStringLiteral("Prime %1").arg(i), QStringLiteral("100"), QString()});
        PayslipContent full = content(elements, 0, 31300);
        full.nss = QStringLiteral("123456789012");
        full.matricule = QStringLiteral("M-2019-000017");
        full.hireDate = QStringLiteral("01/09/2019");
        full.absenceDays = QStringLiteral("2.5");
        full.overtimeHours = QStringLiteral("12.75");
        full.nif = QStringLiteral("000216001234567");
        full.nis = QStringLiteral("0984 1602 1234 56");
        const QByteArray pdf = PayslipDocument(full).pdfBytes();

        const QStringList pages = pdfPageTexts(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(containsInOrder(simplified(pages[0]),
                                 {"Matricule: M-2019-000017", "Heures sup.: 12.75 h", "NIS: 0984 1602 1234 56",
                                  "Prime 40 100.00", "Net à payer: 31300.00 DA"}),
                 qPrintable(pages[0]));
        // The page is rendered so the bottom margin can be measured in pixels.
        const QImage page = renderPdfPage(pdf, 0, 36);
        // The margin is 20/297 of the page height, the 20 mm of A4's 297 mm, less one pixel: a
        // page 421 pixels tall gives floor(28.35) - 1 = 27.
        const int margin = qFloor(page.height() * 20 / 297.0) - 1;
        QVERIFY2(lowestInk(page) < page.height() - margin, qPrintable(QString::number(lowestInk(page))));
    }

    // Helvetica has no Arabic letters: names in Arabic come from the Arabic face, joined and right to
    // left, and readers extract them. QtPdf gives the letters as typed (it orders a line that ends in
    // Arabic from the right); pdftotext gives the joined forms of the letters, which are the same text
    // once normalised (NFKC), between marks of direction.
    void arabicNamesPrintAsArabicText()
    {
        PayslipContent arabic = content(workedExample(), 1007.4, 26292.6);
        arabic.name = QStringLiteral("محمد");
        arabic.entrepriseName = QStringLiteral("شركة الأطلس");
        arabic.branchName = QStringLiteral("فرع وهران");
        const QByteArray pdf = PayslipDocument(arabic).pdfBytes();

        const QString qtPdf = simplified(pdfPageTexts(pdf).value(0));
        // The directional marks removed below are U+202A to U+202E and U+200E/U+200F.
        QString poppler = popplerText(pdf).normalized(QString::NormalizationForm_KC);
        poppler.remove(QRegularExpression(QStringLiteral("[\\x{202A}-\\x{202E}\\x{200E}\\x{200F}]")));
        poppler = simplified(poppler);
        const QList<std::pair<QString, QString>> lines {{"Nom: ", "محمد"},
                                                        {"Société: ", "شركة الأطلس"},
                                                        {"Affectation: ", "فرع وهران"},
                                                        {"Branche: ", "فرع وهران"}};
        for (const auto &[label, value] : lines) {
            // QtPdf reads the line from the right, so the label "Nom: " yields "محمد :Nom": the
            // value, " :", then the label trimmed with its colon cut off.
            QVERIFY2(qtPdf.contains(value + QStringLiteral(" :") + label.trimmed().chopped(1)), qPrintable(qtPdf));
            // Poppler's text, once normalised and stripped of marks, reads in typing order: label
            // then value.
            QVERIFY2(poppler.contains(label + value), qPrintable(poppler));
        }
    }

    // A long list is drawn smaller so that the whole payslip, the net box last, stays on the page
    // within its margins.
    // The PDF names its title, its author (the company) and its creator, and is an archival PDF/A-1b
    // whose XMP metadata names the same author.
    void pdfSaysWhatItIs_data()
    {
        // The XMP author must be the company with &, < and > escaped, and Arabic written as UTF-8.
        QTest::addColumn<QString>("company");
        QTest::addColumn<QByteArray>("xmpAuthor");
        QTest::newRow("plain") << "Sarl Atlas" << QByteArray("<rdf:li>Sarl Atlas</rdf:li>");
        QTest::newRow("markup characters") << "Atlas & Fils <Oran>"
                                           << QByteArray("<rdf:li>Atlas &amp; Fils &lt;Oran&gt;</rdf:li>");
        QTest::newRow("Arabic") << "مؤسسة الأطلس" << QStringLiteral("<rdf:li>مؤسسة الأطلس</rdf:li>").toUtf8();
    }

    void pdfSaysWhatItIs()
    {
        QFETCH(QString, company);
        QFETCH(QByteArray, xmpAuthor);
        PayslipContent archived = content(workedExample(), 1007.4, 26292.6);
        archived.entrepriseName = company;
        // The title is "Fiche de paie - name - year-month": 31 March 2025 gives "2025-03".
        archived.title = payslipTitle(QStringLiteral("Amine Benali"), QDate(2025, 3, 31));
        QCOMPARE(archived.title, QStringLiteral("Fiche de paie - Amine Benali - 2025-03"));

        const QByteArray pdf = PayslipDocument(archived).pdfBytes();
        QCOMPARE(pdfMetaText(pdf, QPdfDocument::MetaDataField::Title), archived.title);
        QCOMPARE(pdfMetaText(pdf, QPdfDocument::MetaDataField::Author), company);
        // PAYROLL_VERSION is a string literal macro joined onto "payroll " at compile time.
        QCOMPARE(pdfMetaText(pdf, QPdfDocument::MetaDataField::Creator), QStringLiteral("payroll " PAYROLL_VERSION));
        // These are the PDF/A-1b identification in the XMP packet and its output intent.
        QVERIFY(pdf.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\""));
        QVERIFY(pdf.contains("/GTS_PDFA1")); // its output intent
        QVERIFY(pdf.contains(xmpAuthor));
        QVERIFY(popplerText(pdf).contains(QLatin1String("Fiche de paie - mars 2025"))); // poppler reads the update too
    }

    void fortyElementsFitOnePage()
    {
        QList<ElementSalaire> elements = workedExample();
        for (int i = 1; i <= 40; ++i)
            elements.append({QStringLiteral("Prime %1").arg(i), QStringLiteral("100"), QString()});
        const QByteArray pdf = PayslipDocument(content(elements, 0, 31300)).pdfBytes();

        const QStringList pages = pdfPageTexts(pdf);
        QCOMPARE(pages.size(), 1);
        // 30000 + 40 × 100 = 34000.00 gains; the retenues stay the CNAS 2700.00.
        QVERIFY(containsInOrder(
            simplified(pages[0]),
            {"Prime 1 100.00", "Prime 40 100.00", "TOTAL 34000.00 2700.00", "Net à payer: 31300.00 DA"}));

        const QImage page = renderPdfPage(pdf, 0, 36);
        const int margin = qFloor(page.height() * 20 / 297.0) - 1; // 2 cm, less a pixel of antialiasing
        const int lowest = lowestInk(page);
        QVERIFY2(lowest < page.height() - margin, qPrintable(QString::number(lowest)));
        // Content that reaches to within three margins of the bottom shows the shrink only fitted
        // the page.
        QVERIFY(lowest > page.height() - 3 * margin); // the content was scaled to the page, not further
    }

    // A month's run: one payslip page per worker in the order given, a long one drawn smaller without
    // shrinking the next; the fonts embedded once for the whole document.
    void runDocumentHasOnePagePerPayslip()
    {
        QList<PayslipContent> pages;
        // Three identical slips differ only by name and month, so each page's text can be matched
        // to its worker.
        for (const char *name : {"Amine", "Yasmine", "Karim"}) {
            pages.append(content(workedExample(), 1007.4, 26292.6));
            pages.last().name = QString::fromLatin1(name);
            pages.last().monthTitle = QStringLiteral("mars 2026");
        }
        for (int i = 1; i <= 40; ++i)
            pages[1].rows.prepend({QStringLiteral("Prime %1").arg(i), QStringLiteral("100.00"), {}, {}, {}});
        const PayslipRunDocument document(pages, payslipTitle(QStringLiteral("Sarl Atlas"), QDate(2026, 3, 1)),
                                          QStringLiteral("Sarl Atlas"));
        QList<int> told;
        // The callback receives the count of pages drawn so far; returning true lets the drawing
        // go on.
        const std::optional<QByteArray> pdf = document.pdfBytes([&told](int done) {
            told.append(done);
            return true;
        });
        QVERIFY(pdf);
        QCOMPARE(told, QList<int>({1, 2, 3}));
        // Drawing without a callback gives the same bytes, so the output does not depend on being
        // watched.
        QCOMPARE(document.pdfBytes(), *pdf);

        const QStringList texts = pdfPageTexts(*pdf);
        QCOMPARE(texts.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(
                containsInOrder(simplified(texts[i]),
                                {"Fiche de paie - mars 2026", "Nom: " + pages[i].name, "Net à payer: 26292.60 DA"}),
                qPrintable(texts[i]));
        QCOMPARE(pdfMetaText(*pdf, QPdfDocument::MetaDataField::Title),
                 QStringLiteral("Fiche de paie - Sarl Atlas - 2026-03"));
        QCOMPARE(pdfMetaText(*pdf, QPdfDocument::MetaDataField::Author), QStringLiteral("Sarl Atlas"));
        // The run embeds as many font files as a single payslip does, so fonts are not repeated
        // per page.
        QCOMPARE(pdf->count("/FontFile2"), PayslipDocument(pages[0]).pdfBytes().count("/FontFile2"));
        // The page after the long one is drawn at full size again, as the first page is.
        QVERIFY(lowestInk(renderPdfPage(*pdf, 1, 36)) > lowestInk(renderPdfPage(*pdf, 0, 36)));
        QCOMPARE(lowestInk(renderPdfPage(*pdf, 2, 36)), lowestInk(renderPdfPage(*pdf, 0, 36)));
    }

    // Told to stop, the drawing ends at the next page and gives nothing; the document stays whole.
    void runDocumentStopsWhenTold()
    {
        // Four identical slips. The callback allows the next page after page 1 and refuses after
        // page 2.
        const PayslipRunDocument document(QList<PayslipContent>(4, content(workedExample(), 1007.4, 26292.6)),
                                          QStringLiteral("Fiche de paie"), QStringLiteral("Sarl Atlas"));
        QList<int> told;
        QVERIFY(!document.pdfBytes([&told](int done) {
            told.append(done);
            return done < 2;
        }));
        // No callback follows the refusal, and the result is empty rather than a partial PDF.
        QCOMPARE(told, QList<int>({1, 2}));
        // A later full drawing still gives all four pages: stopping leaves the document object
        // unchanged.
        QCOMPARE(pdfPageTexts(document.pdfBytes()).size(), 4);
    }
};

QTEST_MAIN(PayslipDocumentTest)
#include "payslip_document_test.moc"
