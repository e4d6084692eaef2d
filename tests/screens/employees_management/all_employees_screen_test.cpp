/*
 * Drives the all-employees screen and the edit and advances dialogs it opens, against a test
 * database with fake screen services such as a date picker. Each test clears the database and
 * inserts companies, branches, workers, standing elements or archives directly. It then shows the
 * screen through openScreen, waits for the first load to end, and acts with clicks and keys. The
 * checks read the table model (texts, colours, tooltips, accessible names), the search filter, the
 * dialog's fields and refusals, and the rows stored afterwards. A dialog is found as a child of
 * the screen, so its presence tells whether it is open; the screen is owned by a unique_ptr and
 * reset after each test.
 */
#include "components/busy_indicator.h"
#include "components/date_field.h"
#include "components/outlined_field.h"
#include "components/transient_message.h"
#include "screens/employees_management/all_employees_screen.h"
#include "screens/employees_management/account_fields.h"
#include "screens/employees_management/advances_dialog.h"
#include "screens/employees_management/edit_employee_dialog.h"
#include "screens/employees_management/employees_table.h"
#include "screens/employees_management/standing_elements_editor.h"
#include "support/accessibility.h"
#include "support/choose_entry.h"
#include "support/fake_services.h"
#include "support/shown_screen.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Expected foreground of an Actif status cell, compared by exact RGB.
const QColor green {0x4C, 0xAF, 0x50};
// Expected foreground of any other status, of a missing one, and of a flagged account.
const QColor red {0xF4, 0x43, 0x36};

} // namespace

class AllEmployeesScreenTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Installed once for screens in initTestCase; the requests it records are dropped before each
    // test.
    FakeServices m_fakes {};
    // Owns the screen under test; cleanup resets it so each test builds its own.
    std::unique_ptr<AllEmployeesScreen> m_screen;

    qint64 addCompany(const QString &name) { return m_db.insert("entreprises", {{"name", name}}); }
    // The branch belongs to the given company through entreprise_id.
    qint64 addBranch(qint64 company, const QString &name)
    {
        return m_db.insert("branches", {{"name", name}, {"entreprise_id", company}});
    }

    // A worker with the given columns; the others keep the table's defaults (null, status "Actif").
    qint64 addWorker(const RowMap &columns) { return m_db.insert("employees", columns); }

    void openScreen()
    {
        // Shown at a fixed size, the same in every test.
        showScreen(m_screen, QSize(1000, 700));
        // Waits for the first load to end, so checks read the table rather than the busy
        // indicator.
        QTRY_VERIFY(!m_screen->isLoading());
    }

    // The model the table displays, so it reflects the current search filter.
    QAbstractItemModel *shown() { return m_screen->table()->model(); }
    QString cell(int row, int column) { return shown()->index(row, column).data().toString(); }
    QStringList shownNames()
    {
        QStringList names;
        // Names are read in display order, so comparisons also check the newest-first order.
        for (int row = 0; row < shown()->rowCount(); ++row)
            names.append(cell(row, EmployeesTableModel::Name));
        return names;
    }

    QLineEdit *search() { return m_screen->searchField()->lineEdit(); }

    // Clicks the edit button of a shown row and gives the dialog it opens.
    EditEmployeeDialog *editRow(int row)
    {
        QTableView *table = m_screen->table();
        // The Actions column holds the edit control; a click at its visual centre acts as the
        // user's click.
        const QModelIndex action = shown()->index(row, EmployeesTableModel::Actions);
        // Scrolled into view first, so the visual rect lies inside the viewport and the click
        // lands on the cell.
        table->scrollTo(action);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(action).center());
        return openDialog();
    }

    EditEmployeeDialog *openDialog()
    {
        EditEmployeeDialog *dialog = nullptr;
        // The lambda gives QTRY_VERIFY a void function to return from, since this helper returns a
        // pointer. On a timeout, the test is marked failed and null is returned.
        [&] { QTRY_VERIFY((dialog = m_screen->findChild<EditEmployeeDialog *>())); }();
        return dialog;
    }

    // The dialog counts as closed once it is no longer among the screen's children.
    void waitForDialogToClose() { QTRY_VERIFY(!m_screen->findChild<EditEmployeeDialog *>()); }

    RowMap worker(qint64 id)
    {
        // value(0) gives an empty map when no row has this id.
        return m_db.query(QStringLiteral("SELECT * FROM employees WHERE id = ?"), {id}).value(0);
    }

    qint64 addElement(qint64 worker, int position, const QString &name, const QString &base, bool inside)
    {
        // Taux is always stored empty, and inside_cnas is stored as 1 or 0; position sets the
        // order storedElements reads back.
        return m_db.insert("employee_elements", {{"employee_id", worker},
                                                 {"position", position},
                                                 {"name", name},
                                                 {"base", base},
                                                 {"taux", ""},
                                                 {"inside_cnas", inside ? 1 : 0}});
    }

    // The worker's stored elements as "name base taux inside_cnas", in their order.
    QStringList storedElements(qint64 worker)
    {
        // For example, an element with base 1200, empty taux and inside_cnas 0 reads as its name,
        // then "1200  0"; the double space is the empty taux.
        QStringList elements;
        for (const RowMap &row : m_db.query(
                 QStringLiteral("SELECT * FROM employee_elements WHERE employee_id = ? ORDER BY position"), {worker}))
            elements.append(QStringList({row["name"].toString(), row["base"].toString(), row["taux"].toString(),
                                         row["inside_cnas"].toString()})
                                .join(QLatin1Char(' ')));
        return elements;
    }

    // Opens the first row's dialog and waits for the worker's elements to arrive in it.
    EditEmployeeDialog *editWithElements()
    {
        // Edits row 0, the newest worker.
        EditEmployeeDialog *dialog = editRow(0);
        // Elements load after the dialog opens; the editor is enabled only once they have arrived.
        [&] { QTRY_VERIFY(dialog->elementsEditor()->isEnabled()); }();
        return dialog;
    }

private slots:
    void initTestCase()
    {
        m_fakes = FakeServices::installForScreens();
    }

    void init()
    {
        m_db.clear();
        // Drops what the fakes recorded before, such as date picker calls, so each test counts
        // only its own requests.
        m_fakes.forgetRequests();
    }

    void cleanup() { m_screen.reset(); }

    void spinsUntilTheFirstLoad()
    {
        addWorker({{"name", "Karim"}});
        // Built on the stack and never shown, so isVisibleTo the screen is used instead of
        // isVisible.
        AllEmployeesScreen screen;
        // Loading has already started at construction, before the event loop runs.
        QVERIFY(screen.isLoading());
        QVERIFY(screen.findChild<BusyIndicator *>()->isVisibleTo(&screen));
        QVERIFY(!screen.searchField()->isVisibleTo(&screen));
        QTRY_VERIFY(!screen.isLoading());
        QVERIFY(!screen.findChild<BusyIndicator *>()->isVisibleTo(&screen));
        QVERIFY(screen.searchField()->isVisibleTo(&screen));
    }

    void saysWhenThereIsNoWorker_data()
    {
        QTest::addColumn<bool>("archivedWorker");
        QTest::newRow("no worker at all") << false;
        QTest::newRow("archived workers only") << true;
    }

    void saysWhenThereIsNoWorker()
    {
        QFETCH(bool, archivedWorker);
        // An archived worker is not listed, so the screen shows the same empty text as with no
        // worker.
        if (archivedWorker)
            addWorker({{"name", "Karim"}, {"is_archived", 1}});
        openScreen();
        // Found by object name.
        auto *empty = m_screen->findChild<QLabel *>(QStringLiteral("emptyText"));
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("لا يوجد موظفون بعد"));
        // With no worker listed, both the search field and the table are hidden.
        QVERIFY(!m_screen->searchField()->isVisible());
        QVERIFY(!m_screen->table()->isVisible());
    }

    void showsEveryWorkerInThirteenColumns()
    {
        const qint64 atlas = addCompany("Sarl Atlas");
        const qint64 oran = addBranch(atlas, "Oran");
        const qint64 first = addWorker({{"name", "Karim"},
                                        {"entreprise_id", atlas},
                                        {"branch_id", oran},
                                        {"position", "Comptable"},
                                        {"salary", "45000"},
                                        {"payment_method", "CCP"},
                                        {"ccp_account", "0012345 67"},
                                        {"nss", "123456789012"},
                                        {"hire_date", "2019-09-01"},
                                        {"irg_regime", "special"},
                                        {"status", "Actif"}});
        const qint64 second = addWorker({{"name", "سمير"},
                                         {"entreprise_id", atlas},
                                         {"position", ""},
                                         {"salary", ""},
                                         {"payment_method", "Espèces"},
                                         {"ccp_account", ""},
                                         {"nss", ""},
                                         {"irg_regime", "other"},
                                         {"status", "Résilié"}});
        // A third worker with a null name and a null status; as the newest, it becomes row 0.
        addWorker({{"name", QVariant()}, {"status", QVariant()}});
        openScreen();

        QCOMPARE(m_screen->findChild<QLabel *>(QStringLiteral("titleBarTitle"))->text(),
                 QStringLiteral("قائمة جميع الموظفين"));
        QVERIFY(m_screen->findChild<QLabel *>(QStringLiteral("titleBarTitle"))->font().bold());
        QCOMPARE(search()->placeholderText(), QStringLiteral("ابحث بالاسم..."));
        // Thirteen headers, the last one for the actions column.
        const QStringList headers {"الرقم",   "الاسم",     "المنصب",      "الراتب",          "المؤسسة",
                                   "الفرع",   "طريقة الدفع", "رقم حساب المالي", "رقم الضمان الاجتماعي",
                                   "تاريخ التوظيف", "تلطيف IRG", "الحالة",      "إجراءات"};
        QCOMPARE(shown()->columnCount(), headers.size());
        for (int column = 0; column < headers.size(); ++column)
            QCOMPARE(shown()->headerData(column, Qt::Horizontal).toString(), headers[column]);
        QVERIFY(m_screen->table()->horizontalHeader()->font().bold());
        QVERIFY(m_screen->table()->showGrid());

        QCOMPARE(shown()->rowCount(), 3); // newest first
        // Each expected row stops before the Actions column, so twelve texts are compared. Null
        // columns show "-", but empty texts stay empty, as in the second row. An irg_regime of
        // "special" shows the special label, while "other" shows "-".
        const QStringList expected[] = {
            {QString::number(second + 1), "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"},
            {QString::number(second), "سمير", "", "", "Sarl Atlas", "-", "Espèces", "", "", "-", "-", "Résilié"},
            {QString::number(first), "Karim", "Comptable", "45000", "Sarl Atlas", "Oran", "CCP", "0012345 67",
             "123456789012", "2019-09-01", "معاق أو متقاعد", "Actif"},
        };
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < expected[row].size(); ++column)
                QCOMPARE(cell(row, column), expected[row][column]);
        }
        const auto statusColour = [&](int row) {
            return shown()->index(row, EmployeesTableModel::Status).data(Qt::ForegroundRole).value<QColor>();
        };
        QCOMPARE(statusColour(0), red); // "-" too
        QCOMPARE(statusColour(1), red);
        QCOMPARE(statusColour(2), green);
        // The name cell of row 0 cannot be selected.
        QVERIFY(!(shown()->flags(shown()->index(0, 1)) & Qt::ItemIsSelectable));
        QCOMPARE(unnamedControls(m_screen.get()), QStringList());
    }

    void statusIsGreenForActifAlone_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("isGreen");
        QTest::newRow("Actif") << "Actif" << true;
        QTest::newRow("Inactif") << "Inactif" << false;
        QTest::newRow("Suspendu") << "Suspendu" << false;
        QTest::newRow("Résilié") << "Résilié" << false;
        // The comparison is exact: case counts, and so does the trailing space in the next row.
        QTest::newRow("lower case") << "actif" << false;
        QTest::newRow("with a space") << "Actif " << false;
    }

    void statusIsGreenForActifAlone()
    {
        QFETCH(QString, status);
        QFETCH(bool, isGreen);
        addWorker({{"name", "Karim"}, {"status", status}});
        openScreen();
        // The status text is shown as stored, whatever its colour.
        QCOMPARE(cell(0, EmployeesTableModel::Status), status);
        QCOMPARE(shown()->index(0, EmployeesTableModel::Status).data(Qt::ForegroundRole).value<QColor>(),
                 isGreen ? green : red);
    }

    void searchFiltersByName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        // With nothing typed, all five workers show, newest first, and the null-named one reads as
        // "-".
        QTest::newRow("nothing") << "" << QStringList {"سمير بن علي", "Amine", "karima", "Karim", "-"};
        // Matching ignores case, so the capitals find both names that contain the typed letters.
        QTest::newRow("capitals find small letters") << "KARIM" << QStringList {"karima", "Karim"};
        // A match anywhere in the name is enough.
        QTest::newRow("middle of a name") << "min" << QStringList {"Amine"};
        QTest::newRow("Arabic") << "بن" << QStringList {"سمير بن علي"};
        // No match leaves an empty list, though the table stays shown.
        QTest::newRow("nobody") << "zzz" << QStringList {};
    }

    void searchFiltersByName()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        // Inserted in this order, so the newest-first display reverses it; the null name is
        // inserted first.
        for (const QVariant &name :
             {QVariant(), QVariant("Karim"), QVariant("karima"), QVariant("Amine"), QVariant("سمير بن علي")})
            addWorker({{"name", name}});
        openScreen();
        typeText(search(), typed);
        QCOMPARE(shownNames(), names);
        QVERIFY(m_screen->table()->isVisible()); // a search without result shows the header alone
        QVERIFY(!m_screen->findChild<QLabel *>(QStringLiteral("emptyText"))->isVisible());

        // One Backspace per typed character removes the whole search; with it gone, all five
        // workers return.
        for (int i = 0; i < typed.size(); ++i)
            QTest::keyClick(search(), Qt::Key_Backspace);
        QCOMPARE(shownNames().size(), 5);
    }

    void editCellNamesTheWorkerAndOpensItsDialog()
    {
        addWorker({{"name", "Karim"}});
        const qint64 samir = addWorker({{"name", "سمير"}});
        openScreen();
        // What assistive technology reads for the edit cell of each row.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_screen->table());
        QVERIFY(table->tableInterface());
        QCOMPARE(table->tableInterface()->cellAt(0, EmployeesTableModel::Actions)->text(QAccessible::Name),
                 QStringLiteral("تعديل سمير"));
        QCOMPARE(table->tableInterface()->cellAt(1, EmployeesTableModel::Actions)->text(QAccessible::Name),
                 QStringLiteral("تعديل Karim"));

        // Row 0 is the newer worker, so the dialog should show that worker's name and id.
        EditEmployeeDialog *dialog = editRow(0);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("تعديل بيانات الموظف"));
        QCOMPARE(dialog->field(QStringLiteral("name"))->text(), QStringLiteral("سمير"));
        // editedRow carries the worker's id, which the save writes back against.
        QCOMPARE(dialog->editedRow()["id"].toLongLong(), samir);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        waitForDialogToClose();
    }

    // "تسبيق على الراتب" opens the advances of the table's current worker; with none, it says so.
    void advancesOfTheCurrentWorker()
    {
        addWorker({{"name", "Karim"}});
        const qint64 samir = addWorker({{"name", "سمير"}});
        openScreen();
        // With no current row, a warning appears on the screen and no advances dialog is made.
        QTest::mouseClick(m_screen->advancesButton(), Qt::LeftButton);
        QVERIFY(TransientMessage::current(m_screen.get()));
        QCOMPARE(TransientMessage::current(m_screen.get())->text(), QStringLiteral("⚠️ اختر عاملًا في الجدول"));
        QVERIFY(!m_screen->findChild<AdvancesDialog *>());

        // Row 0 is the newer worker, so the advance is expected under that id.
        m_screen->table()->setCurrentIndex(shown()->index(0, 0));
        QTest::mouseClick(m_screen->advancesButton(), Qt::LeftButton);
        // The advances dialog is a child of the screen, so findChild reaches it.
        AdvancesDialog *dialog = m_screen->findChild<AdvancesDialog *>();
        QVERIFY(dialog);
        // The dialog's accessible description is the worker's name.
        QCOMPARE(dialog->accessibleDescription(), QStringLiteral("سمير"));
        // setText instead of typing is enough for this check.
        dialog->amountField()->setText(QStringLiteral("5000"));
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        // QTRY waits because the advance is written after the click returns.
        QTRY_COMPARE(m_db.query(QStringLiteral("SELECT employee_id FROM salary_advances")).size(), 1);
        QCOMPARE(m_db.query(QStringLiteral("SELECT employee_id FROM salary_advances")).first().value("employee_id").toLongLong(),
                 samir);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    }

    void editOpensFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void editOpensFromTheKeyboard()
    {
        QFETCH(int, key);
        addWorker({{"name", "Karim"}});
        addWorker({{"name", "Amine"}});
        openScreen();
        search()->setFocus();
        // Tab from the search field lands on the table.
        QTest::keyClick(search(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_screen->table());
        // Down moves to row 1, the older worker, which the opened dialog must show.
        QTest::keyClick(m_screen->table(), Qt::Key_Down);
        QCOMPARE(m_screen->table()->currentIndex().row(), 1);
        QTest::keyClick(m_screen->table(), Qt::Key(key));
        QCOMPARE(openDialog()->field(QStringLiteral("name"))->text(), QStringLiteral("Karim"));
        // openDialog finds the same dialog again, and Escape closes it.
        QTest::keyClick(openDialog(), Qt::Key_Escape);
        waitForDialogToClose();
    }

    void dialogShowsTheWorkerAndSavesTwelveEntries()
    {
        const qint64 atlas = addCompany("Sarl Atlas");
        const qint64 id = addWorker({{"name", "Karim"},
                                     {"matricule", "M-01"},
                                     {"entreprise_id", atlas},
                                     {"position", "Comptable"},
                                     {"salary", "45000"},
                                     {"birth_date", "1990-04-09"},
                                     {"nss", "123456789012"},
                                     {"ccp_account", "0012345 67"},
                                     {"payment_method", "CCP"},
                                     {"status", "Actif"}});
        openScreen();
        EditEmployeeDialog *dialog = editRow(0);
        // Eight of the dialog's fields, each paired with its expected label.
        const QList<std::pair<QString, QString>> fields {
            {"name", "الاسم"},
            {"position", "المنصب"},
            {"salary", "الراتب"},
            {"birth_date", "تاريخ الميلاد"},
            {"nss", "رقم الضمان الاجتماعي (NSS)"},
            {"hire_date", "تاريخ التوظيف"},
            {"prior_years", "سنوات الخبرة السابقة"},
            {"payment_method", "طريقة الدفع"},
        };
        // hire_date is empty because none was stored; prior_years shows 0 for a null column.
        const QStringList values {"Karim", "Comptable", "45000", "1990-04-09", "123456789012", "", "0", "CCP"};
        for (int i = 0; i < fields.size(); ++i) {
            QCOMPARE(dialog->field(fields[i].first)->label(), fields[i].second);
            QCOMPARE(dialog->field(fields[i].first)->text(), values[i]);
        }
        // The stored account is split at its space into the CCP number and its two-digit key.
        QCOMPARE(dialog->accountFields()->ccpNumberField()->text(), QStringLiteral("0012345"));
        QCOMPARE(dialog->accountFields()->ccpKeyField()->text(), QStringLiteral("67"));
        // A valid stored account shows no flag.
        QVERIFY(!dialog->accountFields()->flag()->isVisible());
        QCOMPARE(dialog->specialRegimeBox()->text(), QStringLiteral("معاق أو متقاعد (تلطيف IRG حتى 42500 دج)"));
        QVERIFY(!dialog->specialRegimeBox()->isChecked());
        // The salary field carries a numbers-only hint for input methods.
        QVERIFY(dialog->field(QStringLiteral("salary"))->lineEdit()->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
        // The status choice offers three entries.
        QCOMPARE(dialog->statusChoice()->count(), 3);
        QCOMPARE(dialog->statusChoice()->currentText(), QStringLiteral("Actif"));
        QCOMPARE(dialog->saveButton()->text(), QStringLiteral("حفظ"));
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("إلغاء"));
        QVERIFY(dialog->cancelButton()->isFlat());
        QCOMPARE(unnamedControls(dialog), QStringList());

        QLineEdit *name = dialog->field(QStringLiteral("name"))->lineEdit();
        name->clear();
        // The spaces around the typed name are kept in the stored row.
        typeText(name, QStringLiteral(" كريم "));
        QLineEdit *salary = dialog->field(QStringLiteral("salary"))->lineEdit();
        salary->clear();
        typeText(salary, QStringLiteral("abc")); // not filtered
        dialog->field(QStringLiteral("position"))->lineEdit()->clear();
        QLineEdit *nss = dialog->field(QStringLiteral("nss"))->lineEdit();
        nss->clear();
        // The spaces around the NSS are trimmed when it is stored.
        typeText(nss, QStringLiteral("  987654321098 "));
        // The fake picker returns this date when the calendar button opens it.
        m_fakes.datePicker->answer = QDate(2018, 3, 1);
        QTest::mouseClick(static_cast<DateField *>(dialog->field(QStringLiteral("hire_date")))->calendarButton(), Qt::LeftButton);
        QTRY_COMPARE(dialog->field(QStringLiteral("hire_date"))->text(), QStringLiteral("2018-03-01"));
        // Checks the special-regime box, which is stored as "special".
        QTest::mouseClick(dialog->specialRegimeBox(), Qt::LeftButton);
        QVERIFY(chooseEntry(dialog->statusChoice(), QStringLiteral("Inactif")));
        // Besides the id, eleven edited columns; matricule and entreprise_id are not among them,
        // so those stored values stay as they were.
        QCOMPARE(dialog->editedRow().keys(),
                 QStringList({"id", "name", "position", "salary", "birth_date", "nss", "hire_date", "ccp_account",
                              "payment_method", "status", "irg_regime", "prior_years"}));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForDialogToClose();

        const RowMap row = worker(id);
        QCOMPARE(row["name"].toString(), QStringLiteral(" كريم "));
        QCOMPARE(row["position"].toString(), QString());
        // An emptied position is stored as an empty text, not as NULL.
        QVERIFY(!row["position"].isNull());
        QCOMPARE(row["salary"].toString(), QStringLiteral("abc"));
        QCOMPARE(row["birth_date"].toString(), QStringLiteral("1990-04-09"));
        QCOMPARE(row["status"].toString(), QStringLiteral("Inactif"));
        QCOMPARE(row["nss"].toString(), QStringLiteral("987654321098")); // trimmed
        QCOMPARE(row["hire_date"].toString(), QStringLiteral("2018-03-01"));
        QCOMPARE(row["irg_regime"].toString(), QStringLiteral("special"));
        QCOMPARE(row["ccp_account"].toString(), QStringLiteral("0012345 67"));
        QCOMPARE(row["matricule"].toString(), QStringLiteral("M-01")); // not part of the edit
        QCOMPARE(row["entreprise_id"].toLongLong(), atlas);
        QCOMPARE(cell(0, EmployeesTableModel::Name), QStringLiteral(" كريم ")); // reloaded
        QCOMPARE(cell(0, EmployeesTableModel::Status), QStringLiteral("Inactif"));
        QCOMPARE(cell(0, EmployeesTableModel::Regime), QStringLiteral("معاق أو متقاعد"));

        // Unchecked, emptied: nothing recorded again.
        dialog = editRow(0);
        // The saved regime and hire date come back when the dialog is opened again.
        QVERIFY(dialog->specialRegimeBox()->isChecked());
        QCOMPARE(dialog->field(QStringLiteral("hire_date"))->text(), QStringLiteral("2018-03-01"));
        QTest::mouseClick(dialog->specialRegimeBox(), Qt::LeftButton);
        // Spaces only: after trimming nothing is left, so the NSS is stored as NULL.
        dialog->field(QStringLiteral("nss"))->lineEdit()->setText(QStringLiteral("   "));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForDialogToClose();
        // Unchecking the box writes NULL for irg_regime; the hire date stays as saved.
        QVERIFY(worker(id)["irg_regime"].isNull());
        QVERIFY(worker(id)["nss"].isNull());
        QCOMPARE(worker(id)["hire_date"].toString(), QStringLiteral("2018-03-01"));
    }

    // The stored elements show once they arrive; until then the table is disabled and a save would
    // leave them as they are.
    void elementsWaitForTheStore()
    {
        const qint64 id = addWorker({{"name", "Karim"}});
        addElement(id, 0, "Panier", "1200", false);
        // Built directly from employee_id and employee_name keys, without the screen.
        EditEmployeeDialog dialog({{"employee_id", id}, {"employee_name", "Karim"}});
        QVERIFY(!dialog.elementsEditor()->isEnabled());
        // editedElements is nullopt until the stored elements have loaded.
        QCOMPARE(dialog.editedElements(), std::nullopt);
        QTRY_VERIFY(dialog.elementsEditor()->isEnabled());
        // Name, base and taux, then the inside-CNAS flag, here false.
        const QList<StandingElement> expected {{{"Panier", "1200", ""}, false}};
        QCOMPARE(dialog.editedElements(), std::optional(expected));
    }

    // One element removed, one added by keyboard, the prior years changed: written together; the
    // archived payslips keep their own elements.
    void dialogEditsTheStandingElementsAndPriorYears()
    {
        const qint64 id = addWorker({{"name", "Karim"}, {"prior_years", 7}});
        addElement(id, 0, "Transport", "2000", true);
        addElement(id, 1, "Panier", "1200", false);
        // The archive keeps its own JSON copy of the elements, which must come back unchanged
        // after the save.
        const QString archived = QStringLiteral(R"([{"name":"Transport","base":"2000","taux":""}])");
        const qint64 archive = m_db.insert("salary_archives", {{"employee_id", id}, {"month", "2026-01"}, {"elements", archived}});
        openScreen();
        EditEmployeeDialog *dialog = editWithElements();
        QCOMPARE(dialog->field(QStringLiteral("prior_years"))->text(), QStringLiteral("7"));
        StandingElementsEditor *editor = dialog->elementsEditor();
        const QAbstractItemModel *shownElements = editor->view()->model();
        QCOMPARE(shownElements->rowCount(), 2);
        QCOMPARE(shownElements->index(0, StandingElementsModel::Name).data().toString(), QStringLiteral("Transport"));
        // Row 1, stored with inside_cnas 0, shows the not-subject label in the Cnas column.
        QCOMPARE(shownElements->index(1, StandingElementsModel::Cnas).data().toString(),
                 QStringLiteral("غير خاضع للضمان الاجتماعي"));

        editor->view()->setFocus();
        editor->view()->setCurrentIndex(shownElements->index(0, StandingElementsModel::Name));
        // Delete removes the current row; Insert adds a new element and opens its name editor,
        // which takes the focus.
        QTest::keyClick(editor->view(), Qt::Key_Delete);
        QTest::keyClick(editor->view(), Qt::Key_Insert);
        typeText(QApplication::focusWidget(), QStringLiteral("Prime de rendement"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // After Return, the editor closes and focus returns to the view.
        QTRY_COMPARE(QApplication::focusWidget(), editor->view());
        // Left moves the current cell from the name to the base column, where F2 opens an editor.
        QTest::keyClick(editor->view(), Qt::Key_Left);
        QTest::keyClick(editor->view(), Qt::Key_F2);
        typeText(QApplication::focusWidget(), QStringLiteral("1500"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), editor->view());
        QLineEdit *prior = dialog->field(QStringLiteral("prior_years"))->lineEdit();
        prior->clear();
        // Arabic-Indic digits, expected to be stored as the integer 12.
        typeText(prior, QStringLiteral("١٢"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForDialogToClose();

        QCOMPARE(worker(id)["prior_years"], QVariant(12));
        // The deleted element is gone and the remaining one keeps its data. The new one is stored
        // with base 1500 and inside_cnas 1.
        QCOMPARE(storedElements(id), QStringList({"Panier 1200  0", "Prime de rendement 1500  1"}));
        QCOMPARE(m_db.query(QStringLiteral("SELECT elements FROM salary_archives WHERE id = ?"), {archive})
                     .value(0)["elements"]
                     .toString(),
                 archived);
    }

    // A refused entry leaves the dialog open with its message and writes nothing.
    void dialogRefusesUnreadableEntries_data()
    {
        QTest::addColumn<QString>("priorYears");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("refusal");
        // Only whole years from 0 to 60 are accepted, so letters, negatives, 61 and fractions all
        // share this refusal.
        const QString priorRefused = QStringLiteral("⚠️ سنوات الخبرة السابقة: عدد سنوات كاملة من 0 إلى 60");
        QTest::newRow("letters") << "abc" << "1200" << priorRefused;
        QTest::newRow("negative") << "-1" << "1200" << priorRefused;
        QTest::newRow("above 60") << "61" << "1200" << priorRefused;
        QTest::newRow("not whole") << "2.5" << "1200" << priorRefused;
        // A base with a thousands dot and a decimal comma is refused with the elements editor's
        // own message, and leaves the prior-years field without error.
        QTest::newRow("unreadable base") << "2" << "1.200,00" << StandingElementsEditor::incompleteMessage;
    }

    void dialogRefusesUnreadableEntries()
    {
        QFETCH(QString, priorYears);
        QFETCH(QString, base);
        QFETCH(QString, refusal);
        const qint64 id = addWorker({{"name", "Karim"}, {"prior_years", 4}});
        addElement(id, 0, "Panier", "1200", false);
        openScreen();
        EditEmployeeDialog *dialog = editWithElements();
        // Appended to the name, so the check below can show that nothing was written.
        typeText(dialog->field(QStringLiteral("name"))->lineEdit(), QStringLiteral(" Benali"));
        dialog->field(QStringLiteral("prior_years"))->setText(priorYears);
        StandingElementsModel *elements = dialog->elementsEditor()->model();
        // The base is set on the model directly, without an editor.
        elements->setData(elements->index(0, StandingElementsModel::Base), base);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(TransientMessage::current(dialog));
        QCOMPARE(TransientMessage::current(dialog)->text(), refusal);
        QCOMPARE(dialog->field(QStringLiteral("prior_years"))->error(),
                 refusal == StandingElementsEditor::incompleteMessage ? QString() : refusal);
        // A short wait gives any close that the refusal might trigger time to happen before the
        // dialog is checked.
        QTest::qWait(20);
        QVERIFY(dialog->isVisible());
        QCOMPARE(worker(id)["name"].toString(), QStringLiteral("Karim"));
        QCOMPARE(worker(id)["prior_years"], QVariant(4));
        QCOMPARE(storedElements(id), QStringList({"Panier 1200  0"}));
    }

    void nullValuesAreSavedBackAsEmptyTexts()
    {
        const qint64 id = addWorker({{"name", "Karim"}, {"status", QVariant()}});
        openScreen();
        EditEmployeeDialog *dialog = editRow(0);
        QCOMPARE(dialog->field(QStringLiteral("position"))->text(), QString());
        // A null status is offered as Actif.
        QCOMPARE(dialog->statusChoice()->currentText(), QStringLiteral("Actif"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForDialogToClose();
        const RowMap row = worker(id);
        // These five null columns are saved back as empty texts.
        for (const char *column : {"position", "salary", "birth_date", "ccp_account", "payment_method"}) {
            QVERIFY2(!row[QLatin1String(column)].isNull(), column);
            QCOMPARE(row[QLatin1String(column)].toString(), QString());
        }
        QCOMPARE(row["status"].toString(), QStringLiteral("Actif"));
        for (const char *column : {"nss", "hire_date", "irg_regime"}) // nothing recorded stays NULL
            QVERIFY2(row[QLatin1String(column)].isNull(), column);
    }

    void statusNotOfferedIsKeptUnlessChanged()
    {
        const qint64 id = addWorker({{"name", "Karim"}, {"status", "Résilié"}});
        openScreen();
        EditEmployeeDialog *dialog = editRow(0);
        // A stored status that is not among the choices leaves no entry selected, yet status()
        // still returns it.
        QCOMPARE(dialog->statusChoice()->currentIndex(), -1);
        QCOMPARE(dialog->status(), QStringLiteral("Résilié"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForDialogToClose();
        // Saving without touching the choice keeps the stored status.
        QCOMPARE(worker(id)["status"].toString(), QStringLiteral("Résilié"));

        dialog = editRow(0);
        QVERIFY(chooseEntry(dialog->statusChoice(), QStringLiteral("Suspendu")));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForDialogToClose();
        QCOMPARE(worker(id)["status"].toString(), QStringLiteral("Suspendu"));
    }

    void birthDatePickerStartsOnTheFieldsDate_data()
    {
        const QDate today = QDate::currentDate();
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("initial");
        QTest::newRow("a date") << QVariant("1990-04-09") << QDate(1990, 4, 9);
        QTest::newRow("null") << QVariant() << today;
        QTest::newRow("empty") << QVariant("") << today;
        // A text that is not an ISO date starts the picker on today.
        QTest::newRow("not a date") << QVariant("09/04/1990") << today;
        // Dates before the first allowed date start the picker on that first date.
        QTest::newRow("before 1950") << QVariant("1920-06-01") << QDate(1950, 1, 1);
        // A future date starts the picker on today, the last allowed date.
        QTest::newRow("in the future") << QVariant(today.addYears(2).toString(Qt::ISODate)) << today;
    }

    void birthDatePickerStartsOnTheFieldsDate()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, initial);
        const qint64 id = addWorker({{"name", "Karim"}, {"birth_date", stored}});
        openScreen();
        EditEmployeeDialog *dialog = editRow(0);
        auto *birth = static_cast<DateField *>(dialog->field(QStringLiteral("birth_date")));
        // With no answer, the fake picker acts as a cancel.
        m_fakes.datePicker->answer = std::nullopt;
        QTest::mouseClick(birth->calendarButton(), Qt::LeftButton);
        // QTRY waits until the fake has recorded the picker's one request.
        QTRY_COMPARE(m_fakes.datePicker->requests.size(), 1);
        const FakeDatePicker::Request asked = m_fakes.datePicker->requests.first();
        QCOMPARE(asked.initial, initial);
        QCOMPARE(asked.first, QDate(1950, 1, 1));
        QCOMPARE(asked.last, QDate::currentDate()); // today can be chosen
        QTest::qWait(20);
        QCOMPARE(birth->text(), stored.toString()); // cancelled

        m_fakes.datePicker->answer = QDate::currentDate();
        // pick() opens the picker without the button; the fake now answers today.
        birth->pick();
        QTRY_COMPARE(birth->text(), QDate::currentDate().toString(Qt::ISODate));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForDialogToClose();
        QCOMPARE(worker(id)["birth_date"].toString(), QDate::currentDate().toString(Qt::ISODate));
    }

    // An account that does not pass for the worker's method is shown as stored, flagged in the cell's
    // text, its tooltip and its accessible description; a good one, or any for cash, is not.
    void directoryFlagsInvalidAccounts_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("account");
        QTest::addColumn<QString>("shown");
        const QString flag = QStringLiteral("⚠️ رقم حساب غير صالح");
        // A valid CCP is digits, a space and a two-digit key; a valid RIB is 20 digits without
        // blanks.
        QTest::newRow("good CCP") << "CCP" << QVariant("0012345678 90") << "0012345678 90";
        QTest::newRow("good RIB") << "Bancaire" << QVariant("00200123001234567890") << "00200123001234567890";
        // The flag follows the stored text after two spaces.
        QTest::newRow("CCP without key") << "CCP" << QVariant("0012345") << "0012345  " + flag;
        QTest::newRow("RIB of 19 digits") << "Bancaire" << QVariant("0020012300123456789") << "0020012300123456789  " + flag;
        QTest::newRow("RIB with blanks") << "Bancaire" << QVariant("002 00123 0012345678 90") << "002 00123 0012345678 90  " + flag;
        // A CCP worker with no account shows the flag alone.
        QTest::newRow("CCP missing") << "CCP" << QVariant() << flag;
        // Cash needs no account, so any text is shown unflagged.
        QTest::newRow("cash, anything") << "Espèces" << QVariant("abc") << "abc";
    }

    void directoryFlagsInvalidAccounts()
    {
        QFETCH(QString, method);
        QFETCH(QVariant, account);
        QFETCH(QString, shown);
        addWorker({{"name", "Karim"}, {"payment_method", method}, {"ccp_account", account}});
        openScreen();
        // this-> is needed because the fetched string named shown hides the member function.
        const QModelIndex cellIndex = this->shown()->index(0, EmployeesTableModel::Account);
        QCOMPARE(cellIndex.data().toString(), shown);
        const bool flagged = shown.contains(QStringLiteral("⚠️"));
        const QString flag = flagged ? QStringLiteral("⚠️ رقم حساب غير صالح") : QString();
        QCOMPARE(cellIndex.data(Qt::ToolTipRole).toString(), flag);
        QCOMPARE(cellIndex.data(Qt::AccessibleDescriptionRole).toString(), flag);
        // Flagged cells are red; unflagged ones have another colour.
        QCOMPARE(cellIndex.data(Qt::ForegroundRole).value<QColor>() == red, flagged);
    }

    // A stored account that does not pass shows as stored with its flag; cancelling leaves it as it
    // was, a save is refused until it is corrected, and the corrected one is stored.
    void invalidStoredAccountIsKeptUntilCorrected_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("refusal");
        // Eleven digits exceed the CCP number's limit of ten.
        QTest::newRow("CCP of 11 digits") << "CCP" << "00123456789 12" << "رقم حساب CCP: من 1 إلى 10 أرقام";
        QTest::newRow("CCP without key") << "CCP" << "0012345" << "مفتاح CCP: رقمان";
        // The RIB groups are 3+5+10+2, so 20 digits; this one has 13.
        QTest::newRow("short RIB") << "Bancaire" << "0020012300123" << "رقم RIB: 20 رقمًا (البنك 3، الوكالة 5، الحساب 10، المفتاح 2)";
    }

    void invalidStoredAccountIsKeptUntilCorrected()
    {
        QFETCH(QString, method);
        QFETCH(QString, account);
        QFETCH(QString, refusal);
        const bool ccp = method == QLatin1String("CCP");
        const qint64 id = addWorker({{"name", "Karim"}, {"payment_method", method}, {"ccp_account", account}});
        openScreen();
        EditEmployeeDialog *dialog = editRow(0);
        AccountFields *fields = dialog->accountFields();
        // A CCP account shows in the number field and a RIB in the RIB field; an invalid stored
        // one is kept whole there, not split.
        OutlinedField *shownField = ccp ? fields->ccpNumberField() : fields->ribField();
        QCOMPARE(shownField->text(), account); // whole, as stored
        QVERIFY(fields->flag()->isVisible());
        QCOMPARE(fields->flag()->text(), QStringLiteral("⚠️ رقم حساب غير صالح"));
        QCOMPARE(shownField->lineEdit()->accessibleDescription(), QStringLiteral("⚠️ رقم حساب غير صالح"));
        QCOMPARE(unnamedControls(dialog), QStringList());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        waitForDialogToClose();
        // Settled so a write from the cancelled dialog, if any, would be seen.
        m_db.settle();
        QCOMPARE(worker(id)["ccp_account"].toString(), account);

        dialog = editRow(0);
        typeText(dialog->field(QStringLiteral("position"))->lineEdit(), QStringLiteral("Chef"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(TransientMessage::current(dialog));
        // The refusal names the first rule the stored account breaks, after a prefix asking for it
        // to be corrected.
        QCOMPARE(TransientMessage::current(dialog)->text(),
                 QStringLiteral("⚠️ رقم الحساب المسجل غير صالح، صحّحه قبل الحفظ: ") + refusal);
        // A key refusal is set on the key field and any other CCP refusal on the number field; for
        // a RIB it goes on the RIB field.
        OutlinedField *faulty = ccp && refusal.startsWith(QStringLiteral("مفتاح")) ? dialog->accountFields()->ccpKeyField()
                                                                                 : dialog->accountFields()->ccpNumberField();
        QCOMPARE((ccp ? faulty : dialog->accountFields()->ribField())->error(), refusal);
        m_db.settle();
        QCOMPARE(worker(id)["ccp_account"].toString(), account);
        // The refused save wrote nothing, not even the typed position.
        QVERIFY(worker(id)["position"].isNull());

        if (ccp) {
            dialog->accountFields()->ccpNumberField()->lineEdit()->clear();
            // Arabic-Indic digits for the number and a typed key; the account is expected stored
            // as "0012345 67".
            typeText(dialog->accountFields()->ccpNumberField()->lineEdit(), QStringLiteral("٠٠١٢٣٤٥"));
            typeText(dialog->accountFields()->ccpKeyField()->lineEdit(), QStringLiteral("67"));
        } else {
            dialog->accountFields()->ribField()->lineEdit()->clear();
            // The RIB typed with dashes is expected stored as its 20 bare digits.
            typeText(dialog->accountFields()->ribField()->lineEdit(), QStringLiteral("002-00123-0012345678-90"));
        }
        // The flag hides as soon as the fields hold a valid account.
        QVERIFY(!dialog->accountFields()->flag()->isVisible());
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForDialogToClose();
        QCOMPARE(worker(id)["ccp_account"].toString(),
                 ccp ? QStringLiteral("0012345 67") : QStringLiteral("00200123001234567890"));
        QCOMPARE(worker(id)["position"].toString(), QStringLiteral("Chef"));
        QCOMPARE(cell(0, EmployeesTableModel::Account), worker(id)["ccp_account"].toString()); // no longer flagged
    }

    // The fields follow the method typed: a RIB stored is shown in its groups and saved back as it was;
    // a method without an account keeps what was stored.
    void accountFieldsFollowTheMethod()
    {
        const qint64 id = addWorker({{"name", "Karim"}, {"payment_method", "Bancaire"}, {"ccp_account", "00200123001234567890"}});
        openScreen();
        EditEmployeeDialog *dialog = editRow(0);
        AccountFields *fields = dialog->accountFields();
        QVERIFY(fields->ribField()->isVisible());
        QVERIFY(!fields->ccpNumberField()->isVisible());
        // A stored 20-digit RIB is shown in groups of 3, 5, 10 and 2, separated by spaces.
        QCOMPARE(fields->ribField()->text(), QStringLiteral("002 00123 0012345678 90"));
        QVERIFY(!fields->flag()->isVisible());
        QLineEdit *method = dialog->field(QStringLiteral("payment_method"))->lineEdit();
        method->clear();
        // Typing a method switches the shown account fields at once.
        typeText(method, QStringLiteral("CCP"));
        QVERIFY(fields->ccpNumberField()->isVisible());
        QVERIFY(fields->ccpKeyField()->isVisible());
        QVERIFY(!fields->ribField()->isVisible());
        method->clear();
        typeText(method, QStringLiteral("Espèces"));
        // For cash, the whole account group is hidden.
        QVERIFY(!fields->isVisible());
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForDialogToClose();
        QCOMPARE(worker(id)["payment_method"].toString(), QStringLiteral("Espèces"));
        // The stored RIB is kept even though the method no longer uses an account.
        QCOMPARE(worker(id)["ccp_account"].toString(), QStringLiteral("00200123001234567890"));
    }

    void cancelWritesNothing()
    {
        const qint64 id = addWorker({{"name", "Karim"}});
        openScreen();
        EditEmployeeDialog *dialog = editRow(0);
        // Appended to the name, then thrown away by the cancel.
        typeText(dialog->field(QStringLiteral("name"))->lineEdit(), QStringLiteral(" Benali"));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        waitForDialogToClose();
        QCOMPARE(worker(id)["name"].toString(), QStringLiteral("Karim"));
        QCOMPARE(cell(0, EmployeesTableModel::Name), QStringLiteral("Karim"));
    }

    void afterASaveEveryWorkerShowsWithTheSearchKept()
    {
        addWorker({{"name", "Karim"}});
        addWorker({{"name", "Amine"}});
        openScreen();
        typeText(search(), QStringLiteral("ami"));
        QCOMPARE(shownNames(), QStringList({"Amine"}));
        addWorker({{"name", "Nadia"}}); // added elsewhere: seen at the reload

        // Row 0 is the only worker matching the search.
        EditEmployeeDialog *dialog = editRow(0);
        typeText(dialog->field(QStringLiteral("position"))->lineEdit(), QStringLiteral("Chef"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForDialogToClose();
        QCOMPARE(search()->text(), QStringLiteral("ami"));
        // After the save, every worker shows again, newest first, even though the search text is
        // kept.
        QCOMPARE(shownNames(), QStringList({"Nadia", "Amine", "Karim"}));
        QCOMPARE(cell(1, EmployeesTableModel::Position), QStringLiteral("Chef"));

        // Typing one more letter makes the search text narrow the list again, to the one worker
        // whose name contains it.
        typeText(search(), QStringLiteral("n")); // the next change filters again
        QCOMPARE(shownNames(), QStringList({"Amine"}));
    }

    void failedSaveLeavesTheDialogOpen()
    {
        addWorker({{"name", "Karim"}});
        openScreen();
        EditEmployeeDialog *dialog = editRow(0);
        typeText(dialog->field(QStringLiteral("position"))->lineEdit(), QStringLiteral("Chauffeur"));
        // Renaming the table makes the save fail with a database error.
        m_db.query(QStringLiteral("ALTER TABLE employees RENAME TO employees_away"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(TransientMessage::current(dialog)); // on the dialog the user is looking at
        // Renamed back at once, so the later reads and the next test see the table again.
        m_db.query(QStringLiteral("ALTER TABLE employees_away RENAME TO employees"));
        // The message ends with the database's own error text after a colon.
        QCOMPARE(TransientMessage::current(dialog)->text(),
                 QStringLiteral("❌ تعذّر حفظ بيانات الموظف: no such table: employees"));
        QVERIFY(m_screen->findChild<EditEmployeeDialog *>());
        QVERIFY(dialog->isVisible());
        // The typed position is still in the field, ready for another try.
        QCOMPARE(dialog->field(QStringLiteral("position"))->text(), QStringLiteral("Chauffeur"));
        // The table was not reloaded with the unsaved change.
        QCOMPARE(shownNames(), QStringList({"Karim"}));
    }
};

// Creates the QApplication and runs each private slot, with init and cleanup around every test.
QTEST_MAIN(AllEmployeesScreenTest)
#include "all_employees_screen_test.moc"
