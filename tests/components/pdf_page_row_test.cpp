/*
 * Tests PdfPageRow as a horizontal row of pages under a right-to-left layout. One page fills the
 * viewport, so page n sits at scroll position n times the viewport width. initTestCase writes a
 * five-page PDF once, with each page filled in its own colour. Each test builds a fresh view
 * through openView, and cleanup destroys it. Tests turn pages with keys, drags, the wheel and the
 * scroll bar, and expect each to snap to a whole page. They sample viewport colours to see which
 * page is drawn, and check that only the current page and its neighbour are rendered at first.
 */
#include "components/pdf_page_row.h"
#include "support/accessibility.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The colour filling page `page` of the test document.
QRgb pageColour(int page)
{
    // The hue moves 67 degrees a page, modulo 360: pages 0 to 4 get hues 0, 67, 134, 201 and 268.
    // All five colours differ, so a sampled pixel tells which page is shown.
    return QColor::fromHsv((page * 67) % 360, 200, 200).rgb();
}

// A document of `pages` pages, each filled with its own colour.
QString writeDocument(const QTemporaryDir &dir, int pages)
{
    const QString path = dir.filePath(QStringLiteral("pages-%1.pdf").arg(pages));
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins let the fill below cover the whole page, so any sampled point holds the page
    // colour, with no white border.
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        // writer.width() and height() are the painter's device size, so this rectangle is exactly
        // one page.
        painter.fillRect(QRect(QPoint(), QSize(writer.width(), writer.height())), pageColour(page));
    }
    return path;
}

// What assistive technology reads as the view's name.
QString spokenName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

} // namespace

class PdfPageRowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_fivePages;
    // Held by pointer so openView can replace the view and cleanup can destroy it between tests;
    // no view outlives its test.
    std::unique_ptr<PdfPageRow> m_view;

    // One page spans the viewport, so with a viewport w wide, page 2 starts at scroll value 2w.
    int width() { return m_view->viewport()->width(); }
    int position() { return m_view->horizontalScrollBar()->value(); }

    void openView(const QString &path)
    {
        m_view = std::make_unique<PdfPageRow>();
        m_view->resize(600, 500);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->open(path);
        // Both waits must pass before any colour is sampled; a grab taken earlier would show the
        // status label or an empty page.
        QTRY_COMPARE(m_view->state(), PdfPageRow::State::Ready);
        QTRY_VERIFY(m_view->isPageRendered(0));
    }

    // The colour in the middle of the left or right half of the view.
    QRgb colourAt(bool left)
    {
        const QImage shot = m_view->viewport()->grab().toImage();
        // Samples the centre of the left or right half. Under right-to-left order the next page
        // comes in from the left, so mid-drag the halves show different pages.
        return shot.pixel(left ? shot.width() / 4 : shot.width() * 3 / 4, shot.height() / 2);
    }

    void drag(int from, int to, bool release = true)
    {
        QWidget *viewport = m_view->viewport();
        const int y = viewport->height() / 2;
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(from, y));
        // The move through the midpoint gives the view more than one step of drag. release=false
        // leaves the button held so the half-way state can be inspected.
        QTest::mouseMove(viewport, QPoint((from + to) / 2, y));
        QTest::mouseMove(viewport, QPoint(to, y));
        if (release)
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(to, y));
    }

    void wheel(int delta)
    {
        const QPoint centre = m_view->viewport()->rect().center();
        // Only the vertical angle delta is set: 120 is one notch; negative, scrolling down, moves
        // to the next page.
        QWheelEvent event(centre, m_view->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view->viewport(), &event);
    }

private slots:
    void initTestCase()
    {
        // Set for the whole application, so every view in these tests lays its pages out to the
        // left.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        m_fivePages = writeDocument(m_dir, 5);
    }

    void cleanup() { m_view.reset(); }

    void firstPageAndItsNeighbourOnly()
    {
        openView(m_fivePages);
        QCOMPARE(m_view->pageCount(), 5);
        QCOMPARE(m_view->currentPage(), 0);
        QVERIFY(!m_view->statusLabel()->isVisible());
        QCOMPARE(spokenName(m_view.get()), QStringLiteral("صفحة 1 من 5"));
        QTRY_VERIFY(m_view->isPageRendered(1));
        // Gives any eager rendering of pages 2 to 4 time to happen, so the checks below would
        // catch it.
        QTest::qWait(50);
        for (int page = 2; page < 5; ++page)
            QVERIFY(!m_view->isPageRendered(page));
        QCOMPARE(colourAt(false), pageColour(0));
        // unnamedControls must report no entries for the view.
        QCOMPARE(unnamedControls(m_view.get()), QStringList());
    }

    void keyboardTurnsWholePages_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("pages");
        // In right-to-left order, Left moves towards later pages and Right towards earlier ones:
        // from 0, Left, Left, Right gives 1, 2, 1.
        QTest::newRow("left is the next page, right the previous")
            << QList<int> {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right} << QList<int> {1, 2, 1};
        QTest::newRow("page down and up") << QList<int> {Qt::Key_PageDown, Qt::Key_PageUp} << QList<int> {1, 0};
        QTest::newRow("end and home") << QList<int> {Qt::Key_End, Qt::Key_Home} << QList<int> {4, 0};
        // Right on page 0 stays on 0, End goes to 4, and Left on page 4 stays on 4.
        QTest::newRow("not past the ends")
            << QList<int> {Qt::Key_Right, Qt::Key_End, Qt::Key_Left} << QList<int> {0, 4, 4};
    }

    void keyboardTurnsWholePages()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, pages);
        openView(m_fivePages);
        for (int i = 0; i < keys.size(); ++i) {
            QTest::keyClick(m_view.get(), Qt::Key(keys[i]));
            QCOMPARE(m_view->currentPage(), pages[i]);
            // The scroll position follows each key at once, exactly page × width, with no partial
            // offset.
            QCOMPARE(position(), pages[i] * width());
            QCOMPARE(spokenName(m_view.get()), QStringLiteral("صفحة %1 من 5").arg(pages[i] + 1));
        }
        QTRY_VERIFY(m_view->isPageRendered(pages.last()));
        QCOMPARE(colourAt(false), pageColour(pages.last()));
    }

    void pagesRunInDocumentOrderTowardsTheLeft()
    {
        openView(m_fivePages);
        QTRY_VERIFY(m_view->isPageRendered(1));
        // Dragging half a width to the right shifts the row so page 0 fills the right half and
        // page 1 the left; currentPage changes only on release.
        drag(100, 100 + width() / 2, false); // held half way: page 1 comes in from the left
        QCOMPARE(colourAt(false), pageColour(0));
        QCOMPARE(colourAt(true), pageColour(1));
        QCOMPARE(m_view->currentPage(), 0);
        QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, QPoint(100 + width() / 2, 200));
        QCOMPARE(m_view->currentPage(), 1);
        QCOMPARE(position(), width());
    }

    void dragSnapsToAWholePage_data()
    {
        // Positive shares drag to the right, which in right-to-left order pulls the next page in.
        QTest::addColumn<double>("share"); // of the width, towards the right
        QTest::addColumn<int>("page");
        // From page 1, a tenth of the width springs back to 1, three tenths goes on to 2, and
        // three tenths the other way goes back to 0. The turning point lies between those shares.
        QTest::newRow("a short drag springs back") << 0.1 << 1;
        QTest::newRow("a longer one turns the page") << 0.3 << 2;
        QTest::newRow("back the other way") << -0.3 << 0;
    }

    void dragSnapsToAWholePage()
    {
        QFETCH(double, share);
        QFETCH(int, page);
        openView(m_fivePages);
        m_view->setCurrentPage(1);
        // A rightward drag starts near the left edge and a leftward one near the right, so that
        // the end point, up to 0.3 width away, stays inside the viewport.
        const int from = share > 0 ? 50 : width() - 50;
        drag(from, from + int(share * width()));
        QCOMPARE(m_view->currentPage(), page);
        QCOMPARE(position(), page * width());
    }

    void wheelAndScrollBarSnapToo()
    {
        openView(m_fivePages);
        // One notch downwards, -120, moves from page 0 to page 1; the three -40 steps below must
        // add up to the same.
        wheel(-120);
        QCOMPARE(m_view->currentPage(), 1);
        for (int i = 0; i < 3; ++i)
            wheel(-40); // a touchpad's small steps add up to one notch
        QCOMPARE(m_view->currentPage(), 2);
        wheel(120);
        QCOMPARE(m_view->currentPage(), 1);

        QScrollBar *bar = m_view->horizontalScrollBar();
        // While the slider is held, a value of 3.4 widths leaves currentPage alone; only the
        // release snaps it, here to page 3 at exactly 3 widths.
        bar->setSliderDown(true);
        bar->setValue(int(3.4 * width()));
        QCOMPARE(m_view->currentPage(), 1); // still moving
        bar->setSliderDown(false);
        emit bar->sliderReleased();
        QCOMPARE(m_view->currentPage(), 3);
        QCOMPARE(position(), 3 * width());
    }

    void resizingKeepsThePage()
    {
        openView(m_fivePages);
        m_view->setCurrentPage(3);
        // After the resize, the page number stays 3 and the scroll value is recomputed from the
        // new width, 3 × 450 once the viewport reaches it.
        m_view->resize(450, 400);
        QTRY_COMPARE(width(), 450);
        QCOMPARE(m_view->currentPage(), 3);
        QCOMPARE(position(), 3 * width());
        QTRY_VERIFY(m_view->isPageRendered(3)); // again, at its new size
        QCOMPARE(colourAt(true), pageColour(3));
    }

    void documentThatCannotBeOpenedSaysSo_data()
    {
        QTest::addColumn<QString>("path");
        // One path names no resource; the other names a real file that is not a PDF. Both must end
        // in the Error state.
        QTest::newRow("missing") << QStringLiteral(":/assets/no-such.pdf");
        QTest::newRow("not a PDF") << QStringLiteral(":/assets/logo.png");
    }

    void documentThatCannotBeOpenedSaysSo()
    {
        QFETCH(QString, path);
        m_view = std::make_unique<PdfPageRow>();
        m_view->resize(600, 500);
        m_view->show();
        // Before open is called, the status label already carries its loading text.
        QCOMPARE(m_view->statusLabel()->text(), QStringLiteral("جارٍ فتح المستند…"));
        m_view->open(path);
        QTRY_COMPARE(m_view->state(), PdfPageRow::State::Error);
        QVERIFY(m_view->statusLabel()->isVisible());
        QCOMPARE(m_view->statusLabel()->text(), QStringLiteral("⚠️ تعذر فتح المستند"));
        QCOMPARE(m_view->pageCount(), 0);
        // With no pages, End leaves currentPage at 0.
        QTest::keyClick(m_view.get(), Qt::Key_End);
        QCOMPARE(m_view->currentPage(), 0);
    }
};

QTEST_MAIN(PdfPageRowTest)
#include "pdf_page_row_test.moc"
