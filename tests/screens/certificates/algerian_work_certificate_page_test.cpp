/*
 * Checks the work certificate page built from a company row and a fixed worker row: the text of
 * its sheet, its width and scrolling, the line spacing of its main sentence and its download
 * button. open() pushes the page onto a NavigationStack above a blank widget, sizes and shows the
 * stack, and waits until it is exposed. FakeServices is installed once and its print preview fake
 * keeps a list of requests, which the download test clears and then reads. cleanup() drops the
 * stack after each test.
 */
#include "components/navigation_stack.h"
#include "components/title_bar.h"
#include "documents/certificate_document.h"
#include "screens/certificates/algerian_work_certificate_page.h"
#include "support/accessibility.h"
#include "support/fake_services.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// When complete, each of the thirteen keys holds its own name in angle brackets, so the expected
// text shows which key fed which line; otherwise they are null and only name and branch carry
// values.
RowMap companyData(bool complete)
{
    RowMap data {{"name", QStringLiteral("مؤسسة الأطلس")}};
    for (const char *key : {"address", "activity", "sigle", "capital", "register_number", "register_date", "nif", "nis",
                            "bank_account", "fax", "phone", "email", "adherent_number"})
        data.insert(QLatin1String(key),
                    complete ? QVariant(QStringLiteral("<%1>").arg(QLatin1String(key))) : QVariant());
    data.insert(QStringLiteral("branch"), QStringLiteral("المقر الرئيسي"));
    return data;
}

// Birth date is null and hire date is a creation-time stamp, so the sentence shows an empty birth
// date and the day 05-03-2024.
RowMap workerData()
{
    return {{"name", QStringLiteral("أمين بن علي")},
            {"position", QStringLiteral("محاسب")},
            {"salary", QStringLiteral("45000")},
            {"birth_date", QVariant()},
            {"hire_date", "2024-03-05 09:41:27"},
            {"ccp_account", QVariant()},
            {"is_archived", 0}};
}

} // namespace

class CertificatePreviewTest : public QObject {
    Q_OBJECT

    FakeServices m_fakes {};
    std::unique_ptr<NavigationStack> m_stack;
    AlgerianWorkCertificatePage *m_page = nullptr;

    void open(const RowMap &company, QSize size)
    {
        m_stack = std::make_unique<NavigationStack>();
        // A blank widget sits below the page so the page is not the stack's only entry; the
        // download test checks the page stays on top.
        m_stack->push(new QWidget);
        m_page = new AlgerianWorkCertificatePage(company, workerData());
        m_stack->push(m_page);
        m_stack->resize(size);
        m_stack->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_stack.get()));
    }

    QStringList sheetTexts()
    {
        QStringList texts;
        // Rich-text labels contribute their accessible name instead of their markup, so the
        // justified sentence compares as plain text.
        for (const QLabel *label : m_page->sheet()->findChildren<QLabel *>())
            texts.append(label->textFormat() == Qt::RichText ? label->accessibleName() : label->text());
        return texts;
    }

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        m_fakes = FakeServices::install();
    }

    void cleanup() { m_stack.reset(); }

    void showsTheCertificateAsText_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("every company value") << true;
        QTest::newRow("company with a name only") << false;
    }

    void showsTheCertificateAsText()
    {
        QFETCH(bool, complete);
        open(companyData(complete), QSize(1000, 800));
        // Mirrors companyData: the bracketed key when complete, an empty string otherwise.
        const auto value = [complete](const char *key) {
            return complete ? QStringLiteral("<%1>").arg(QLatin1String(key)) : QString();
        };
        // Only address, activity, register number, NIF and phone appear among the company values,
        // even when the other keys are filled; the missing birth date leaves two spaces, and the
        // hire date sits between U+2066 and U+2069 isolates.
        const QStringList expected {
            QStringLiteral("الجمهورية الجزائرية الديمقراطية الشعبية"),
            QStringLiteral("شــــهــــادة عــــمــــل"),
            QStringLiteral("المؤسسة: مؤسسة الأطلس"),
            QStringLiteral("العنوان: ") + value("address"),
            QStringLiteral("النشاط: ") + value("activity"),
            QStringLiteral("السجل التجاري: ") + value("register_number"),
            QStringLiteral("الرقم الجبائي NIF: ") + value("nif"),
            QStringLiteral("الهاتف: ") + value("phone"),
            QStringLiteral("تشهد إدارة مؤسسة مؤسسة الأطلس أن السيد/ة أمين بن علي المولود بتاريخ  يشغل منصب محاسب "
                           "لدى مؤسستنا منذ تاريخ \u206605-03-2024\u2069 براتب شهري قدره 45000 دج."),
            QStringLiteral("سُلّمت هذه الشهادة للمعني بالأمر للإدلاء بها عند الحاجة."),
            QStringLiteral("الختم"),
            QStringLiteral("......................"),
            QStringLiteral("إمضاء المدير"),
            QStringLiteral("......................"),
        };
        QCOMPARE(sheetTexts(), expected);
        QCOMPARE(m_page->findChild<TitleBar *>()->titleLabel()->text(), QStringLiteral("شهادة عمل"));
        QCOMPARE(m_page->findChild<QPushButton *>(QStringLiteral("downloadPdfButton"))->text(),
                 QStringLiteral("تنزيل PDF"));
        QCOMPARE(unnamedControls(m_page), QStringList());

        // The sentence reads as one accessible text and is justified.
        const auto *sentence = m_page->findChild<QLabel *>(QStringLiteral("certificateSentence"));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<QLabel *>(sentence));
        // The accessible name is exactly the plain sentence, while the label's text holds
        // rich-text markup with justification.
        QCOMPARE(accessible->text(QAccessible::Name), expected[8]);
        QVERIFY(sentence->text().contains(QLatin1String("justify")));
        QVERIFY(sentence->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    void sheetIs800WideCentredAndScrollsVertically_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("width"); // -1: the width of the window
        // A wide window keeps the sheet at 800 px; a narrow one shrinks it to the viewport's
        // width.
        QTest::newRow("wide and low") << QSize(1200, 500) << 800;
        QTest::newRow("narrow") << QSize(600, 700) << -1;
    }

    void sheetIs800WideCentredAndScrollsVertically()
    {
        QFETCH(QSize, window);
        QFETCH(int, width);
        open(companyData(true), window);
        QWidget *viewport = m_page->scrollArea()->viewport();
        // QTRY waits for the scroll area to lay the sheet out.
        QTRY_COMPARE(m_page->sheet()->width(), width < 0 ? viewport->width() : width);
        const int left = m_page->sheet()->mapTo(viewport, QPoint(0, 0)).x();
        // Centred: the left offset equals half the spare width, within 1 px when the spare width
        // is odd.
        QVERIFY(qAbs(left - (viewport->width() - m_page->sheet()->width()) / 2) <= 1);
        QVERIFY(m_page->sheet()->height() > 700); // the whole certificate, at its own height
        // The sheet is taller than the viewport, so it scrolls vertically but never horizontally.
        QVERIFY(m_page->scrollArea()->verticalScrollBar()->maximum() > 0);
        QCOMPARE(m_page->scrollArea()->horizontalScrollBar()->maximum(), 0);
    }

    void sentenceLinesAreOnePointEightTimesTheFontApart()
    {
        open(companyData(true), QSize(1000, 800));
        auto *sentence = m_page->findChild<QLabel *>(QStringLiteral("certificateSentence"));
        QList<int> heights;
        // Samples heightForWidth from 150 to 900 px in steps of 10 and keeps each distinct height.
        for (int width = 150; width <= 900; width += 10) {
            const int height = sentence->heightForWidth(width);
            if (!heights.contains(height))
                heights.append(height);
        }
        std::sort(heights.begin(), heights.end());
        QVERIFY(heights.size() > 3);
        // Each gap between consecutive distinct heights must be a whole number of 28.8 px lines
        // within 1.5 px; e.g. heights 58 and 86 differ by 28, lround(0.97) is 1 and |28 − 28.8| =
        // 0.8 passes.
        for (int i = 1; i < heights.size(); ++i) {
            const int added = heights[i] - heights[i - 1];
            const long lines = std::lround(added / 28.8);
            QVERIFY2(lines >= 1 && qAbs(added - lines * 28.8) <= 1.5, QByteArray::number(added));
        }
    }

    void downloadOpensThePrintPreviewEachTime()
    {
        open(companyData(true), QSize(1000, 800));
        // Drops anything recorded while opening, so only the two clicks are counted.
        m_fakes.printPreview->requests.clear();
        auto *download = m_page->findChild<QPushButton *>(QStringLiteral("downloadPdfButton"));
        // Scrolls the button into view so the simulated click lands on it.
        m_page->scrollArea()->ensureWidgetVisible(download);
        QTest::mouseClick(download, Qt::LeftButton);
        QTest::mouseClick(download, Qt::LeftButton);
        QCOMPARE(m_fakes.printPreview->requests.size(), 2);
        QCOMPARE(m_fakes.printPreview->requests[0].jobName, QStringLiteral("Document"));
        const auto *document
            = dynamic_cast<const CertificateDocument *>(m_fakes.printPreview->requests[0].document.get());
        QVERIFY(document);
        QCOMPARE(document->certificate().workerName, QStringLiteral("أمين بن علي"));
        // The document receives the hire date already written day-month-year.
        QCOMPARE(document->certificate().hireDate, QStringLiteral("05-03-2024"));
        QCOMPARE(m_stack->top(), m_page); // the page stays as it was
    }
};

QTEST_MAIN(CertificatePreviewTest)
#include "algerian_work_certificate_page_test.moc"
