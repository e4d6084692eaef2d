/*
 * Checks the section frames built from the screen headers: the labels and pointing cursor of their
 * side-bar items, the class of the content page each item brings up, and where the bar and page
 * sit. Frames are built through factories kept in QTest data rows, so one test function covers
 * every section. The other tests show that leaving a page and coming back gives a fresh form,
 * while clicking the selected item keeps the typed input. They also check that Enter chooses an
 * item, that an index past the last row shows a label, and the icon colours. The test database and
 * fake services are members, so they are set up before any slot runs.
 */
#include "app/payroll_app.h"
#include "components/side_bar.h"
#include "components/theme.h"
#include "screens/certificates/pdf_viewer_screen.h"
#include "screens/certificates/work_certificate_page.h"
#include "screens/certificates/work_screen.h"
#include "screens/cnas/cnas_screen.h"
#include "screens/cnas/dac.h"
#include "screens/cnas/das.h"
#include "screens/company_management/add_branch_page.h"
#include "screens/company_management/add_entreprise_screen.h"
#include "screens/company_management/entreprise_screen.h"
#include "screens/company_management/entreprises_list_screen.h"
#include "screens/employees_management/all_employees_screen.h"
#include "screens/employees_management/employees_screen.h"
#include "screens/employees_management/workers_page.h"
#include "screens/payroll/monthly_declarations_page.h"
#include "screens/payroll/pay_run_page.h"
#include "screens/payroll/payment_page.h"
#include "screens/payroll/payroll_register_page.h"
#include "screens/payroll/payroll_screen.h"
#include "screens/payroll/settings_page.h"
#include "support/fake_services.h"
#include "support/test_database.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using FrameFactory = std::function<SectionFrame *()>;
// Lets QTest::addColumn and QFETCH carry a factory inside a QVariant.
Q_DECLARE_METATYPE(FrameFactory)

namespace {

// Gives a factory rather than a frame, so each row's frame is only built when its test function
// runs, and that function owns it.
template <typename Frame>
FrameFactory frame()
{
    return [] { return new Frame; };
}

// Takes the name from the runtime meta-object, so the actual page subclass is compared rather than
// the static type QWidget.
QString classOf(const QWidget *widget)
{
    return QString::fromLatin1(widget->metaObject()->className());
}

// Gives the name through the class's static meta-object, which for a Q_OBJECT class is the same
// string classOf gives for an instance of it.
template <typename Page>
QString className()
{
    return QString::fromLatin1(Page::staticMetaObject.className());
}

} // namespace

class SectionFrameTest : public QObject
{
    Q_OBJECT

    TestDatabase m_database;
    // Members are set up in declaration order, so the database exists before the doubles are
    // registered.
    FakeServices m_services = FakeServices::install();

private slots:
    // qApp already exists here because QTEST_MAIN makes the application before the test object.
    void initTestCase() { PayrollApp::configure(*qApp); }

    // The label and page lists run in parallel: item i must carry labels[i] and bring up a page of
    // class pages[i]. Das appears in two sections, as the second cnas page and the fourth payroll
    // page.
    void itemsAndPages_data()
    {
        QTest::addColumn<FrameFactory>("make");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("companies") << frame<EntrepriseScreen>()
                                   << QStringList{"إضافة شركة", "قائمة الشركات", "إدارة الفروع"}
                                   << QStringList{className<AddEntrepriseScreen>(), className<EntreprisesListScreen>(),
                                                  className<AddBranchPage>()};
        QTest::newRow("workers") << frame<EmployeesScreen>() << QStringList{"إضافة موظف", "قائمة الموظفين"}
                                 << QStringList{className<WorkersPage>(), className<AllEmployeesScreen>()};
        QTest::newRow("certificates") << frame<WorkScreen>() << QStringList{"شهادة العمل", "شهادة العمل والاجر"}
                                      << QStringList{className<WorkCertificatePage>(), className<PdfViewerScreen>()};
        QTest::newRow("cnas") << frame<CnasScreen>() << QStringList{"DAC", "DAS"}
                              << QStringList{className<Dac>(), className<Das>()};
        QTest::newRow("payroll") << frame<PayrollScreen>()
                                 << QStringList {"رواتب الشهر", "سجل الأجور", "التصريحات الشهرية", "التصريح السنوي DAS",
                                                 "الدفع", "الإعدادات"}
                                 << QStringList {className<PayRunPage>(), className<PayrollRegisterPage>(),
                                                 className<MonthlyDeclarationsPage>(), className<Das>(),
                                                 className<PaymentPage>(), className<SettingsPage>()};
    }

    void itemsAndPages()
    {
        QFETCH(FrameFactory, make);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, pages);
        // The frame has no parent, so the unique_ptr deletes it when the row ends.
        std::unique_ptr<SectionFrame> frame(make());
        frame->resize(1000, 700);
        frame->show();
        // Waits until the window is exposed, so geometry is laid out and clicks reach the items.
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));

        QCOMPARE(frame->selectedIndex(), 0);
        QCOMPARE(classOf(frame->contentPage()), pages[0]);
        for (int i = 0; i < labels.size(); ++i) {
            QCOMPARE(frame->sideBar()->item(i)->accessibleName(), labels[i]);
            QCOMPARE(frame->sideBar()->item(i)->cursor().shape(), Qt::PointingHandCursor);
        }
        // Clicks run from the last item to the first, so every click changes the selection and the
        // last one returns to item 0 from another page.
        for (int i = labels.size() - 1; i >= 0; --i) {
            QTest::mouseClick(frame->sideBar()->item(i), Qt::LeftButton);
            QCOMPARE(frame->selectedIndex(), i);
            QCOMPARE(classOf(frame->contentPage()), pages[i]);
        }
        // The bar lies along the right edge with its fixed width, the page beside it.
        QCOMPARE(frame->sideBar()->width(), SideBar::barWidth);
        // QRect::right() is left + width - 1, so at a width of 1000 the bar must end on column
        // 999.
        QCOMPARE(frame->sideBar()->geometry().right(), frame->width() - 1);
        // The page must end before the bar's first column, so the two do not overlap.
        QVERIFY(frame->contentPage()->geometry().right() < frame->sideBar()->x());
        // At half the width the bar must keep its fixed width and leave the page to shrink.
        frame->resize(500, 700);
        QCOMPARE(frame->sideBar()->width(), SideBar::barWidth);
    }

    // Relies on the first company page holding at least one QLineEdit.
    void switchingDiscardsInputReselectingKeepsIt()
    {
        EntrepriseScreen frame;
        frame.show();
        QWidget *form = frame.contentPage();
        QLineEdit *field = form->findChild<QLineEdit *>();
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("Sarl Atlas"));

        // Clicking the item that is already selected must keep the same page object, so the typed
        // text survives.
        QTest::mouseClick(frame.sideBar()->item(0), Qt::LeftButton); // already selected
        QCOMPARE(frame.contentPage(), form);
        QCOMPARE(field->text(), QStringLiteral("Sarl Atlas"));

        // Going to item 1 and back must build a new page object whose line edits are all empty.
        QTest::mouseClick(frame.sideBar()->item(1), Qt::LeftButton);
        QTest::mouseClick(frame.sideBar()->item(0), Qt::LeftButton);
        QVERIFY(frame.contentPage() != form);
        for (const QLineEdit *edit : frame.contentPage()->findChildren<QLineEdit *>())
            QVERIFY(edit->text().isEmpty());
    }

    // Enter on the focused item must select it just as a click does.
    void itemsAreChosenWithTheKeyboard()
    {
        WorkScreen frame;
        frame.show();
        SideBarItem *item = frame.sideBar()->item(1);
        item->setFocus();
        QTest::keyClick(item, Qt::Key_Enter);
        QCOMPARE(frame.selectedIndex(), 1);
        QVERIFY(qobject_cast<PdfViewerScreen *>(frame.contentPage()));
    }

    // The cnas frame has two rows, so index 2 has none and the frame must show a QLabel with this
    // fixed text instead of a page.
    void indexWithoutRowAsksToChoose()
    {
        CnasScreen frame;
        frame.select(2);
        auto *label = qobject_cast<QLabel *>(frame.contentPage());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("اختر من القائمة"));
    }

    void greyIconStaysGreyAndSelectedIconTurnsAmber()
    {
        EmployeesScreen frame;
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Sample the icon's glyph: the brightest non-background pixel of the icon square.
        auto iconColour = [&](int index) {
            // The grab is in side-bar coordinates, so the image starts at the item's top-left
            // corner.
            SideBarItem *item = frame.sideBar()->item(index);
            const QImage image = frame.sideBar()->grab(item->geometry()).toImage();
            // The icon is a 24 by 24 square placed 16 pixels in from the item's right edge and
            // centred vertically: for an item 200 by 48 it covers x 160 to 183 and y 12 to 35.
            const QRect icon(item->width() - 16 - 24, (item->height() - 24) / 2, 24, 24);
            QColor best = image.pixelColor(icon.center());
            // Starting at -1 makes the first pixel always replace the centre pixel as the
            // candidate.
            int bestDistance = -1;
            const QColor background = frame.sideBar()->palette().color(QPalette::Window);
            for (int y = icon.top(); y <= icon.bottom(); ++y)
                for (int x = icon.left(); x <= icon.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Distance is the sum of the channel differences from the bar's window colour:
                    // a pixel at 0x9E in each channel on a background of 0x20 is 126 away per
                    // channel, 378 in all.
                    const int d = qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
                        + qAbs(c.blue() - background.blue());
                    if (d > bestDistance) {
                        bestDistance = d;
                        best = c;
                    }
                }
            return best;
        };
        // With item 0 selected at start, its glyph must be theme::amber and the unselected item's
        // glyph this grey.
        QCOMPARE(iconColour(0), theme::amber);
        QCOMPARE(iconColour(1), QColor(0x9E, 0x9E, 0x9E));
        // Once item 1 is selected, the glyph of item 0 must turn white, and the glyph of item 1
        // must stay grey.
        frame.select(1);
        QCOMPARE(iconColour(0), QColor(Qt::white));
        QCOMPARE(iconColour(1), QColor(0x9E, 0x9E, 0x9E));
    }
};

// The moc include is needed because Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(SectionFrameTest)
#include "section_frame_test.moc"
