/*
 * Checks the PDF viewer screen in a right-to-left application. The screen starts loading only once
 * shown, then reaches Ready with three pages and a rendered first page. It stacks its title bar,
 * page row and a 50-pixel strip from top to bottom, and a missing resource ends in the Error state
 * with the status label, title and strip all visible. Through WorkScreen's selector, leaving the
 * viewer destroys it and coming back builds a fresh one on page 0. Each test builds its own
 * widgets, so no state passes between tests.
 */
#include "components/pdf_page_row.h"
#include "screens/certificates/pdf_viewer_screen.h"
#include "screens/certificates/work_screen.h"
#include "support/accessibility.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QtTest>

class PdfViewerScreenTest : public QObject {
    Q_OBJECT

    static PdfViewerScreen *viewerOf(WorkScreen &frame) { return qobject_cast<PdfViewerScreen *>(frame.contentPage()); }

private slots:
    // Set once before any widget is built, so every screen in the run is laid out right to left.
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }

    void showsTheDeliveredDocumentUnderItsTitleAndAboveTheStrip()
    {
        PdfViewerScreen screen;
        QCOMPARE(screen.pdfController()->state(), PdfPageRow::State::Loading); // opened when first shown
        screen.resize(900, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Loading is asynchronous, so QTRY_COMPARE polls until Ready or the test's timeout.
        QTRY_COMPARE(screen.pdfController()->state(), PdfPageRow::State::Ready);
        QCOMPARE(screen.pdfController()->pageCount(), 3);
        QTRY_VERIFY(screen.pdfController()->isPageRendered(0));

        QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("titleBarTitle"))->text(),
                 QStringLiteral("عرض شهادة العمل"));
        auto *strip = screen.findChild<QLabel *>(QStringLiteral("comingSoonStrip"));
        QCOMPARE(strip->text(), QStringLiteral("🛠️ سيتوفر قريبًا - قيد التطوير"));
        QCOMPARE(strip->height(), 50);
        // QRect::bottom() is top + height - 1, so on a 700-pixel screen the strip spans rows 650
        // to 699 and the page row must end at 649.
        QCOMPARE(strip->geometry().bottom(), screen.height() - 1);
        QCOMPARE(screen.pdfController()->geometry().bottom(), strip->y() - 1);
        // An empty list means unnamedControls found no control on the screen that it would report.
        QCOMPARE(unnamedControls(&screen), QStringList());
    }

    void missingDocumentShowsTheErrorTitleAndStrip()
    {
        PdfViewerScreen screen(QStringLiteral(":/assets/missing.pdf"));
        screen.resize(900, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_COMPARE(screen.pdfController()->state(), PdfPageRow::State::Error);
        QVERIFY(screen.pdfController()->statusLabel()->isVisible());
        QVERIFY(screen.findChild<QLabel *>(QStringLiteral("titleBarTitle"))->isVisible());
        QVERIFY(screen.findChild<QLabel *>(QStringLiteral("comingSoonStrip"))->isVisible());
    }

    void leavingReleasesTheDocumentAndComingBackStartsAtTheFirstPage()
    {
        WorkScreen frame;
        frame.resize(1000, 700);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Index 1 shows the viewer, which viewerOf then finds; index 0 moves away from it.
        frame.select(1);
        // QPointer turns null once the widget is deleted, which lets the later QTRY_VERIFY wait
        // for a deferred deletion.
        QPointer<PdfViewerScreen> first = viewerOf(frame);
        QVERIFY(first);
        QTRY_COMPARE(first->pdfController()->state(), PdfPageRow::State::Ready);
        // End goes to the last page: with three pages that is index 2.
        QTest::keyClick(first->pdfController(), Qt::Key_End);
        QCOMPARE(first->pdfController()->currentPage(), 2);

        frame.select(0);
        QTRY_VERIFY(!first); // the screen, with its document, is gone
        frame.select(1);
        PdfViewerScreen *again = viewerOf(frame);
        QTRY_COMPARE(again->pdfController()->state(), PdfPageRow::State::Ready);
        // A new screen reads the document again and does not carry over the page reached before
        // leaving.
        QCOMPARE(again->pdfController()->currentPage(), 0);
        QTRY_VERIFY(again->pdfController()->isPageRendered(0));
    }
};

QTEST_MAIN(PdfViewerScreenTest)
#include "pdf_viewer_screen_test.moc"
