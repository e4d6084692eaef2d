// What a screen reader depends on, screen by screen: the messages it is told, the titles it reads
// when a page opens, the keyboard's round through every control, the names of the lists and the
// dates typed by hand. Each test is a table over the screens.

#include "app/payroll_app.h"
#include "components/accessibility.h"
#include "components/date_field.h"
#include "components/navigation_stack.h"
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/section_frame.h"
#include "components/side_bar.h"
#include "components/worker_cascade.h"
#include "screens/archive_page.h"
#include "screens/certificates/work_screen.h"
#include "screens/cnas/cnas_screen.h"
#include "screens/cnas/dac.h"
#include "screens/company_management/add_branch_page.h"
#include "screens/company_management/entreprise_screen.h"
#include "screens/employees_management/all_employees_screen.h"
#include "screens/employees_management/edit_employee_dialog.h"
#include "screens/employees_management/employees_screen.h"
#include "screens/employees_management/employees_table.h"
#include "screens/fiche_paie_screen.h"
#include "screens/pay_table.h"
#include "screens/payroll/paper_page.h"
#include "screens/payroll/payroll_screen.h"
#include "screens/pinterest_page.h"
#include "screens/small_youtube_card.h"
#include "support/accessibility.h"
#include "support/choose_entry.h"
#include "support/fake_services.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The company seeded in initTestCase; data rows expect it both as a list entry to choose and
// inside announced names.
const QString atlas = QStringLiteral("Sarl Atlas");
// The seeded worker; the directory search for "kar" finds this one row.
const QString worker = QStringLiteral("Karim Benali");

// The controls Tab stops on, as a user finds them: shown, enabled, taking the focus from Tab, and
// not handing it to another control.
QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> stops;
    // Only widgets whose window is the one given count, so controls in a dialog opened over it
    // belong to that dialog's own round. A widget with a focus proxy hands its focus on, and the
    // proxy is counted in its place.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() == window && widget->isVisible() && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            stops.append(widget);
    }
    return stops;
}

QString describe(QWidget *widget)
{
    // Gives the class name and the accessible name, as ClassName "name", for failure messages; the
    // name is empty when the widget has no accessible interface.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return QStringLiteral("%1 \"%2\"")
        .arg(QLatin1String(widget->metaObject()->className()),
             accessible ? accessible->text(QAccessible::Name) : QString());
}

// Reading order, right to left and top to bottom, the side bar of a section before its page.
bool readBefore(QWidget *first, QWidget *second)
{
    auto inSideBar = [](QWidget *widget) {
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (qobject_cast<SideBar *>(w))
                return true;
        }
        return false;
    };
    // A control inside a side bar is read before any control outside one, wherever each stands on
    // screen.
    if (inSideBar(first) != inSideBar(second))
        return inSideBar(first);
    // A control inside a scrolling area stands, for a control outside it, where the area stands: the
    // area may be scrolled anywhere once the round is over.
    auto place = [](QWidget *widget, QWidget *other) {
        // The walk goes on to the top, so a control ends up placed at its outermost scroll area
        // that does not also hold the other control.
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
            if (qobject_cast<QScrollArea *>(w) && !w->isAncestorOf(other))
                widget = w;
        }
        // Both rectangles are in window coordinates, so controls under different parents can be
        // compared.
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    };
    const QRect a = place(first, second);
    const QRect b = place(second, first);
    // Rectangles with no vertical overlap lie on different lines, and the higher one is read
    // first. Overlapping ones share a line and are read right to left by their centres, so a
    // centre at x 900 comes before one at x 300.
    if (a.bottom() < b.top() || b.bottom() < a.top())
        return a.top() < b.top();
    return a.center().x() > b.center().x();
}

QWidget *pressTab(bool backwards = false)
{
    // With nothing focused there is no widget to send Tab to, and the null return makes the
    // caller's check fail.
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    // Shift+Tab moves the focus backwards; the widget returned is whichever holds the focus after
    // the key.
    QTest::keyClick(focus, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget();
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Installed when the test object is built, before any window exists; dateTyped reads the
    // requests its fake date picker records.
    FakeServices m_fakes = FakeServices::install();
    // A new main window for each test function, made in init and destroyed in cleanup, so pages
    // one test opens do not carry into the next.
    std::unique_ptr<PayrollApp> m_app;

    NavigationStack *stack() const { return m_app->navigation(); }

    template <typename Page> Page *openSection(int item)
    {
        // The page is pushed on the navigation stack. Item 0 keeps the section's default page and
        // a larger item is selected on it, and the test database is settled before the page is
        // returned.
        auto *page = new Page;
        stack()->push(page);
        if (item > 0)
            page->select(item);
        m_db.settle();
        return page;
    }

    // Opens a screen by its name in the tables and gives the window its keyboard round is in.
    QWidget *open(const QString &screen)
    {
        // The dashboard is the main window as init leaves it, so nothing is opened.
        if (screen == QLatin1String("dashboard"))
            return m_app.get();
        if (screen == QLatin1String("add company"))
            openSection<EntrepriseScreen>(0);
        else if (screen == QLatin1String("companies"))
            openSection<EntrepriseScreen>(1);
        else if (screen == QLatin1String("add branch"))
            openSection<EntrepriseScreen>(2);
        else if (screen == QLatin1String("add worker"))
            openSection<EmployeesScreen>(0);
        else if (screen == QLatin1String("directory") || screen == QLatin1String("edit worker")) {
            // The directory is item 1 of the employees section. For "edit worker" the editor is
            // opened on its first row; being its own window, it is returned in place of the main
            // window, or null if it is never shown.
            auto *directory = openSection<EmployeesScreen>(1)->findChild<AllEmployeesScreen *>();
            if (screen == QLatin1String("edit worker")) {
                directory->_editEmployee(directory->allRows().first());
                auto *dialog = directory->findChild<EditEmployeeDialog *>();
                if (!QTest::qWaitForWindowExposed(dialog))
                    return nullptr;
                return dialog;
            }
        } else if (screen == QLatin1String("payslip")) {
            stack()->push(new FichePaieScreen);
            m_db.settle();
        } else if (screen == QLatin1String("certificate"))
            openSection<WorkScreen>(0);
        else if (screen == QLatin1String("certificate pdf"))
            openSection<WorkScreen>(1);
        else if (screen == QLatin1String("cnas total"))
            openSection<CnasScreen>(0);
        else if (screen == QLatin1String("cnas declarations"))
            openSection<CnasScreen>(1);
        else if (screen == QLatin1String("payroll register"))
            openSection<PayrollScreen>(1);
        else if (screen == QLatin1String("monthly declarations"))
            openSection<PayrollScreen>(2);
        else if (screen.startsWith(QLatin1String("pay run"))) {
            openSection<PayrollScreen>(0);
            // Rows added to the template are made after the rest of the page.
            if (screen == QLatin1String("pay run with elements")) {
                // Clicks add element, then the CNAS button, then add element again, each found by
                // its accessible name.
                for (const QString &button : QStringList {"Ajouter un élément", "حساب CNAS", "Ajouter un élément"}) {
                    named<QAbstractButton>(m_app.get(), button)->click();
                    // Posted events are run and widgets scheduled for deletion are deleted, so
                    // later searches find only the controls that remain.
                    QCoreApplication::processEvents();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                QTest::qWait(50); // the new rows shown and laid out
            }
        } else if (screen == QLatin1String("archive")) {
            stack()->push(new ArchivePage);
            m_db.settle();
        }
        // Every screen other than the dashboard and the editor dialog lives in the main window,
        // and that window's round is the one the tests walk.
        return m_app.get();
    }

    template <typename Control> Control *named(QWidget *root, const QString &name)
    {
        // Returns the first visible control of that class whose accessible name matches exactly; a
        // miss is logged with the name, so a renamed control shows in the test output, and gives
        // null.
        for (Control *control : root->findChildren<Control *>()) {
            if (control->accessibleName() == name && control->isVisible())
                return control;
        }
        qWarning() << "no control named" << name;
        return nullptr;
    }

    static void addScreens()
    {
        QTest::addColumn<QString>("screen");
        // One data row per screen, named as open expects it; tabGoesRound runs over all of them.
        for (const char *screen :
             {"dashboard", "add company", "companies", "add branch", "add worker", "directory", "edit worker",
              "payslip", "certificate", "certificate pdf", "cnas total", "cnas declarations", "pay run",
              "pay run with elements", "payroll register", "monthly declarations", "archive"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

private slots:
    void initTestCase()
    {
        PayrollApp::configure(*qApp);
        // Started once, before any window is created.
        AccessibleEventSpy::start();
        // Seeds one company, one worker in it who is paid by CCP, and one salary archive of that
        // worker with a CNAS amount of 105000 for 2024-05. resultIsTold expects that amount as
        // 105000.00 on the CNAS total.
        const qint64 entreprise = m_db.insert(QStringLiteral("entreprises"), {{QStringLiteral("name"), atlas}});
        const qint64 employee = m_db.insert(QStringLiteral("employees"),
                                            {{QStringLiteral("name"), worker},
                                             {QStringLiteral("matricule"), QStringLiteral("A-1")},
                                             {QStringLiteral("entreprise_id"), entreprise},
                                             {QStringLiteral("salary"), QStringLiteral("60000")},
                                             {QStringLiteral("payment_method"), QStringLiteral("CCP")},
                                             {QStringLiteral("ccp_account"), QStringLiteral("0012345678 90")}});
        m_db.insert(QStringLiteral("salary_archives"),
                    {{QStringLiteral("employee_id"), employee},
                     {QStringLiteral("entreprise_id"), entreprise},
                     {QStringLiteral("cnas"), 105000.0},
                     {QStringLiteral("month"), QStringLiteral("2024-05")}});
    }

    void init()
    {
        // Each test gets a fresh window that is sized, shown and made active, since key clicks
        // move the focus only inside the active window.
        m_app = std::make_unique<PayrollApp>();
        m_app->resize(1200, 900);
        m_app->show();
        QApplication::setActiveWindow(m_app.get());
        QVERIFY(QTest::qWaitForWindowActive(m_app.get()));
        m_db.settle();
        // Events raised while the window opened are dropped, so each test sees only its own.
        AccessibleEventSpy::events().clear();
    }

    void cleanup() { m_app.reset(); }

    // Every message is told once, in full, as a notification that turns visible, and leaves the
    // focus where it was.
    void messageIsNotification_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("branch refused") << "add branch" << QStringLiteral("إضافة فرع")
                                        << QStringLiteral("الرجاء اختيار شركة وكتابة اسم الفرع");
        QTest::newRow("worker refused") << "add worker" << QStringLiteral("حفظ العامل")
                                        << QStringLiteral(
                                               "⚠️ الرجاء إدخال كل البيانات المطلوبة");
        QTest::newRow("total copied") << "cnas total" << QStringLiteral("نسخ النتيجة")
                                      << QStringLiteral("✅ تم نسخ المجموع إلى الحافظة");
    }

    void messageIsNotification()
    {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QWidget *window = open(screen);
        auto *press = named<QAbstractButton>(window, button);
        QVERIFY(press);
        // The focus starts on the button so that Space presses it and the focus check below has a
        // widget to compare.
        press->setFocus();
        for (int time = 0; time < 2; ++time) { // the same message again is told again
            AccessibleEventSpy::events().clear();
            QTest::keyClick(press, Qt::Key_Space);
            // Exactly one notification per press, holding the whole message.
            QCOMPARE(AccessibleEventSpy::notifications(), QStringList {message});
            QCOMPARE(QApplication::focusWidget(), press);
        }
    }

    // Opening a page puts the focus on its title, which a screen reader reads.
    void pageTitleIsRead_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::newRow("dashboard") << "dashboard" << PinterestPage::heading;
        QTest::newRow("add company") << "add company" << QStringLiteral("إضافة شركة جديدة");
        QTest::newRow("add branch") << "add branch" << QStringLiteral("إضافة فرع جديد");
        QTest::newRow("add worker") << "add worker" << QStringLiteral("إدارة العمال");
        QTest::newRow("directory") << "directory" << QStringLiteral("قائمة جميع الموظفين");
        QTest::newRow("edit worker") << "edit worker" << QStringLiteral("تعديل بيانات الموظف");
        QTest::newRow("payslip") << "payslip"
                                 << QStringLiteral("🔹 إنشاء و طباعة كشف الراتب / Générer et imprimer la fiche de paie");
        QTest::newRow("certificate") << "certificate" << QStringLiteral("إصدار شهادة عمل");
        QTest::newRow("certificate pdf") << "certificate pdf" << QStringLiteral("عرض شهادة العمل");
        QTest::newRow("cnas total") << "cnas total" << QStringLiteral("إجمالي CNAS حسب الشركة");
        QTest::newRow("cnas declarations") << "cnas declarations" << QStringLiteral("التصريح السنوي DAS");
        QTest::newRow("payroll register") << "payroll register" << QStringLiteral("سجل الأجور");
        QTest::newRow("monthly declarations") << "monthly declarations" << QStringLiteral("التصريحات الشهرية");
        QTest::newRow("archive") << "archive" << QStringLiteral("أرشيف الرواتب");
        QTest::newRow("pay run") << "pay run" << QStringLiteral("رواتب الشهر");
    }

    void pageTitleIsRead()
    {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        if (screen == QLatin1String("dashboard")) { // the home page comes back as the top one closes
            // Opening the payslip and popping it brings the dashboard back, the way a user returns
            // to it.
            open(QStringLiteral("payslip"));
            stack()->pop();
        }
        QWidget *window = open(screen);
        if (window->inherits("QDialog")) {
            // A dialog is announced by its window's name as it opens.
            QCOMPARE(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name), title);
            return;
        }
        // On a page the focus lands on a label showing the title, and the spy's last focus event
        // carries that title.
        auto *focus = qobject_cast<QLabel *>(QApplication::focusWidget());
        QVERIFY2(focus, qPrintable(describe(QApplication::focusWidget())));
        QCOMPARE(focus->text(), title);
        QVERIFY(!AccessibleEventSpy::focused().isEmpty());
        QCOMPARE(AccessibleEventSpy::focused().last(), title);
        QVERIFY(!(focus->focusPolicy() & Qt::TabFocus)); // a title is no Tab stop
        // Tab goes on from the title to the first control read after it.
        QWidget *next = pressTab();
        QVERIFY(next);
        QVERIFY2(readBefore(focus, next), qPrintable(describe(next)));
        // No Tab stop may lie between the title and the next control in reading order, so Tab
        // skips nothing.
        for (QWidget *stop : tabStops(window))
            QVERIFY2(!(readBefore(focus, stop) && readBefore(stop, next)), qPrintable(describe(stop)));
    }

    // Tab visits every control once, in reading order, and comes back to the first; Shift+Tab makes
    // the same round backwards. Every stop has a name (a scrolling container has none).
    void tabGoesRound_data() { addScreens(); }

    void tabGoesRound()
    {
        QFETCH(QString, screen);
        QWidget *window = open(screen);
        QVERIFY(window);
        const QList<QWidget *> stops = tabStops(window);
        QVERIFY(!stops.isEmpty());

        // The round starts with one Tab from wherever opening the screen left the focus.
        QList<QWidget *> round {pressTab()};
        QVERIFY(round.first());
        // The bound ends a Tab sequence that never returns to its start; reaching the first
        // control again closes the round.
        while (round.size() <= stops.size()) {
            QWidget *next = pressTab();
            QVERIFY(next);
            if (next == round.first())
                break;
            // A control met twice before the first one comes back means Tab is caught in a smaller
            // loop.
            QVERIFY2(!round.contains(next),
                     qPrintable(QStringLiteral("Tab goes round without ") + describe(round.first())
                                + QStringLiteral(" from ") + describe(next)));
            round.append(next);
        }
        for (QWidget *stop : stops)
            QVERIFY2(round.contains(stop), qPrintable(QStringLiteral("Tab never reaches ") + describe(stop)));
        // Equal sizes also rule out stops that Tab reaches but tabStops does not list.
        QCOMPARE(round.size(), stops.size());

        // Kept here because the rotation below changes which control is first in the list.
        QWidget *start = round.first();
        for (QWidget *stop : round) {
            QVERIFY2(!QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(describe(stop)));
        }
        // Reading order: the round starts at the first control read and each stop follows the one before.
        const auto firstRead = std::min_element(round.begin(), round.end(), readBefore);
        std::rotate(round.begin(), firstRead, round.end());
        for (int i = 1; i < round.size(); ++i)
            QVERIFY2(readBefore(round[i - 1], round[i]),
                     qPrintable(describe(round[i - 1]) + QStringLiteral(" then ") + describe(round[i])));

        // From the same start, Shift+Tab is pressed once per stop, and prepending each result puts
        // the backwards round in forward order. With a round A, B, C started at A, Shift+Tab gives
        // C, B, A, which prepending turns into A, B, C.
        start->setFocus();
        QList<QWidget *> backwards;
        for (int i = 0; i < round.size(); ++i)
            backwards.prepend(pressTab(true));
        // Rotated to begin at the first control read, as round does, so the two lists compare
        // element by element.
        std::rotate(backwards.begin(), std::find(backwards.begin(), backwards.end(), round.first()), backwards.end());
        QCOMPARE(backwards, round);
    }

    // A list is named by its question and its value.
    void choiceNamedWithValue_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("announced");
        // With nothing chosen the name is the question alone, without its colon; with a value it
        // is the question, a colon and the value.
        QTest::newRow("nothing chosen") << "add branch"
                                        << "اختر الشركة:" << QString() << "اختر الشركة";
        QTest::newRow("by label") << "add branch"
                                  << "اختر الشركة:" << atlas << "اختر الشركة: Sarl Atlas";
        QTest::newRow("by hint, fixed entries") << "add worker"
                                                << "حالة العامل"
                                                << " Actif - قيد العمل"
                                                << "حالة العامل: Actif - قيد العمل";
        QTest::newRow("by buddy label") << "edit worker"
                                        << "الحالة"
                                        << "Suspendu"
                                        << "الحالة: Suspendu";
        // The question is found with its leading space, but the announced name is built without
        // it.
        QTest::newRow("cascade") << "payslip"
                                 << " اختر شركة" << atlas << "اختر شركة: Sarl Atlas";
        QTest::newRow("by frame label") << "cnas total"
                                        << "الشركة" << atlas << "الشركة: Sarl Atlas";
        QTest::newRow("pay run company") << "pay run"
                                         << "الشركة" << atlas << "الشركة: Sarl Atlas";
        QTest::newRow("pay run branch") << "pay run"
                                        << "الفرع" << QStringLiteral("كل الفروع") << "الفرع: كل الفروع";
        QTest::newRow("paper's company") << "payroll register"
                                         << "الشركة" << atlas << "الشركة: Sarl Atlas";
        QTest::newRow("declaration's kind") << "monthly declarations"
                                            << "نوع التصريح"
                                            << "فصلي"
                                            << "نوع التصريح: فصلي";
        QTest::newRow("period's month") << "monthly declarations"
                                 << "الشهر" << "ماي" << "الشهر: ماي";
        QTest::newRow("year of the DAS") << "cnas declarations"
                                         << "السنة" << "2025" << "السنة: 2025";
    }

    void choiceNamedWithValue()
    {
        QFETCH(QString, screen);
        QFETCH(QString, question);
        QFETCH(QString, choice);
        QFETCH(QString, announced);
        QWidget *window = open(screen);
        auto *list = named<QComboBox>(window, question);
        QVERIFY(list);
        // Retried until the entry is found and chosen.
        if (!choice.isEmpty())
            QTRY_VERIFY(chooseEntry(list, choice));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        QCOMPARE(accessible->text(QAccessible::Name), announced);
        QCOMPARE(accessible->text(QAccessible::Value), choice);
        QCOMPARE(accessible->child(0)->object(), list->view()); // the list it opens, to read its entries
        QVERIFY(accessible->relations(QAccessible::Label).isEmpty()); // the question is not said twice
    }

    // A date can be typed in the format the field shows; the picker's range and refusals hold for it.
    void dateTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        // Yesterday is the last day the field allows, so today already lies outside the range.
        const QString yesterday = DateField::format(QDate::currentDate().addDays(-1));
        QTest::newRow("a date") << "1990-04-12"
                                << "1990-04-12" << QString();
        QTest::newRow("last day of the range") << yesterday << yesterday << QString();
        QTest::newRow("spaces around") << " 1990-04-12 "
                                       << "1990-04-12" << QString();
        QTest::newRow("emptied") << ""
                                 << "" << QString();
        // Refused input leaves the text the test set before typing, 2000-01-01, and tells the
        // reason once.
        QTest::newRow("other format") << "12/04/1990"
                                      << "2000-01-01"
                                      << "❌ اكتب التاريخ بالشكل yyyy-MM-dd";
        QTest::newRow("no such day") << "1990-02-30"
                                     << "2000-01-01"
                                     << "❌ اكتب التاريخ بالشكل yyyy-MM-dd";
        // The allowed range runs from 1900-01-01 to yesterday, and the refusal names both ends.
        QTest::newRow("before the range") << "1899-12-31"
                                          << "2000-01-01"
                                          << "❌ التاريخ خارج المدى المسموح: من 1900-01-01 إلى " + yesterday;
        QTest::newRow("after the range") << DateField::format(QDate::currentDate()) << "2000-01-01"
                                         << "❌ التاريخ خارج المدى المسموح: من 1900-01-01 إلى " + yesterday;
    }

    void dateTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        open(QStringLiteral("add worker"));
        auto *field = m_app->findChild<DateField *>(QStringLiteral("birthDate"));
        QVERIFY(field);
        // Earlier requests are cleared so the count below reflects only the button press at the
        // end.
        m_fakes.datePicker->requests.clear();
        // A known valid date that the field falls back to when the typed text is refused.
        field->setText(QStringLiteral("2000-01-01"));
        QSignalSpy picked(field, &DateField::datePicked);
        QLineEdit *edit = field->lineEdit();
        edit->setFocus();
        edit->selectAll();
        // With all the text selected, Delete empties the field.
        if (typed.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            typeText(edit, typed);
        // Return commits the typed text.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(field->text(), kept);
        QCOMPARE(AccessibleEventSpy::notifications(), message.isEmpty() ? QStringList() : QStringList {message});
        // datePicked is emitted once for an accepted, non-empty date; an emptied field and a
        // refusal emit nothing.
        QCOMPARE(picked.size(), message.isEmpty() && !kept.isEmpty() ? 1 : 0);
        // The picker stays at hand from the keyboard: its button is the next Tab stop.
        QCOMPARE(pressTab(), field->calendarButton());
        QTest::keyClick(field->calendarButton(), Qt::Key_Space);
        QCOMPARE(m_fakes.datePicker->requests.size(), 1);
    }

    // Results that change on a press are told once.
    void resultIsTold_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("told");
        QTest::newRow("income tax") << "payslip"
                                    << "Salaire Net: 0.00 DA | IRG: 0.00 DA";
        QTest::newRow("cnas total") << "cnas total"
                                    << "مجموع CNAS لهذه الشركة: 105000.00 دج";
        QTest::newRow("search keeps a row") << "directory"
                                            << "عدد النتائج: 1";
        QTest::newRow("search keeps none") << "directory"
                                           << "لا توجد نتائج";
        QTest::newRow("edit saved") << "edit worker"
                                    << "✅ تم حفظ بيانات الموظف";
        QTest::newRow("paper of an empty period") << "payroll register" << PaperPage::emptyPeriodText;
        QTest::newRow("annual declaration") << "cnas declarations"
                                            << "عدد العمال: 1، عمال بدون رقم الضمان الاجتماعي: 1";
    }

    void resultIsTold()
    {
        QFETCH(QString, screen);
        QFETCH(QString, told);
        QWidget *window = open(screen);
        // Announcements made while the screen opened are dropped.
        AccessibleEventSpy::events().clear();
        if (screen == QLatin1String("payslip")) {
            QTest::keyClick(named<QPushButton>(window, QStringLiteral("Calculer")), Qt::Key_Space);
        } else if (screen == QLatin1String("cnas total") || screen == QLatin1String("payroll register")) {
            QVERIFY(chooseEntry(named<QComboBox>(window, QStringLiteral("الشركة")), atlas));
        } else if (screen == QLatin1String("cnas declarations")) {
            QVERIFY(chooseEntry(named<QComboBox>(window, QStringLiteral("السنة")), QStringLiteral("2024")));
            QVERIFY(chooseEntry(named<QComboBox>(window, QStringLiteral("الشركة")), atlas));
        } else if (screen == QLatin1String("directory")) {
            QLineEdit *search = m_app->findChild<AllEmployeesScreen *>()->searchField()->lineEdit();
            // "kar" matches the seeded worker's name and keeps one row, while "zzz" matches
            // nothing; which one is typed depends on whether the expected text holds a 1.
            typeText(search, told.contains(QLatin1Char('1')) ? QStringLiteral("kar") : QStringLiteral("zzz"));
        } else {
            // The remaining row is the editor, where saving is the action.
            QTest::keyClick(static_cast<EditEmployeeDialog *>(window)->saveButton(), Qt::Key_Space);
        }
        // Waits until the result is told, then waits twice the announcement settle time and checks
        // it was not told again.
        QTRY_COMPARE(AccessibleEventSpy::notifications(), QStringList {told});
        QTest::qWait(Announcement::settleMilliseconds * 2);
        QCOMPARE(AccessibleEventSpy::notifications(), QStringList {told});
    }

    // The pay table is a plain group: a window role would tell Orca it is an inactive window, and
    // Orca would then keep reading the control it had before.
    void payTableIsNoWindow()
    {
        open(QStringLiteral("payslip"));
        auto *table = m_app->findChild<PayTable *>();
        QVERIFY(table);
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(table)->role();
        // A border role is refused as well as a window role.
        QVERIFY(role != QAccessible::Window && role != QAccessible::Border);
    }

    void videoCardDescribedInWords()
    {
        // The card is looked up on the dashboard as init leaves it, without opening any screen.
        auto *card = m_app->findChild<SmallYouTubeCard *>();
        QVERIFY(card);
        const QString description = QAccessible::queryAccessibleInterface(card)->text(QAccessible::Description);
        QVERIFY(!description.isEmpty());
        // The description must be in words, so no address with a scheme separator is read out.
        QVERIFY2(!description.contains(QLatin1String("://")), qPrintable(description));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
