/*
 * Tests the dashboard's tile grid and its column rule, the tiles' navigation into sections and
 * back, the off-thread drawing of a tile, the logo, and the video card. Layout tests show a lone
 * PinterestPage at chosen widths. Navigation tests run a full PayrollApp, whose navigation stack
 * starts with the dashboard on top. The fake services installed with the fixture record URL
 * openings, so card clicks are checked without opening anything, and stderr is captured to check
 * the report of a refused opening.
 */
#include "app/payroll_app.h"
#include "components/navigation_stack.h"
#include "components/theme.h"
#include "components/title_bar.h"
#include "screens/archive_page.h"
#include "screens/certificates/work_screen.h"
#include "screens/cnas/cnas_screen.h"
#include "screens/company_management/entreprise_screen.h"
#include "screens/employees_management/employees_screen.h"
#include "screens/fiche_paie_screen.h"
#include "screens/payroll/payroll_screen.h"
#include "screens/pinterest_page.h"
#include "screens/small_youtube_card.h"
#include "support/accessibility.h"
#include "support/fake_services.h"
#include "support/stream_capture.h"
#include "support/test_database.h"

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <iostream>

namespace {

QList<DashboardTile *> tilesOf(const PinterestPage &page)
{
    // The tests take the returned order to be the order in which the tiles are listed.
    return page.grid()->findChildren<DashboardTile *>();
}

// The largest difference between the two images in any channel of any pixel.
int largestDifference(const QImage &first, const QImage &second)
{
    // Both images are converted to one format, so a difference of format alone does not count.
    const QImage a = first.convertToFormat(QImage::Format_ARGB32);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32);
    // Images of different sizes count as entirely different, 255 being the largest difference a
    // channel can have.
    if (a.size() != b.size())
        return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Takes the maximum over the running largest and the four channel differences at once.
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)),
                            qAbs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

class PageTest : public QObject {
    Q_OBJECT

    TestDatabase m_database;
    // Installed when the fixture is built, before initTestCase and before any widget exists.
    FakeServices m_services = FakeServices::install();

private slots:
    // Applies the program's application-wide configuration once, before any page is made.
    void initTestCase() { PayrollApp::configure(*qApp); }

    void columnCount_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The cases mark the steps of the rule: 499 still gives 2, 750 gives 3, 1100 gives 4, 1499
        // gives 5, and 1500 or more is capped at 6.
        QTest::newRow("narrow") << 400 << 2;
        QTest::newRow("under 500") << 499 << 2;
        QTest::newRow("750") << 750 << 3;
        QTest::newRow("1100") << 1100 << 4;
        QTest::newRow("1499") << 1499 << 5;
        QTest::newRow("1500") << 1500 << 6;
        QTest::newRow("1800") << 1800 << 6;
        QTest::newRow("very wide") << 4000 << 6;
    }

    void columnCount()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(TileGrid::columnCount(width), columns);
    }

    void tilesStartTopRightInTableOrder_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("rowOfTile");
        QTest::addColumn<bool>("grows"); // the rows need more than the box, which grows to hold them
        QTest::newRow("four columns") << 1100 << QList<int> {0, 0, 0, 0, 1, 1, 1} << false;
        QTest::newRow("six columns") << 1500 << QList<int> {0, 0, 0, 0, 0, 0, 1} << false;
        QTest::newRow("two columns") << 400 << QList<int> {0, 0, 1, 1, 2, 2, 3} << false;
        // At 999 pixels the three columns make tiles tall enough that three rows exceed boxHeight.
        QTest::newRow("three wide columns") << 999 << QList<int> {0, 0, 0, 1, 1, 1, 2} << true;
    }

    void tilesStartTopRightInTableOrder()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, rowOfTile);
        QFETCH(bool, grows);
        PinterestPage page;
        page.resize(width, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QStringList unnamed = unnamedControls(&page);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
        const QList<DashboardTile *> tiles = tilesOf(page);
        QCOMPARE(tiles.size(), 7);
        QStringList titles;
        for (DashboardTile *tile : tiles)
            titles.append(tile->text());
        QCOMPARE(titles,
                 QStringList({"إدارة الشركة والفروع", "إدارة العمال", "Fiche de paie", "إنشاء و طباعة الشهادات", "CNAS",
                              "الأرشيف", "الرواتب والتصريحات"}));

        const int top = tiles[0]->y();
        for (int i = 0; i < tiles.size(); ++i) {
            const QRect tile = tiles[i]->geometry();
            // Integer arithmetic: a tile 240 wide must be 180 high.
            QCOMPARE(tile.width() * 3 / 4, tile.height()); // 4:3
            // With h the tile height and s the spacing, a tile in row 2 sits at top + 2(h + s).
            QCOMPARE(tile.y(), top + rowOfTile[i] * (tile.height() + TileGrid::spacing));
            // Within a row, each tile lies to the left of the one before it.
            if (i > 0 && rowOfTile[i] == rowOfTile[i - 1])
                QCOMPARE(tile.right() + TileGrid::spacing + 1, tiles[i - 1]->x());
        }
        // The first tile touches the grid's right edge.
        QCOMPARE(tiles[0]->geometry().right(), page.grid()->width() - 1); // first tile at the right edge
        // n rows take n·h + (n − 1)·s; for example, two rows take 2h + s.
        const int rowsHeight = (rowOfTile.last() + 1) * (tiles[0]->height() + TileGrid::spacing) - TileGrid::spacing;
        QCOMPARE(rowsHeight > TileGrid::boxHeight, grows);
        // The grid keeps boxHeight unless the rows need more, in which case it is exactly their
        // height.
        QCOMPARE(page.grid()->height(), grows ? rowsHeight : TileGrid::boxHeight);
    }

    void tilesOpenTheirSectionsAndBackReturns_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("pageClass");
        // The class names come from the meta-objects, so renaming a screen class changes the
        // expectation along with it.
        QTest::newRow("companies") << 0 << QString::fromLatin1(EntrepriseScreen::staticMetaObject.className());
        QTest::newRow("workers") << 1 << QString::fromLatin1(EmployeesScreen::staticMetaObject.className());
        QTest::newRow("payslip") << 2 << QString::fromLatin1(FichePaieScreen::staticMetaObject.className());
        QTest::newRow("certificates") << 3 << QString::fromLatin1(WorkScreen::staticMetaObject.className());
        QTest::newRow("cnas") << 4 << QString::fromLatin1(CnasScreen::staticMetaObject.className());
        QTest::newRow("archive") << 5 << QString::fromLatin1(ArchivePage::staticMetaObject.className());
        QTest::newRow("payroll") << 6 << QString::fromLatin1(PayrollScreen::staticMetaObject.className());
    }

    void tilesOpenTheirSectionsAndBackReturns()
    {
        QFETCH(int, tile);
        QFETCH(QString, pageClass);
        PayrollApp app;
        app.resize(1100, 800);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        auto *dashboard = qobject_cast<PinterestPage *>(app.navigation()->top());
        QScrollBar *scroll = dashboard->scrollArea()->verticalScrollBar();
        // The dashboard is scrolled to the bottom before a tile is opened, so that the return can
        // be checked to restore that position.
        scroll->setValue(scroll->maximum());
        const int scrolled = scroll->value();

        QTest::mouseClick(tilesOf(*dashboard)[tile], Qt::LeftButton);
        QCOMPARE(app.navigation()->depth(), 2);
        QCOMPARE(QString::fromLatin1(app.navigation()->top()->metaObject()->className()), pageClass);
        const QStringList unnamed = unnamedControls(app.navigation()->top());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));

        // The back control of the page on show (a content page's, inside a section frame).
        QToolButton *back = nullptr;
        // A section may hold several title bars, one for its frame and one for its content page;
        // the last visible one is taken as the one on show.
        for (TitleBar *bar : app.navigation()->top()->findChildren<TitleBar *>()) {
            if (bar->isVisible())
                back = bar->backButton();
        }
        QVERIFY(back);
        QTRY_VERIFY(back->isVisible());
        QCOMPARE(back->accessibleName(), QStringLiteral("رجوع"));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(app.navigation()->depth(), 1);
        QCOMPARE(app.navigation()->top(), dashboard);
        // The same dashboard object comes back with its scroll position intact, so it was not
        // rebuilt.
        QCOMPARE(scroll->value(), scrolled);
    }

    void tilesOpenWithTheKeyboard()
    {
        PayrollApp app;
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // Tile 1 is the workers tile, and Return on the focused tile opens its section.
        DashboardTile *tile = tilesOf(*qobject_cast<PinterestPage *>(app.navigation()->top()))[1];
        tile->setFocus();
        QTest::keyClick(tile, Qt::Key_Return);
        QVERIFY(qobject_cast<EmployeesScreen *>(app.navigation()->top()));
    }

    // A tile's card is drawn off the user-interface thread once it has its size; a paint that
    // comes first draws it in place. Both give the same picture, to the rounding of a level.
    void tileLooksTheSameWhicheverThreadDrewIt()
    {
        DashboardTile tile(QStringLiteral("الأرشيف"), theme::icon::archive, {QColor(0xFFA726), QColor(0xFFCC80)});
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // The size is set after showing, and the first grab happens at once, before the off-thread
        // drawing can be ready.
        tile.resize(230, 170);
        const QImage inPlace = tile.grab().toImage(); // painted as the drawing starts
        // After 200 ms the drawn copy is in use; channels may differ by at most 2 levels.
        QTest::qWait(200);
        const QImage copied = tile.grab().toImage();
        QVERIFY(largestDifference(inPlace, copied) <= 2);
        QVERIFY(largestDifference(inPlace, QImage(inPlace.size(), inPlace.format())) > 2); // something is drawn
    }

    void logoIsDrawnAtItsShownSize()
    {
        PinterestPage page;
        const auto *logo = page.findChild<QLabel *>(QStringLiteral("dashboardLogo"));
        QVERIFY(logo);
        // The pixmap is drawn at device pixels: a label of 120×40 at a ratio of 2 needs a pixmap
        // of 240×80.
        QCOMPARE(logo->pixmap().size(), logo->size() * logo->devicePixelRatio());
    }

    void videoCardSitsAtTheRightEdge()
    {
        PinterestPage page;
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *card = page.findChild<SmallYouTubeCard *>();
        QVERIFY(card);
        QCOMPARE(card->text(), QStringLiteral("شاهد الفيديو"));
        const QWidget *body = card->parentWidget();
        // right() is width − 1, so the card's right edge lies on the body's right contents margin.
        QCOMPARE(card->geometry().right(), body->width() - 1 - body->layout()->contentsMargins().right());
        // The card keeps its preferred width and does not stretch.
        QCOMPARE(card->width(), card->sizeHint().width());
    }

    void videoCardOpensTheChannel()
    {
        SmallYouTubeCard card;
        // With openable set, the click must record exactly the channel URL; QTRY allows the
        // opening to happen after the click returns.
        m_services.urlOpener->openable = true;
        m_services.urlOpener->opened.clear();
        QTest::mouseClick(&card, Qt::LeftButton);
        QTRY_COMPARE(m_services.urlOpener->opened, QList<QUrl> {SmallYouTubeCard::channelUrl()});
    }

    void refusedChannelIsReportedOnTheConsole()
    {
        SmallYouTubeCard card;
        // With openable false, nothing is recorded. The short wait lets the report reach stderr
        // before the captured text is checked.
        m_services.urlOpener->openable = false;
        m_services.urlOpener->opened.clear();
        StreamCapture captured(std::cerr);
        QTest::mouseClick(&card, Qt::LeftButton);
        QTest::qWait(20);
        QVERIFY(m_services.urlOpener->opened.isEmpty());
        const QString expected = QStringLiteral("لا يمكن فتح الرابط ") + SmallYouTubeCard::channelUrl().toString();
        QVERIFY2(captured.text().contains(expected), qPrintable(captured.text()));
    }
};

QTEST_MAIN(PageTest)
#include "pinterest_page_test.moc"
