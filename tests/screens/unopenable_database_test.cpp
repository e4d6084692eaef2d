/*
 * Points APPDATA at a plain file, so the data folder cannot be made, then opens screens and checks
 * what each tells the user. The expected message is built from a fixed prefix, the screen's own
 * failure text from the data row, and a reason worked out once in initTestCase. Each screen is
 * held in one member and deleted after every test function, so a message is always looked up on
 * the screen just shown.
 */
#include "components/transient_message.h"
#include "screens/cnas/dac.h"
#include "screens/company_management/add_branch_page.h"
#include "screens/company_management/entreprises_list_screen.h"
#include "screens/employees_management/all_employees_screen.h"
#include "support/fake_services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// Lets a screen factory travel through the QTest data columns.
Q_DECLARE_METATYPE(std::function<QWidget *()>)

// Screens on a database that cannot be opened: APPDATA names a plain file, so the data folder
// cannot be made under it (whoever runs the test, root included). Each screen keeps what it shows
// and tells the user what it could not do, with the reason.
class UnopenableDatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_reason;
    // Owns the screen under test; reset() deletes the one before it.
    std::unique_ptr<QWidget> m_screen;

    // qFatal stops the whole run; a QVERIFY here would only return from this helper and let the
    // test go on with a hidden screen.
    void show(QWidget *screen)
    {
        m_screen.reset(screen);
        m_screen->resize(900, 800);
        m_screen->show();
        if (!QTest::qWaitForWindowExposed(m_screen.get()))
            qFatal("the screen was not shown");
    }

    QString shownMessage()
    {
        const TransientMessage *message = TransientMessage::current(m_screen.get());
        // An empty string when no message is up, so QTRY_COMPARE keeps polling until one appears
        // or the wait ends.
        return message ? message->text() : QString();
    }

private slots:
    void initTestCase()
    {
        const QString notAFolder = QDir(m_dir.path()).filePath(QStringLiteral("not-a-folder"));
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Must be set before any screen is built, since the data folder is looked for under
        // APPDATA.
        qputenv("APPDATA", QFile::encodeName(notAFolder));
        // The expected reason names the folder that would have to be made under the plain file.
        m_reason = QStringLiteral("cannot create the folder ") + notAFolder + QStringLiteral("/mirvane");

        QApplication::setLayoutDirection(Qt::RightToLeft);
        // The returned handles are dropped; the doubles stay registered with the services.
        FakeServices::install();
    }

    // Deleting the screen after each function or row keeps the next one from finding an earlier
    // screen's message.
    void cleanup() { m_screen.reset(); }

    void loadAtOpeningIsReported_data()
    {
        QTest::addColumn<std::function<QWidget *()>>("makeScreen");
        QTest::addColumn<QString>("failure");

        // The company list, the branch form and the DAC screen expect the same failure text, and
        // the all-workers screen expects its own.
        QTest::newRow("company list") << std::function<QWidget *()>([] { return new EntreprisesListScreen; })
                                      << QStringLiteral("تعذّر تحميل الشركات");
        QTest::newRow("branch form") << std::function<QWidget *()>([] { return new AddBranchPage; })
                                     << QStringLiteral("تعذّر تحميل الشركات");
        QTest::newRow("all workers") << std::function<QWidget *()>([] { return new AllEmployeesScreen; })
                                     << QStringLiteral("تعذّر تحميل قائمة الموظفين");
        QTest::newRow("CNAS total") << std::function<QWidget *()>([] { return new Dac; })
                                    << QStringLiteral("تعذّر تحميل الشركات");
    }

    void loadAtOpeningIsReported()
    {
        QFETCH(std::function<QWidget *()>, makeScreen);
        QFETCH(QString, failure);

        show(makeScreen());
        // Polls, because the message need not be up right after the screen is shown.
        QTRY_COMPARE(shownMessage(), QStringLiteral("❌ ") + failure + QStringLiteral(": ") + m_reason);
    }

    // The empty text stays, as the screen's state, but no longer alone.
    void companyListKeepsItsEmptyText()
    {
        show(new EntreprisesListScreen);
        QTRY_VERIFY(TransientMessage::current(m_screen.get()));
        // Looked up by object name; the test needs the label to exist under that name.
        const QLabel *empty = m_screen->findChild<QLabel *>(QStringLiteral("emptyText"));
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("🚫 لا توجد شركات في الوقت الحالي"));
    }
};

QTEST_MAIN(UnopenableDatabaseTest)
#include "unopenable_database_test.moc"
