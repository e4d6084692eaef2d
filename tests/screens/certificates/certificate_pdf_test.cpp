/*
 * Checks the functions behind the work certificate: workCertificateOf turns a company row and a
 * worker row into the strings of a WorkCertificate, certificateSentencePieces gives the pieces of
 * its sentence, and generatePdf builds a CertificateDocument whose print preview request
 * FakeServices records. The time zone is moved far from UTC before anything else runs, so any
 * conversion of stored times would shift the day and fail the date cases. init() empties the
 * recorded requests so each test counts only its own.
 */
#include "screens/certificates/certificate_pdf.h"
#include "support/fake_services.h"

#include <QtTest>

namespace {

RowMap entrepriseData()
{
    return {{"name", QStringLiteral("مؤسسة الأطلس")},
            {"address", QStringLiteral("12 شارع الحرية، وهران")},
            {"phone", QStringLiteral("041 00 00 00")},
            {"branch", QStringLiteral("المقر الرئيسي")}};
}

// The slash in the name checks the suggested file name; position and CCP account are null.
RowMap workerData(const QVariant &hireDate)
{
    return {{"name", QStringLiteral("Nadia/Amrani")},
            {"position", QVariant()},
            {"salary", QStringLiteral("45000")},
            {"birth_date", QStringLiteral("1990-01-15")},
            {"hire_date", hireDate},
            {"ccp_account", QVariant()},
            {"is_archived", 0}};
}

} // namespace

class CertificatePdfTest : public QObject {
    Q_OBJECT

    FakeServices m_fakes {};

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Pacific/Kiritimati"); // UTC+14: a conversion would move the day
        m_fakes = FakeServices::install();
    }

    void init() { m_fakes.printPreview->requests.clear(); }

    void hireDateIsTheStoredDayOrNothing_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("written");
        // Both the date-only form and the creation-time form keep their stored day; 23:59:59 must
        // not roll into the next day, and null, empty, unreadable or impossible dates such as 30
        // February give an empty string.
        QTest::newRow("recorded hire date") << QVariant("2019-09-01") << "01-09-2019";
        QTest::newRow("creation time") << QVariant("2024-03-05 09:41:27") << "05-03-2024";
        QTest::newRow("late in the evening, UTC") << QVariant("2024-12-31 23:59:59") << "31-12-2024";
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("empty") << QVariant("") << "";
        QTest::newRow("unreadable") << QVariant("hier") << "";
        QTest::newRow("no such day") << QVariant("2024-02-30 10:00:00") << "";
    }

    void hireDateIsTheStoredDayOrNothing()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, written);
        QCOMPARE(workCertificateOf(entrepriseData(), workerData(stored)).hireDate, written);
    }

    void certificateTakesTheCompanyNameAndTheWorkersValues()
    {
        const WorkCertificate certificate = workCertificateOf(entrepriseData(), workerData("2024-03-05 09:41:27"));
        QCOMPARE(certificate.entrepriseName, QStringLiteral("مؤسسة الأطلس"));
        QCOMPARE(certificate.workerName, QStringLiteral("Nadia/Amrani"));
        // Dates are written day-month-year, so 1990-01-15 becomes 15-01-1990; a null position
        // becomes an empty string.
        QCOMPARE(certificate.birthDate, QStringLiteral("15-01-1990"));
        QCOMPARE(certificate.position, QString());
        QCOMPARE(certificate.salary, QStringLiteral("45000"));
        // In the joined sentence each date sits between U+2066 and U+2069 isolates, and the empty
        // position leaves a double space.
        const QString sentence = certificateSentencePieces(certificate).join(QString());
        QVERIFY(sentence.contains(
            QStringLiteral(" المولود بتاريخ \u206615-01-1990\u2069 يشغل منصب  لدى مؤسستنا منذ تاريخ \u206605-03-2024\u2069 "
                           "براتب شهري قدره 45000 دج.")));
        QVERIFY(!sentence.contains(QStringLiteral("وهران"))); // the address stays off the document
        // With empty rows every value is blank, but the fixed wording of the sentence stays whole.
        const WorkCertificate empty = workCertificateOf({}, {});
        QCOMPARE(certificateSentencePieces(empty).join(QString()),
                 QStringLiteral("تشهد إدارة مؤسسة  أن السيد/ة  المولود بتاريخ  يشغل منصب  لدى مؤسستنا منذ تاريخ  "
                                "براتب شهري قدره  دج."));
    }

    void opensThePreviewOfTheA4Document()
    {
        generatePdf(entrepriseData(), workerData("2024-03-05 09:41:27"));
        QCOMPARE(m_fakes.printPreview->requests.size(), 1);
        const FakePrintPreview::Request &request = m_fakes.printPreview->requests.first();
        QCOMPARE(request.jobName, QStringLiteral("Document"));
        // The slash in the worker's name becomes an underscore in the suggested file name.
        QCOMPARE(request.suggestedFileName, QStringLiteral("شهادة عمل - Nadia_Amrani.pdf"));
        const auto *document = dynamic_cast<const CertificateDocument *>(request.document.get());
        QVERIFY(document);
        QCOMPARE(document->certificate().hireDate, QStringLiteral("05-03-2024"));
        QCOMPARE(document->pageLayout().pageSize().id(), QPageSize::A4);
    }

    void unreadableFontBuildsNothingAndOpensNoDialog()
    {
        // An unreadable font path ends at once: the returned future is already finished and no
        // preview request is made.
        QFuture<void> done = generatePdf(entrepriseData(), workerData("2024-03-05 09:41:27"),
                                         QStringLiteral(":/assets/no-such-font.ttf"));
        QVERIFY(done.isFinished());
        QCOMPARE(m_fakes.printPreview->requests.size(), 0);
    }

    void twoPressesMakeTwoDocuments()
    {
        generatePdf(entrepriseData(), workerData("2024-03-05 09:41:27"));
        generatePdf(entrepriseData(), workerData("2024-03-05 09:41:27"));
        QCOMPARE(m_fakes.printPreview->requests.size(), 2);
        // Distinct document pointers show that each press builds its own document.
        QVERIFY(m_fakes.printPreview->requests[0].document != m_fakes.printPreview->requests[1].document);
    }
};

QTEST_MAIN(CertificatePdfTest)
#include "certificate_pdf_test.moc"
