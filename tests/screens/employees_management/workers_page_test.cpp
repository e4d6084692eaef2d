/*
 * Drives a WorkersPage against a test database and fake services, and fills the worker form as a
 * user would: typing, choosing list entries, working the standing elements table by keyboard and
 * answering the date picker through its fake. It then checks the rows written to employees and
 * employee_elements, the transient message shown, and which fields the form keeps or empties.
 * init() clears the database and the fakes' recorded requests before each test, and cleanup()
 * destroys the page after it. A test inserts its companies and branches first, then calls
 * openPage(), which shows the page and waits until the company list holds the expected count.
 * waitForMessage() hides each message it has seen, so that a later message with the same text is
 * noticed when it arrives.
 */
#include "components/date_field.h"
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/transient_message.h"
#include "screens/employees_management/account_fields.h"
#include "screens/employees_management/standing_elements_editor.h"
#include "screens/employees_management/workers_page.h"
#include "support/accessibility.h"
#include "support/choose_entry.h"
#include "support/fake_services.h"
#include "support/shown_screen.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Expected message texts, compared exactly, including their leading signs, with what message()
// returns.
const QString incomplete = QStringLiteral("⚠️ الرجاء إدخال كل البيانات المطلوبة");
const QString saved = QStringLiteral("✅ تم حفظ العامل بنجاح");
const QString notPast = QStringLiteral("❌ لا يمكن اختيار تاريخ اليوم أو المستقبل");
const QString priorYearsRefused = QStringLiteral("⚠️ سنوات الخبرة السابقة: عدد سنوات كاملة من 0 إلى 60");

// List entries as they appear in the payment and status lists. Leading blanks and all other
// spacing are part of the item text that itemText is compared with.
const QString ccpEntry = QStringLiteral("Virement CCP");
const QString bankEntry = QStringLiteral("Virement Bancaire");
const QString cashEntry = QStringLiteral("Paiement en espèces");
const QString activeEntry = QStringLiteral(" Actif - قيد العمل");
const QString suspendedEntry = QStringLiteral("Suspendu - متوقف مؤقتًا");
const QString leftEntry = QStringLiteral(" Suspendu -غادر الشركة");

} // namespace

class WorkersPageTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    FakeServices m_fakes {};
    std::unique_ptr<WorkersPage> m_page;

    // insert returns the new row's id. addBranch uses it as the branch's entreprise_id.
    qint64 addCompany(const QString &name) { return m_db.insert("entreprises", {{"name", name}}); }
    qint64 addBranch(qint64 company, const QString &name)
    {
        return m_db.insert("branches", {{"name", name}, {"entreprise_id", company}});
    }

    void openPage(int companies)
    {
        // The company list may fill after the page is shown, so the count is polled rather than
        // read once.
        showScreen(m_page, QSize(700, 900));
        QTRY_COMPARE(m_page->companyChoice()->count(), companies);
    }

    // Chooses a company and waits for its branches to be offered (the list hidden when it has none).
    void chooseCompany(const QString &name, int branches)
    {
        QVERIFY(chooseEntry(m_page->companyChoice(), name));
        QTRY_COMPARE(m_page->branchChoice()->count(), branches);
        // The branch list is visible only when the chosen company has at least one branch.
        QTRY_COMPARE(m_page->branchChoice()->isVisible(), branches > 0);
    }

    void save()
    {
        // The save button is found by its object name, since the page exposes no accessor for it.
        QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("saveWorkerButton")), Qt::LeftButton);
    }

    QString message()
    {
        // current() gives no message when none is shown. That case is reported as an empty string.
        const TransientMessage *shown = TransientMessage::current(m_page.get());
        return shown ? shown->text() : QString();
    }

    void waitForMessage(const QString &text)
    {
        QTRY_COMPARE(message(), text);
        // Hiding the message makes current() report nothing again, so the next save's message is
        // seen as new even when its text is the same.
        TransientMessage::current(m_page.get())->hide(); // so that the next one is seen arriving
    }

    QList<RowMap> workers() { return m_db.query(QStringLiteral("SELECT * FROM employees ORDER BY id")); }
    QList<RowMap> elements()
    {
        // Ordered by worker, then by position, so the rows come back in the order the table showed
        // them.
        return m_db.query(QStringLiteral("SELECT * FROM employee_elements ORDER BY employee_id, position"));
    }

    // Types into the cell of the elements' table as a user does: F2, the text, Enter.
    void typeIntoCell(int column, const QString &text)
    {
        QTableView *view = m_page->elementsEditor()->view();
        // Keeps the current row and moves only to the wanted column.
        view->setCurrentIndex(view->model()->index(view->currentIndex().row(), column));
        QTest::keyClick(view, Qt::Key_F2);
        typeText(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return commits the cell. The helper then waits for focus to come back to the view before
        // the next key.
        QTRY_COMPARE(QApplication::focusWidget(), view);
    }

    // Adds an element from the keyboard: "إضافة عنصر" opens its name; the arrows lead to the base
    // and the rate (the next column lies to the left); F2 opens the CNAS choice, Down takes the
    // second entry.
    void addElementByKeyboard(const QString &name, const QString &base, const QString &taux, bool inside)
    {
        // Space on the add button appends an element and opens its name editor. The layout runs
        // right to left, so Left moves to the next column: Name, then Base, then Taux, then Cnas.
        StandingElementsEditor *editor = m_page->elementsEditor();
        editor->addButton()->setFocus();
        QTest::keyClick(editor->addButton(), Qt::Key_Space);
        QWidget *nameEditor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(nameEditor));
        typeText(nameEditor, name);
        QTest::keyClick(nameEditor, Qt::Key_Return);
        QTableView *view = editor->view();
        QTRY_COMPARE(QApplication::focusWidget(), view);
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(view->currentIndex().column(), int(StandingElementsModel::Base));
        QTest::keyClick(view, Qt::Key_F2);
        typeText(QApplication::focusWidget(), base);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), view);
        // This moves to Taux whether or not a rate is typed. The later Left then always lands on
        // Cnas.
        QTest::keyClick(view, Qt::Key_Left);
        if (!taux.isEmpty()) {
            QTest::keyClick(view, Qt::Key_F2);
            typeText(QApplication::focusWidget(), taux);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), view);
        }
        if (!inside) {
            QTest::keyClick(view, Qt::Key_Left);
            QCOMPARE(view->currentIndex().column(), int(StandingElementsModel::Cnas));
            QTest::keyClick(view, Qt::Key_F2);
            // A new element starts inside the CNAS base, the first entry. Down takes the second
            // entry, which puts it outside.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), view);
        }
    }

    // Company, name, matricule, payment method and status: what a save needs.
    void fillRequired(const QString &company)
    {
        // Chooses the company without waiting for its branches to load, unlike chooseCompany.
        QVERIFY(chooseEntry(m_page->companyChoice(), company));
        typeText(m_page->nameField()->lineEdit(), QStringLiteral("Karim"));
        typeText(m_page->matriculeField()->lineEdit(), QStringLiteral("M-01"));
        QVERIFY(chooseEntry(m_page->paymentChoice(), cashEntry));
        QVERIFY(chooseEntry(m_page->statusChoice(), activeEntry));
    }

private slots:
    void initTestCase()
    {
        m_fakes = FakeServices::installForScreens();
    }

    void init()
    {
        // Each test starts on empty tables, and the date picker's request list is cleared with
        // forgetRequests.
        m_db.clear();
        m_fakes.forgetRequests();
    }

    void cleanup() { m_page.reset(); }

    void showsTheForm()
    {
        // The second company inserted is expected at index 0, since the list shows the newest
        // first.
        addCompany("Sarl Atlas");
        addCompany("Djurdjura");
        openPage(2);
        QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("titleBarTitle"))->text(), QStringLiteral("إدارة العمال"));
        QCOMPARE(m_page->companyChoice()->itemText(0), QStringLiteral("Djurdjura")); // newest first
        QCOMPARE(m_page->companyChoice()->placeholderText(), QStringLiteral("اختر الشركة"));
        QCOMPARE(m_page->branchChoice()->placeholderText(), QStringLiteral("اختر الفرع"));
        QCOMPARE(m_page->paymentChoice()->placeholderText(), QStringLiteral("طريقة الدفع"));
        QCOMPARE(m_page->statusChoice()->placeholderText(), QStringLiteral("حالة العامل"));
        const QStringList payments {ccpEntry, bankEntry, cashEntry};
        const QStringList statuses {activeEntry, suspendedEntry, leftEntry};
        // Three payment methods and three statuses, each list in this fixed order.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(m_page->paymentChoice()->itemText(i), payments[i]);
            QCOMPARE(m_page->statusChoice()->itemText(i), statuses[i]);
        }
        const QList<std::pair<OutlinedField *, QString>> labels {
            {m_page->matriculeField(), "رقم العامل / Matricule"},
            {m_page->nameField(), "اسم العامل"},
            {m_page->positionField(), "المنصب"},
            {m_page->birthDateField(), "تاريخ الميلاد"},
            {m_page->nssField(), "رقم الضمان الاجتماعي (NSS)"},
            {m_page->hireDateField(), "تاريخ التوظيف"},
            {m_page->priorYearsField(), "سنوات الخبرة السابقة"},
            {m_page->salaryField(), "الراتب"},
        };
        // Each labelled field must sit lower than the one before it, starting from the company
        // choice. This proves a single column in the listed order.
        int previousTop = m_page->companyChoice()->mapTo(m_page.get(), QPoint()).y();
        for (const auto &[field, label] : labels) {
            QCOMPARE(field->label(), label);
            QCOMPARE(field->lineEdit()->accessibleName(), label);
            const int top = field->mapTo(m_page.get(), QPoint()).y();
            QVERIFY2(top > previousTop, qPrintable(label)); // one column, in this order
            previousTop = top;
        }
        // The regime's box stands between the hire date and the salary.
        QCOMPARE(m_page->specialRegimeBox()->text(), QStringLiteral("معاق أو متقاعد (تلطيف IRG حتى 42500 دج)"));
        // The special IRG regime box starts unchecked. The two comparisons below place it between
        // hire date and salary.
        QVERIFY(!m_page->specialRegimeBox()->isChecked());
        const int regimeTop = m_page->specialRegimeBox()->mapTo(m_page.get(), QPoint()).y();
        QVERIFY(regimeTop > m_page->hireDateField()->mapTo(m_page.get(), QPoint()).y());
        QVERIFY(regimeTop < m_page->salaryField()->mapTo(m_page.get(), QPoint()).y());
        // The branch list stays hidden until a company with branches is chosen. The account fields
        // stay hidden until a payment method that needs them is chosen.
        QVERIFY(!m_page->branchChoice()->isVisible());
        QVERIFY(!m_page->accountFields()->isVisible());
        QCOMPARE(m_page->findChild<QPushButton *>(QStringLiteral("saveWorkerButton"))->text(),
                 QStringLiteral("حفظ العامل"));
        // Expects no control on the page to be reported by unnamedControls.
        QCOMPARE(unnamedControls(m_page.get()), QStringList());
    }

    // Two elements typed from the keyboard, the second outside the CNAS base and moved above the
    // first: the worker and its elements are written together, in the order shown.
    void savesTheWorkerWithItsStandingElements()
    {
        // The first element gives 30000 at 10%, so 3000.00. The second gives 1200 in Arabic-Indic
        // digits, outside CNAS, so 1200.00.
        addCompany("Tassili");
        openPage(1);
        typeText(m_page->salaryField()->lineEdit(), QStringLiteral("30000"));
        typeText(m_page->priorYearsField()->lineEdit(), QStringLiteral("3"));
        addElementByKeyboard(QStringLiteral("Prime de rendement"), QStringLiteral("30000"), QStringLiteral("10%"), true);
        addElementByKeyboard(QStringLiteral("Panier"), QStringLiteral("١٢٠٠"), QString(), false);
        StandingElementsModel *shown = m_page->elementsEditor()->model();
        QCOMPARE(shown->index(0, StandingElementsModel::Amount).data().toString(), QStringLiteral("3000.00"));
        QCOMPARE(shown->index(1, StandingElementsModel::Amount).data().toString(), QStringLiteral("1200.00"));
        // The current row is still row 1, holding the second element, so Ctrl+Up moves it above
        // the first.
        QTest::keyClick(m_page->elementsEditor()->view(), Qt::Key_Up, Qt::ControlModifier);
        // After the keyboard work: the lists' pop-ups take the window's activation away for a moment.
        fillRequired(QStringLiteral("Tassili"));
        // The save writes the worker and both of its elements.
        save();
        waitForMessage(saved);

        const QList<RowMap> rows = workers();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["prior_years"].toInt(), 3);
        const QList<RowMap> stored = elements();
        QCOMPARE(stored.size(), 2);
        // Expected name, base, taux and inside_cnas for each stored element, in table order. The
        // base is stored as typed, Arabic-Indic digits included, and inside_cnas is stored as 0 or
        // 1.
        const QList<QStringList> expected {{"Panier", "١٢٠٠", "", "0"}, {"Prime de rendement", "30000", "10%", "1"}};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(stored[i]["employee_id"], rows[0]["id"]);
            QCOMPARE(QStringList({stored[i]["name"].toString(), stored[i]["base"].toString(),
                                  stored[i]["taux"].toString(), stored[i]["inside_cnas"].toString()}),
                     expected[i]);
        }
        // A successful save empties the elements table and the prior-years field along with the
        // rest of the form.
        QCOMPARE(m_page->elementsEditor()->model()->rowCount(), 0); // emptied with the form
        QCOMPARE(m_page->priorYearsField()->text(), QString());
    }

    // Prior years: empty counts as 0. Arabic-Indic and Eastern Arabic-Indic digits are read,
    // blanks around the number are allowed, and 60 is the largest value accepted.
    void priorYearsAreWholeYears_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("nothing") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("Arabic-Indic digits") << "١٢" << 12;
        QTest::newRow("Eastern Arabic-Indic digits") << "۳" << 3;
        QTest::newRow("the most, in blanks") << " 60 " << 60;
    }

    void priorYearsAreWholeYears()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        addCompany("Tassili");
        openPage(1);
        fillRequired(QStringLiteral("Tassili"));
        typeText(m_page->priorYearsField()->lineEdit(), typed);
        save();
        waitForMessage(saved);
        // value(0) gives an empty row when nothing was saved, so the comparison fails instead of
        // indexing past the end.
        QCOMPARE(workers().value(0)["prior_years"], QVariant(stored));
    }

    // Nothing is written, and nothing emptied, while the prior years or an element cannot be read.
    void unreadableEntriesAreRefused_data()
    {
        // Each row holds the typed prior years, one element's name, base and rate, and the refusal
        // expected. The refusal is either the prior-years message or the editor's
        // incompleteMessage.
        QTest::addColumn<QString>("priorYears");
        QTest::addColumn<QStringList>("element"); // name, base, rate
        QTest::addColumn<QString>("refusal");
        const QStringList panier {"Panier", "1200", ""};
        const QString elementRefused = StandingElementsEditor::incompleteMessage;
        // Letters, a negative number, more than 60 and a fractional value are all refused. The
        // element in these rows is valid, so only the prior years fail.
        QTest::newRow("letters") << "abc" << panier << priorYearsRefused;
        QTest::newRow("negative") << "-1" << panier << priorYearsRefused;
        QTest::newRow("above 60") << "61" << panier << priorYearsRefused;
        QTest::newRow("not whole") << "2.5" << panier << priorYearsRefused;
        // Here the prior years are valid, and the element fails for a blank thousands separator,
        // an empty base, a comma in the rate or an empty name.
        QTest::newRow("unreadable base") << "2" << QStringList {"Panier", "1 200", ""} << elementRefused;
        QTest::newRow("no base") << "2" << QStringList {"Panier", "", ""} << elementRefused;
        QTest::newRow("unreadable rate") << "2" << QStringList {"Panier", "1200", "9,5%"} << elementRefused;
        QTest::newRow("no name") << "2" << QStringList {"", "1200", ""} << elementRefused;
    }

    void unreadableEntriesAreRefused()
    {
        QFETCH(QString, priorYears);
        QFETCH(QStringList, element);
        QFETCH(QString, refusal);
        addCompany("Tassili");
        openPage(1);
        fillRequired(QStringLiteral("Tassili"));
        typeText(m_page->priorYearsField()->lineEdit(), priorYears);
        // The element is set straight on the editor, so these rows skip the keyboard path.
        m_page->elementsEditor()->setElements({{{element[0], element[1], element[2]}, true}});
        save();
        QCOMPARE(message(), refusal);
        // The note under the prior-years field appears only when the prior years are what was
        // refused.
        QCOMPARE(m_page->priorYearsField()->error(), refusal == priorYearsRefused ? refusal : QString());
        // A short wait gives any write that might be deferred a moment to happen before the tables
        // are checked for emptiness.
        QTest::qWait(20);
        QCOMPARE(workers().size(), 0);
        QCOMPARE(elements().size(), 0);
        // A refused save keeps what was typed: the prior years and the single element row.
        QCOMPARE(m_page->priorYearsField()->text(), priorYears);
        QCOMPARE(m_page->elementsEditor()->model()->rowCount(), 1);

        // Corrected, it saves, and the note under the field goes.
        m_page->priorYearsField()->setText(QStringLiteral("2"));
        // Valid values are set for both, so the next save must succeed.
        m_page->elementsEditor()->setElements({{{QStringLiteral("Panier"), QStringLiteral("1200"), {}}, true}});
        save();
        waitForMessage(saved);
        // The successful save also removes the note under the prior-years field.
        QCOMPARE(m_page->priorYearsField()->error(), QString());
        QCOMPARE(elements().size(), 1);
    }

    // Tab goes from the salary through the table and its buttons to the payment method, and back
    // with Shift+Tab; from an open editor of the table it goes on as well.
    void tabGoesThroughTheElementsWithoutATrap()
    {
        openPage(0);
        m_page->elementsEditor()->setElements({{{QStringLiteral("Panier"), QStringLiteral("1200"), {}}, true}});
        StandingElementsEditor *editor = m_page->elementsEditor();
        // Expected focus chain, from the salary through the table and its four buttons to the
        // payment method.
        const QList<QWidget *> order {m_page->salaryField()->lineEdit(), editor->view(), editor->addButton(),
                                      editor->removeButton(), editor->upButton(), editor->downButton(),
                                      m_page->paymentChoice()};
        order.first()->setFocus();
        // Forwards: each Tab must land on the next widget in the list.
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        // Backwards: start from the second-to-last widget and go down to index 0, with one
        // Shift+Tab for each. The size is cast because the container's size type differs from int.
        for (int i = int(order.size()) - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        // Tab from the salary returns focus to the table. The cell is then edited, reopened with
        // F2, and Tab from that open editor must go on to the add button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        typeIntoCell(StandingElementsModel::Base, QStringLiteral("1300"));
        QTest::keyClick(editor->view(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), editor->addButton());
    }

    void choosingACompanyStartsItsBranchesAfresh()
    {
        // The first and second companies both get a branch named Oran. The first one also gets a
        // second branch, and the third company gets none.
        const qint64 atlas = addCompany("Sarl Atlas");
        const qint64 djurdjura = addCompany("Djurdjura");
        addCompany("Tassili");
        addBranch(atlas, "Oran");
        addBranch(atlas, "Alger");
        addBranch(djurdjura, "Oran");
        openPage(3);

        chooseCompany(QStringLiteral("Sarl Atlas"), 2);
        // Alger was inserted after Oran and is listed first, newest first.
        QCOMPARE(m_page->branchChoice()->itemText(0), QStringLiteral("Alger")); // newest first
        QVERIFY(chooseEntry(m_page->branchChoice(), QStringLiteral("Oran")));
        // selectedId is an optional, and it holds a value once a branch is chosen.
        QVERIFY(m_page->branchChoice()->selectedId());

        // A branch of the same name elsewhere is another branch: the choice starts again.
        chooseCompany(QStringLiteral("Djurdjura"), 1);
        QCOMPARE(m_page->branchChoice()->selectedId(), std::nullopt);
        QVERIFY(chooseEntry(m_page->branchChoice(), QStringLiteral("Oran")));

        // The company already chosen, chosen again: its branches are read anew.
        addBranch(djurdjura, "Annaba");
        // A branch was added to the company already chosen. Choosing it again reloads two branches
        // and resets the selection.
        chooseCompany(QStringLiteral("Djurdjura"), 2);
        QCOMPARE(m_page->branchChoice()->selectedId(), std::nullopt);

        // A company without branches hides the branch list, which chooseCompany checks.
        chooseCompany(QStringLiteral("Tassili"), 0);
    }

    void dropDownsWorkFromTheKeyboard()
    {
        const qint64 atlas = addCompany("Sarl Atlas");
        addBranch(atlas, "Oran");
        openPage(1);
        QWidget *company = m_page->companyChoice();
        company->setFocus();
        // Down on the closed company list moves from no selection to the first entry, and the
        // entry's branches then load.
        QTest::keyClick(company, Qt::Key_Down);
        QCOMPARE(m_page->companyChoice()->currentText(), QStringLiteral("Sarl Atlas"));
        QTRY_VERIFY(m_page->branchChoice()->isVisible());

        // Once the branch list is visible, Tab reaches it before the matricule field.
        QTest::keyClick(company, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_page->branchChoice());
        QTest::keyClick(m_page->branchChoice(), Qt::Key_Down);
        QCOMPARE(m_page->branchChoice()->currentText(), QStringLiteral("Oran"));
        QTest::keyClick(m_page->branchChoice(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_page->matriculeField()->lineEdit());
    }

    void savesTheRequiredDataAlone()
    {
        const qint64 tassili = addCompany("Tassili");
        openPage(1);
        // The company has no branches, so the stored branch_id must be NULL.
        chooseCompany(QStringLiteral("Tassili"), 0);
        fillRequired(QStringLiteral("Tassili"));
        save();
        waitForMessage(saved);

        const QList<RowMap> rows = workers();
        QCOMPARE(rows.size(), 1);
        const RowMap &row = rows[0];
        QCOMPARE(row["entreprise_id"].toLongLong(), tassili);
        QVERIFY(row["branch_id"].isNull());
        // Fields left empty are stored as empty strings, not NULL.
        for (const char *column : {"position", "salary", "birth_date", "ccp_account"}) {
            QVERIFY2(!row[QLatin1String(column)].isNull(), column);
            QCOMPARE(row[QLatin1String(column)].toString(), QString());
        }
        // These three stay NULL when nothing is recorded for them.
        for (const char *column : {"nss", "hire_date", "irg_regime"}) // optional: NULL when not recorded
            QVERIFY2(row[QLatin1String(column)].isNull(), column);
        // The list entries are stored as short codes: the cash entry as "Espèces" and the active
        // entry as "Actif". A new worker is stored as not archived.
        QCOMPARE(row["payment_method"].toString(), QStringLiteral("Espèces"));
        QCOMPARE(row["status"].toString(), QStringLiteral("Actif"));
        QCOMPARE(row["is_archived"].toLongLong(), 0);
    }

    void savesEveryFieldAsTypedAndEmptiesTheForm()
    {
        const qint64 atlas = addCompany("Sarl Atlas");
        const qint64 oran = addBranch(atlas, "Oran");
        addBranch(atlas, "Alger");
        openPage(1);
        chooseCompany(QStringLiteral("Sarl Atlas"), 2);
        QVERIFY(chooseEntry(m_page->branchChoice(), QStringLiteral("Oran")));
        // The text fields get blanks around them, to show they are stored untrimmed. The NSS and
        // the RIB, by contrast, are normalised.
        typeText(m_page->matriculeField()->lineEdit(), QStringLiteral(" M-07 "));
        typeText(m_page->nameField()->lineEdit(), QStringLiteral("  كريم بن علي "));
        typeText(m_page->positionField()->lineEdit(), QStringLiteral("Comptable "));
        typeText(m_page->salaryField()->lineEdit(), QStringLiteral("45 000,50 DA"));
        // The fake picker returns this date when the calendar button is clicked, and the field
        // shows it as year-month-day.
        m_fakes.datePicker->answer = QDate(1990, 4, 9);
        QTest::mouseClick(m_page->birthDateField()->calendarButton(), Qt::LeftButton);
        QTRY_COMPARE(m_page->birthDateField()->text(), QStringLiteral("1990-04-09"));
        typeText(m_page->nssField()->lineEdit(), QStringLiteral(" 123456789012  "));
        m_fakes.datePicker->answer = QDate(2019, 9, 1);
        QTest::mouseClick(m_page->hireDateField()->calendarButton(), Qt::LeftButton);
        QTRY_COMPARE(m_page->hireDateField()->text(), QStringLiteral("2019-09-01"));
        m_page->specialRegimeBox()->setFocus();
        // Space toggles the special-regime box, which is stored as "special".
        QTest::keyClick(m_page->specialRegimeBox(), Qt::Key_Space);
        QVERIFY(chooseEntry(m_page->paymentChoice(), bankEntry));
        // The RIB goes into ccp_account with its blanks and dashes removed, leaving 20 digits.
        typeText(m_page->accountFields()->ribField()->lineEdit(), QStringLiteral(" 002 00123-0012345678 90 "));
        QVERIFY(chooseEntry(m_page->statusChoice(), leftEntry));
        save();
        waitForMessage(saved);

        const RowMap row = workers().value(0);
        const RowMap expected {
            {"matricule", " M-07 "},      {"name", "  كريم بن علي "},    {"position", "Comptable "},
            {"salary", "45 000,50 DA"},   {"entreprise_id", atlas},      {"branch_id", oran},
            {"birth_date", "1990-04-09"}, {"ccp_account", "00200123001234567890"}, {"payment_method", "Bancaire"},
            {"status", "Résilié"},        {"nss", "123456789012"},       {"hire_date", "2019-09-01"},
            {"irg_regime", "special"},
        };
        // Values are compared as strings, so ids match whatever variant type the query returns.
        for (const auto &[column, value] : expected)
            QCOMPARE(row[column].toString(), value.toString());

        // After the save, every text field and the RIB are empty.
        for (OutlinedField *field :
             {m_page->matriculeField(), m_page->nameField(), m_page->positionField(),
              static_cast<OutlinedField *>(m_page->birthDateField()), m_page->nssField(),
              static_cast<OutlinedField *>(m_page->hireDateField()), m_page->salaryField(),
              m_page->accountFields()->ribField()})
            QCOMPARE(field->text(), QString());
        QVERIFY(!m_page->specialRegimeBox()->isChecked());
        // Every list is back to no selection, index -1.
        for (QComboBox *combo :
             {static_cast<QComboBox *>(m_page->companyChoice()), static_cast<QComboBox *>(m_page->branchChoice()),
              m_page->paymentChoice(), m_page->statusChoice()})
            QCOMPARE(combo->currentIndex(), -1);
        // With no payment method chosen, the account fields are hidden again.
        QVERIFY(!m_page->accountFields()->isVisible());
        // The branch list keeps the last company's two branches on offer even though no company is
        // selected.
        QVERIFY(m_page->branchChoice()->isVisible()); // the last company's branches stay on offer
        QCOMPARE(m_page->branchChoice()->count(), 2);
        QCOMPARE(m_page->companyChoice()->count(), 1);
    }

    // Assistive technology reads the message itself, not a word for "message".
    void theSaveIsAnnouncedByItsText()
    {
        addCompany("Tassili");
        openPage(1);
        // Nothing has been filled in, so this save is refused with the incomplete-form message.
        save();
        // The accessible name of the message widget is its own text.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(TransientMessage::current(m_page.get()))->text(QAccessible::Name),
            incomplete);
        fillRequired(QStringLiteral("Tassili"));
        save();
        // The successful save's message is polled for, since it may arrive after the click
        // returns.
        QTRY_COMPARE(message(), saved);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(TransientMessage::current(m_page.get()))->text(QAccessible::Name),
            saved);
    }

    void incompleteFormIsRefused_data()
    {
        // Each row leaves out one required item, or all of them at once.
        QTest::addColumn<QString>("missing");
        QTest::newRow("company") << "company";
        QTest::newRow("name") << "name";
        QTest::newRow("payment method") << "payment";
        QTest::newRow("matricule") << "matricule";
        QTest::newRow("status") << "status";
        QTest::newRow("everything") << "everything";
    }

    void incompleteFormIsRefused()
    {
        QFETCH(QString, missing);
        addCompany("Sarl Atlas");
        openPage(1);
        // given() is true unless this row leaves out that item or everything.
        const auto given = [&](const char *what) { return missing != QLatin1String(what) && missing != "everything"; };
        if (given("company"))
            QVERIFY(chooseEntry(m_page->companyChoice(), QStringLiteral("Sarl Atlas")));
        if (given("name"))
            typeText(m_page->nameField()->lineEdit(), QStringLiteral("Karim"));
        if (given("payment"))
            QVERIFY(chooseEntry(m_page->paymentChoice(), ccpEntry));
        if (given("matricule"))
            typeText(m_page->matriculeField()->lineEdit(), QStringLiteral("M-01"));
        if (given("status"))
            QVERIFY(chooseEntry(m_page->statusChoice(), suspendedEntry));
        // The position is always typed, so the test can check that a refused save empties nothing.
        typeText(m_page->positionField()->lineEdit(), QStringLiteral("Chauffeur"));

        save();
        QCOMPARE(message(), incomplete);
        QTest::qWait(20);
        QCOMPARE(workers().size(), 0);
        QCOMPARE(m_page->positionField()->text(), QStringLiteral("Chauffeur")); // nothing is emptied
        QCOMPARE(m_page->nameField()->text(), given("name") ? QStringLiteral("Karim") : QString());
        // The suspended entry is the second in the status list, so index 1 when it was given and
        // -1 when not.
        QCOMPARE(m_page->statusChoice()->currentIndex(), given("status") ? 1 : -1);
    }

    void aSingleSpaceCountsAsFilled()
    {
        addCompany("Sarl Atlas");
        openPage(1);
        QVERIFY(chooseEntry(m_page->companyChoice(), QStringLiteral("Sarl Atlas")));
        // A single blank counts as a filled name or matricule, and it is stored unchanged.
        typeText(m_page->nameField()->lineEdit(), QStringLiteral(" "));
        typeText(m_page->matriculeField()->lineEdit(), QStringLiteral(" "));
        QVERIFY(chooseEntry(m_page->paymentChoice(), ccpEntry));
        // The CCP method needs a number and a key, so both are typed for the save to pass.
        typeText(m_page->accountFields()->ccpNumberField()->lineEdit(), QStringLiteral("0012345"));
        typeText(m_page->accountFields()->ccpKeyField()->lineEdit(), QStringLiteral("67"));
        QVERIFY(chooseEntry(m_page->statusChoice(), suspendedEntry));
        save();
        waitForMessage(saved);
        const RowMap row = workers().value(0);
        QCOMPARE(row["name"].toString(), QStringLiteral(" "));
        QCOMPARE(row["matricule"].toString(), QStringLiteral(" "));
        // The suspended entry is stored as "Suspendu", and the CCP method as "CCP".
        QCOMPARE(row["status"].toString(), QStringLiteral("Suspendu"));
        QCOMPARE(row["payment_method"].toString(), QStringLiteral("CCP"));
    }

    // CCP: the number and its key side by side; Bancaire: the RIB; cash: nothing, and what was typed is
    // emptied.
    void accountFieldsFollowThePaymentMethod()
    {
        // No companies are needed, since only the payment choice is used.
        openPage(0);
        AccountFields *account = m_page->accountFields();
        QVERIFY(chooseEntry(m_page->paymentChoice(), ccpEntry));
        QVERIFY(account->ccpNumberField()->isVisible());
        QVERIFY(account->ccpKeyField()->isVisible());
        QVERIFY(!account->ribField()->isVisible());
        // Under CCP, only the number and key fields show. The RIB field and the flag stay hidden.
        QVERIFY(!account->flag()->isVisible());
        QCOMPARE(account->ccpNumberField()->lineEdit()->accessibleName(), QStringLiteral("رقم حساب CCP"));
        QCOMPARE(account->ccpKeyField()->lineEdit()->accessibleName(), QStringLiteral("المفتاح"));
        // Right to left: the key follows the number, on its left.
        QVERIFY(account->ccpKeyField()->x() < account->ccpNumberField()->x());
        typeText(account->ccpNumberField()->lineEdit(), QStringLiteral("0012345"));

        QVERIFY(chooseEntry(m_page->paymentChoice(), bankEntry));
        QVERIFY(account->ribField()->isVisible());
        QVERIFY(!account->ccpNumberField()->isVisible());
        QCOMPARE(account->ribField()->lineEdit()->accessibleName(), QStringLiteral("رقم الحساب البنكي RIB"));
        // Under the bank method, the RIB field shows in place of the CCP fields, and every control
        // is named.
        QCOMPARE(unnamedControls(m_page.get()), QStringList());

        QVERIFY(chooseEntry(m_page->paymentChoice(), cashEntry));
        // Under cash, the whole account group is hidden. Switching back to CCP shows an empty
        // number, so the typed number was cleared.
        QVERIFY(!account->isVisible());
        QVERIFY(chooseEntry(m_page->paymentChoice(), ccpEntry));
        QCOMPARE(account->ccpNumberField()->text(), QString());
    }

    // What is typed is checked as it is saved and stored in one form: the CCP as "<number> <key>",
    // the RIB as its 20 digits; Arabic-Indic digits, blanks and dashes are read.
    void storesCheckedAccounts_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        // Arabic-Indic and Eastern Arabic-Indic digits are converted. The number and key are
        // joined with one blank, giving "0012345678 90".
        QTest::newRow("CCP in Arabic-Indic digits") << ccpEntry << "٠٠١٢٣٤٥٦٧٨" << "۹۰" << "0012345678 90";
        // Blanks around the number are dropped: " 12345 " with key "07" is stored as "12345 07".
        QTest::newRow("short CCP") << ccpEntry << " 12345 " << "07" << "12345 07";
        // Blanks and dashes are removed, leaving the 20 digits.
        QTest::newRow("RIB with blanks and dashes") << bankEntry << "002 00123-0012345678-90" << "" << "00200123001234567890";
    }

    void storesCheckedAccounts()
    {
        QFETCH(QString, method);
        QFETCH(QString, number);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        addCompany("Tassili");
        openPage(1);
        fillRequired(QStringLiteral("Tassili"));
        QVERIFY(chooseEntry(m_page->paymentChoice(), method));
        AccountFields *account = m_page->accountFields();
        if (method == ccpEntry) {
            typeText(account->ccpNumberField()->lineEdit(), number);
            typeText(account->ccpKeyField()->lineEdit(), key);
        } else {
            typeText(account->ribField()->lineEdit(), number);
        }
        save();
        waitForMessage(saved);
        QCOMPARE(workers().value(0)["ccp_account"].toString(), stored);
    }

    // A wrong length or a letter is refused under its field and in the message, saying what is
    // expected; nothing is saved and nothing typed is emptied.
    void refusesWrongAccounts_data()
    {
        // Expected refusal texts. underKey says whether the note belongs under the key field
        // rather than under the typed number or RIB.
        const QString ccpNumber = QStringLiteral("رقم حساب CCP: من 1 إلى 10 أرقام");
        const QString ccpKey = QStringLiteral("مفتاح CCP: رقمان");
        const QString rib = QStringLiteral("رقم RIB: 20 رقمًا (البنك 3، الوكالة 5، الحساب 10، المفتاح 2)");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("underKey");
        // CCP rows: 11 digits is over the limit of 10, a key of 1 digit or none is refused, as is
        // a letter in the number. With nothing typed at all, the message is a different one.
        QTest::newRow("CCP of 11 digits") << ccpEntry << "00123456789" << "90" << ccpNumber << false;
        QTest::newRow("key of 1 digit") << ccpEntry << "0012345678" << "9" << ccpKey << true;
        QTest::newRow("no key") << ccpEntry << "0012345678" << "" << ccpKey << true;
        QTest::newRow("letter in the CCP") << ccpEntry << "00123A5678" << "90" << ccpNumber << false;
        QTest::newRow("nothing typed for CCP") << ccpEntry << "" << "" << "رقم الحساب غير مسجل" << false;
        // RIB rows: 19 or 21 digits, or a letter in the last position, are refused with the same
        // RIB message.
        QTest::newRow("RIB of 19 digits") << bankEntry << "0020012300123456789" << "" << rib << false;
        QTest::newRow("RIB of 21 digits") << bankEntry << "002001230012345678901" << "" << rib << false;
        QTest::newRow("letter in the RIB") << bankEntry << "0020012300123456789O" << "" << rib << false;
    }

    void refusesWrongAccounts()
    {
        QFETCH(QString, method);
        QFETCH(QString, number);
        QFETCH(QString, key);
        QFETCH(QString, refusal);
        QFETCH(bool, underKey);
        addCompany("Tassili");
        openPage(1);
        fillRequired(QStringLiteral("Tassili"));
        QVERIFY(chooseEntry(m_page->paymentChoice(), method));
        AccountFields *account = m_page->accountFields();
        OutlinedField *typedField = method == ccpEntry ? account->ccpNumberField() : account->ribField();
        typeText(typedField->lineEdit(), number);
        if (method == ccpEntry)
            typeText(account->ccpKeyField()->lineEdit(), key);
        save();
        // The message is the refusal text preceded by a warning sign and a blank.
        QCOMPARE(message(), QStringLiteral("⚠️ ") + refusal);
        // The note shows under exactly one field, and the other field's note stays empty.
        QCOMPARE((underKey ? account->ccpKeyField() : typedField)->error(), refusal);
        QCOMPARE((underKey ? typedField : account->ccpKeyField())->error(), QString());
        QTest::qWait(20);
        QCOMPARE(workers().size(), 0);
        // A refused save keeps the typed account and the rest of the form.
        QCOMPARE(typedField->text(), number);
        QCOMPARE(m_page->nameField()->text(), QStringLiteral("Karim"));
    }

    void birthDateIsAPastDayFromThePicker()
    {
        openPage(0);
        DateField *birth = m_page->birthDateField();
        m_fakes.datePicker->answer = std::nullopt;
        // Alt+Down on the field opens the picker. The fake answers with no date, as a cancel
        // would, and records the request.
        QTest::keyClick(birth->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QTRY_COMPARE(m_fakes.datePicker->requests.size(), 1);
        const FakeDatePicker::Request asked = m_fakes.datePicker->requests.first();
        // An empty birth date opens on 2000-01-01. The range runs from 1900-01-01 to yesterday.
        QCOMPARE(asked.initial, QDate(2000, 1, 1));
        QCOMPARE(asked.first, QDate(1900, 1, 1));
        QCOMPARE(asked.last, QDate::currentDate().addDays(-1));
        QTest::qWait(20);
        QCOMPARE(birth->text(), QString()); // cancelled

        // Yesterday is the latest day accepted.
        m_fakes.datePicker->answer = QDate::currentDate().addDays(-1);
        birth->pick();
        QTRY_COMPARE(birth->text(), DateField::format(QDate::currentDate().addDays(-1)));

        // Today and a day one year ahead are refused with the not-in-the-past message, and the
        // field keeps yesterday.
        for (const QDate refused : {QDate::currentDate(), QDate::currentDate().addYears(1)}) {
            m_fakes.datePicker->answer = refused;
            birth->pick();
            waitForMessage(notPast);
            QCOMPARE(birth->text(), DateField::format(QDate::currentDate().addDays(-1)));
        }
        // The picker still opens on 2000-01-01 even though the field now holds yesterday.
        QCOMPARE(m_fakes.datePicker->requests.last().initial, QDate(2000, 1, 1)); // whatever the field holds
    }

    // Today may be the hire date, a later day may not; the picker opens on the field's date.
    void hireDateIsNotAfterToday()
    {
        openPage(0);
        DateField *hire = m_page->hireDateField();
        // Today is accepted for a hire date. The range runs from 1950-01-01 to today.
        m_fakes.datePicker->answer = QDate::currentDate();
        hire->pick();
        QTRY_COMPARE(hire->text(), DateField::format(QDate::currentDate()));
        const FakeDatePicker::Request asked = m_fakes.datePicker->requests.last();
        // The field was empty at this first pick, and the picker opened on today.
        QCOMPARE(asked.initial, QDate::currentDate());
        QCOMPARE(asked.first, QDate(1950, 1, 1));
        QCOMPARE(asked.last, QDate::currentDate());

        // Tomorrow is refused with its own message, and the field keeps today.
        m_fakes.datePicker->answer = QDate::currentDate().addDays(1);
        hire->pick();
        waitForMessage(QStringLiteral("❌ لا يمكن أن يكون تاريخ التوظيف بعد اليوم"));
        QCOMPARE(hire->text(), DateField::format(QDate::currentDate()));
        // The next pick opens on the date the field holds, today.
        QCOMPARE(m_fakes.datePicker->requests.last().initial, QDate::currentDate());
    }
};

// Creates the QApplication and runs the private slots, each preceded by init() and followed by
// cleanup().
QTEST_MAIN(WorkersPageTest)
#include "workers_page_test.moc"
