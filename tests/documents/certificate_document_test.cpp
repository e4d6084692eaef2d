#include "documents/certificate_document.h"
#include "support/pdf_text.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>

namespace {

const WorkCertificate example {QStringLiteral("مؤسسة الأطلس للبناء"), QStringLiteral("أمين بن علي"),
                               QStringLiteral("15-01-1990"),          QStringLiteral("محاسب رئيسي"),
                               QStringLiteral("05-03-2024"),          QStringLiteral("45000")};

constexpr qreal dpi = 144; // twice the points: pixel / 2 = point

QImage render(const QByteArray &pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() != 1)
        return {};
    QImage page = document.render(0, (document.pagePointSize(0) * dpi / 72).toSize());
    QImage flat(page.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, page);
    return flat;
}

// The bounds, in points, of the dark pixels between two heights given in points.
QRectF inkBetween(const QImage &image, qreal top, qreal bottom)
{
    QRect ink;
    for (int y = int(top * dpi / 72); y < qMin(image.height(), int(bottom * dpi / 72)); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return QRectF(ink.topLeft() * 72 / dpi, ink.size() * 72 / dpi);
}

// The rows of text as bands of heights, in points, with ink, from the top of the page.
QList<QRectF> textRows(const QImage &image)
{
    QList<QRectF> rows;
    const QRectF all = inkBetween(image, 0, image.height() * 72 / dpi);
    qreal top = -1;
    for (qreal y = 0; y <= all.bottom() + 1; y += 0.5) {
        const bool ink = !inkBetween(image, y, y + 0.5).isEmpty();
        if (ink && top < 0)
            top = y;
        if (!ink && top >= 0) {
            rows.append(inkBetween(image, top, y));
            top = -1;
        }
    }
    return rows;
}

// Extracted Arabic text as a reader compares it: NFKC (presentation forms back to letters), without
// the direction marks that the text carries or the extractor adds, white space collapsed. Poppler's
// layout analysis does two things that the PDF cannot change, left out on both sides: it puts a
// raised vowel mark apart from its letter (the marks are checked on their own), and writes the space
// after a left-to-right run (a date, the salary) in a right-to-left line before the run.
QString readable(const QString &text)
{
    static const QRegularExpression ignored(
        QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]|\\s*[\\x{064B}-\\x{065F}]"));
    static const QRegularExpression spaceAroundNumber(QStringLiteral("\\s*([0-9][0-9-]*)\\s*"));
    return text.normalized(QString::NormalizationForm_KC)
        .remove(ignored)
        .simplified()
        .replace(spaceAroundNumber, QStringLiteral("\\1"));
}

QByteArray pdfOnPaper(const PrintableDocument &document, const QPageSize &paper)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPageLayout layout = document.pageLayout();
        layout.setPageSize(paper);
        writer.setPageLayout(layout);
        QPainter painter(&writer);
        document.paint(painter, writer);
    }
    return buffer.data();
}

} // namespace

class CertificateDocumentTest : public QObject {
    Q_OBJECT

    QFont m_font;

private slots:
    void initTestCase()
    {
        const std::optional<QFont> font = loadArabicFont();
        QVERIFY(font);
        m_font = *font;
    }

    void sentenceKeepsItsWordingAroundMissingValues_data()
    {
        QTest::addColumn<WorkCertificate>("certificate");
        QTest::addColumn<QStringList>("pieces");
        const QStringList every {"تشهد إدارة مؤسسة ",
                                 "مؤسسة الأطلس للبناء",
                                 " أن السيد/ة ",
                                 "أمين بن علي",
                                 " المولود بتاريخ ",
                                 "\u206615-01-1990\u2069",
                                 " يشغل منصب ",
                                 "محاسب رئيسي",
                                 " لدى مؤسستنا منذ تاريخ ",
                                 "\u206605-03-2024\u2069",
                                 " ",
                                 "براتب شهري قدره ",
                                 "45000",
                                 " دج."};
        QTest::newRow("every value") << example << every;
        WorkCertificate missing = example;
        missing.birthDate.clear();
        missing.position.clear();
        QStringList withoutThem = every; // the same pieces, those two empty
        withoutThem[5].clear();
        withoutThem[7].clear();
        QTest::newRow("no birth date, no position") << missing << withoutThem;
    }

    void sentenceKeepsItsWordingAroundMissingValues()
    {
        QFETCH(WorkCertificate, certificate);
        QFETCH(QStringList, pieces);
        QCOMPARE(certificateSentencePieces(certificate), pieces);
    }

    void fontThatCannotBeReadGivesNone_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::newRow("missing") << ":/assets/no-such-font.ttf";
        QTest::newRow("not a font") << ":/assets/ATS.pdf";
    }

    void fontThatCannotBeReadGivesNone()
    {
        QFETCH(QString, resource);
        QCOMPARE(loadArabicFont(resource), std::nullopt);
    }

    void fontIsAmiriFromTheResources()
    {
        QCOMPARE(QFontInfo(m_font).family(), QStringLiteral("Amiri PDF")); // never an installed Amiri
        QCOMPARE(loadArabicFont()->family(), m_font.family()); // registered once, found again
    }

    void pageIsA4WithTwoCentimetreMargins()
    {
        const CertificateDocument document(example, m_font);
        const QPageLayout layout = document.pageLayout();
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        const QSizeF points = layout.pageSize().definitionSize() * 72 / 25.4; // defined in millimetres
        QCOMPARE(layout.pageSize().definitionUnits(), QPageSize::Millimeter);
        QCOMPARE(points.width(), 595.275590551181);
        QCOMPARE(points.height(), 841.8897637795275);
        const QMarginsF margins = layout.margins(QPageLayout::Point);
        for (qreal margin : {margins.left(), margins.top(), margins.right(), margins.bottom()})
            QCOMPARE(margin, 56.69291338582677);

        const QByteArray pdf = document.pdfBytes();
        QCOMPARE(document.pdfBytes(), pdf);
        QBuffer buffer;
        buffer.setData(pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument read;
        read.load(&buffer);
        QCOMPARE(read.pageCount(), 1);
        QVERIFY(qAbs(read.pagePointSize(0).width() - 595.28) < 0.5);
        QVERIFY(qAbs(read.pagePointSize(0).height() - 841.89) < 0.5);
        QVERIFY(pdf.contains("/FontFile2")); // Amiri embedded...
        QVERIFY2(pdf.size() < 150 * 1024, QByteArray::number(pdf.size())); // ...as the glyphs it uses
    }

    void pdfSaysWhatItIs()
    {
        const QByteArray pdf = CertificateDocument(example, m_font).pdfBytes();
        QCOMPARE(pdfMetaText(pdf, QPdfDocument::MetaDataField::Title), QStringLiteral("شهادة عمل - أمين بن علي"));
        QCOMPARE(pdfMetaText(pdf, QPdfDocument::MetaDataField::Author), QStringLiteral("مؤسسة الأطلس للبناء"));
        QCOMPARE(pdfMetaText(pdf, QPdfDocument::MetaDataField::Creator), QStringLiteral("payroll " PAYROLL_VERSION));
    }

    // Every glyph of the page names its text: pdftotext gives the sentence and every word back.
    void textReadsBackWhole()
    {
        const QString extracted = popplerText(CertificateDocument(example, m_font).pdfBytes());
        const QString text = readable(extracted);
        const QString sentence = readable(certificateSentencePieces(example).join(QString()));
        QVERIFY2(text.contains(sentence), qPrintable(text));
        for (const QString &fixed : {certificate_text::republic, certificate_text::title, certificate_text::closing,
                                     certificate_text::stamp, certificate_text::signature}) {
            for (const QString &word : readable(fixed).split(QLatin1Char(' ')))
                QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" in ") + text));
        }
        // "سُلّمت": its damma and shadda are read too.
        QVERIFY(extracted.contains(QChar(0x064F)) && extracted.contains(QChar(0x0651)));
        // Both dates keep their digits in the order written.
        QVERIFY(extracted.contains(QLatin1String("15-01-1990")) && extracted.contains(QLatin1String("05-03-2024")));
    }

    void pageIsLaidOutRightToLeft()
    {
        const QImage page = render(CertificateDocument(example, m_font).pdfBytes());
        QVERIFY(!page.isNull());
        const qreal left = 56.69 + 40, right = 595.28 - 56.69 - 40, middle = 595.28 / 2;
        const auto near = [](qreal actual, qreal expected) {
            return qAbs(actual - expected) < 3 ? QByteArray() : QByteArray::number(actual);
        };
        const QList<QRectF> rows = textRows(page); // lines of text, and apart from them the marks above
        QVERIFY(rows.size() > 5);
        const QRectF header = rows[0], title = rows[1], signatureLines = rows.last();
        QVERIFY(header.top() > 56.69 + 40 - 1); // below both margins
        QVERIFY2(near(header.right(), right).isEmpty(), near(header.right(), right));
        QVERIFY(header.left() > middle);
        QVERIFY2(near(title.center().x(), middle).isEmpty(), near(title.center().x(), middle));
        QVERIFY(title.top() - header.bottom() > 30);
        // The sentence's first full line is justified to both edges (its first letter sits a little
        // inside the line's start).
        const auto firstLine = std::find_if(rows.begin() + 2, rows.end(), [](QRectF row) { return row.width() > 300; });
        QVERIFY(firstLine != rows.end());
        QVERIFY(firstLine->top() - title.bottom() > 30);
        QVERIFY2(near(firstLine->left(), left).isEmpty(), near(firstLine->left(), left));
        QVERIFY2(firstLine->right() > right - 6 && firstLine->right() <= right, QByteArray::number(firstLine->right()));
        // The two signature lines end at the two edges; the stamp's title above the right one.
        QVERIFY2(near(signatureLines.left(), left).isEmpty(), near(signatureLines.left(), left));
        QVERIFY2(near(signatureLines.right(), right).isEmpty(), near(signatureLines.right(), right));
        QVERIFY(signatureLines.height() < 3);
        const QRectF titles = rows[rows.size() - 2];
        QVERIFY(signatureLines.top() - titles.bottom() > 60);
        QVERIFY(inkBetween(page, titles.top(), titles.bottom()).width() > middle);
        QVERIFY(signatureLines.bottom() < 841.89 - 56.69 - 40);
    }

    // The print dialog may propose another paper: the page is drawn at its A4 size all the same.
    void otherPaperGetsTheSameA4Drawing_data()
    {
        QTest::addColumn<QPageSize>("paper");
        QTest::newRow("Letter") << QPageSize(QPageSize::Letter);
        QTest::newRow("A3") << QPageSize(QPageSize::A3);
    }

    void otherPaperGetsTheSameA4Drawing()
    {
        QFETCH(QPageSize, paper);
        const CertificateDocument document(example, m_font);
        const QImage a4 = render(document.pdfBytes());
        const QImage other = render(pdfOnPaper(document, paper));
        QVERIFY(!other.isNull());
        const QList<QRectF> a4Rows = textRows(a4);
        QCOMPARE(textRows(other), a4Rows);
    }
};

QTEST_MAIN(CertificateDocumentTest)
#include "certificate_document_test.moc"
