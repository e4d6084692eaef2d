/*
 * Checks what PayrollApp::configure sets up for the whole application, run once in initTestCase
 * before every test. The checks cover the display name, the Algerian Arabic locale, the
 * right-to-left direction, the font, the window colour and icon, and whether Qt's own dialogs
 * follow them. The last test shows the main window and checks that it opens on the dashboard while
 * the TestDatabase's file is still absent.
 */
#include "app/payroll_app.h"
#include "components/navigation_stack.h"
#include "screens/pinterest_page.h"
#include "support/test_database.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

class PayrollAppTest : public QObject
{
    Q_OBJECT

    TestDatabase m_database;

private slots:
    void initTestCase() { PayrollApp::configure(*qApp); }

    void applicationSettings()
    {
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("برنامج المحاسبة"));
        QCOMPARE(QLocale().language(), QLocale::Arabic);
        QCOMPARE(QLocale().territory(), QLocale::Algeria);
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(QApplication::font().family(), QStringLiteral("Cairo"));
        // A fresh widget takes the application palette, so its Window colour is the one configure
        // set.
        QCOMPARE(QWidget().palette().color(QPalette::Window), QColor(0xF1, 0xF4, 0xF9));
        QVERIFY(!QApplication::windowIcon().availableSizes().isEmpty());
    }

    // The window system is handed every pixel of the icon: the logo comes drawn at 64 pixels.
    void windowIconIsTheLogoAtSixtyFourPixels()
    {
        QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize> {QSize(64, 64)});
    }

    void builtInControlsSpeakArabicRightToLeft()
    {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
        // On failure the message shows the button text whose first letter is not Arabic script.
        QVERIFY2(!cancel.isEmpty() && cancel.front().script() == QChar::Script_Arabic, qPrintable(cancel));
        QCalendarWidget calendar;
        QCOMPARE(calendar.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(calendar.locale().language(), QLocale::Arabic);
    }

    void pageWithoutBackgroundIsPaintedInThePageColour()
    {
        QWidget page;
        page.resize(40, 40);
        // Without auto-fill, a grab would leave the background unpainted.
        page.setAutoFillBackground(true);
        QCOMPARE(page.grab().toImage().pixelColor(20, 20), QColor(0xF1, 0xF4, 0xF9));
    }

    void startsOnTheDashboardWithoutTouchingTheDatabase()
    {
        PayrollApp app;
        QCOMPARE(app.windowTitle(), QStringLiteral("برنامج المحاسبة"));
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // A depth of 1 means the dashboard is the only page on the stack.
        QCOMPARE(app.navigation()->depth(), 1);
        QVERIFY(qobject_cast<PinterestPage *>(app.navigation()->top()));
        // Lets queued work run for a moment before checking that nothing has created the database
        // file.
        QTest::qWait(50);
        QVERIFY(!QFileInfo::exists(m_database.filePath()));
    }
};

QTEST_MAIN(PayrollAppTest)
#include "payroll_app_test.moc"
