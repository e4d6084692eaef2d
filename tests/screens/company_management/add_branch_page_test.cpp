/*
 * Tests AddBranchPage: a combo of companies loaded from the database newest first, a branch-name
 * field and an add button. A press either shows a refusal and leaves the form as it was, or
 * inserts a branch row for the chosen company with the name trimmed. A successful add shows a
 * success message and clears both choice and name without reloading the companies. openPage queues
 * a query of its own after showing the page and then waits for the combo to fill. init clears the
 * database; cleanup deletes the page.
 */
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/transient_message.h"
#include "screens/company_management/add_branch_page.h"
#include "support/accessibility.h"
#include "support/fake_services.h"
#include "support/shown_screen.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The refusal shown for any incomplete form.
const QString refused = QStringLiteral("الرجاء اختيار شركة وكتابة اسم الفرع");
const QString added = QStringLiteral("✅ تم إضافة الفرع بنجاح");

} // namespace

class AddBranchTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    std::unique_ptr<AddBranchPage> m_page;

    qint64 addCompany(const QString &name)
    {
        // Inserts a company with only a name and returns its id.
        return m_db.query(QStringLiteral("INSERT INTO entreprises (name) VALUES (?) RETURNING id"), {name})
            .first()["id"]
            .toLongLong();
    }

    // Opens the page and waits until its companies are offered.
    void openPage(int companies)
    {
        showScreen(m_page, QSize(700, 500));
        m_db.query(QStringLiteral("SELECT 1")); // the page's load has been answered by now
        QTRY_COMPARE(combo()->count(), companies);
    }

    RowComboBox *combo() { return m_page->companyChoice(); }
    QLineEdit *nameEdit() { return m_page->nameField()->lineEdit(); }
    // findText gives -1 for an unknown name, which clears the choice.
    void choose(const QString &company) { combo()->setCurrentIndex(combo()->findText(company)); }
    void pressAdd()
    {
        QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("addBranchButton")), Qt::LeftButton);
    }

    QString message()
    {
        const TransientMessage *shown = TransientMessage::current(m_page.get());
        return shown ? shown->text() : QString();
    }

    // Ordered by id so that the first branch added comes first.
    QList<RowMap> branches() { return m_db.query(QStringLiteral("SELECT * FROM branches ORDER BY id")); }

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        FakeServices::install();
    }

    void init() { m_db.clear(); }
    void cleanup() { m_page.reset(); }

    void showsTheForm()
    {
        addCompany("Sarl Atlas");
        // An empty string is stored as is, unlike the NULL name tested below.
        addCompany("");
        openPage(2);
        QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("titleBarTitle"))->text(),
                 QStringLiteral("إضافة فرع جديد"));
        QCOMPARE(combo()->itemText(0), QString()); // newest first; an empty name stays empty
        QCOMPARE(combo()->itemText(1), QStringLiteral("Sarl Atlas"));
        // No company is selected when the page opens.
        QCOMPARE(combo()->currentIndex(), -1);
        QCOMPARE(combo()->placeholderText(), QStringLiteral("اختر شركة"));
        QCOMPARE(nameEdit()->placeholderText(), QStringLiteral("أدخل اسم الفرع"));
        QCOMPARE(combo()->accessibleName(), QStringLiteral("اختر الشركة:"));
        QCOMPARE(nameEdit()->accessibleName(), QStringLiteral("اسم الفرع:"));
        auto *button = m_page->findChild<QPushButton *>(QStringLiteral("addBranchButton"));
        QCOMPARE(button->text(), QStringLiteral("إضافة فرع"));
        // The combo is as wide as the name field.
        QCOMPARE(combo()->width(), m_page->nameField()->width()); // full width
        QCOMPARE(unnamedControls(m_page.get()), QStringList());
    }

    // The schema refuses a null name today; a file written without that rule may still hold one.
    void nullNameIsOfferedAsNoName()
    {
        m_db.looseEntreprises();
        m_db.query(QStringLiteral("INSERT INTO entreprises (name) VALUES (NULL)"));
        openPage(1);
        m_db.restoreEntreprises();

        QCOMPARE(combo()->itemText(0), QStringLiteral("بدون اسم"));
        // The placeholder text found by findText is the entry standing for the NULL-named company.
        choose(QStringLiteral("بدون اسم"));
        typeText(nameEdit(), QStringLiteral("Oran"));
        pressAdd();
        QTRY_COMPARE(message(), added);
        // That company is the only one inserted since clear, and the test expects its id to be 1.
        QCOMPARE(branches().value(0)["entreprise_id"].toLongLong(), 1);
    }

    void incompleteFormIsRefused_data()
    {
        QTest::addColumn<bool>("withCompanies");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("name");
        // No rows exist at all, so nothing can be chosen.
        QTest::newRow("no company in the database") << false << ""
                                                    << "Oran";
        QTest::newRow("no company chosen") << true << ""
                                           << "Oran";
        // A name of spaces only counts as blank.
        QTest::newRow("blank name") << true << "Sarl Atlas"
                                    << "   ";
        QTest::newRow("nothing at all") << true << ""
                                        << "";
    }

    void incompleteFormIsRefused()
    {
        QFETCH(bool, withCompanies);
        QFETCH(QString, company);
        QFETCH(QString, name);
        if (withCompanies)
            addCompany("Sarl Atlas");
        // One company when rows were inserted, none otherwise.
        openPage(withCompanies ? 1 : 0);
        if (!company.isEmpty())
            choose(company);
        // Typed even when empty or blank, so the field matches the row's name.
        typeText(nameEdit(), name);

        pressAdd();
        // The refusal is checked at once, without waiting: it is shown during the press.
        QCOMPARE(message(), refused);
        QCOMPARE(nameEdit()->text(), name);
        // The combo still shows what was chosen, or nothing.
        QCOMPARE(combo()->currentText(), company);
        QCOMPARE(branches().size(), 0);
    }

    void addsABranchAndResetsTheForm()
    {
        addCompany("Sarl Atlas");
        const qint64 djurdjura = addCompany("Djurdjura");
        openPage(2);
        choose(QStringLiteral("Djurdjura"));
        // Spaces around the name and a double space inside it; only the outer ones are trimmed.
        typeText(nameEdit(), QStringLiteral("  فرع  وهران  "));
        addCompany("Tassili"); // added elsewhere while the page is open

        pressAdd();
        QTRY_COMPARE(message(), added);
        const QList<RowMap> rows = branches();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["name"].toString(), QStringLiteral("فرع  وهران"));
        // The branch belongs to the company chosen, not to the first or the newest one.
        QCOMPARE(rows[0]["entreprise_id"].toLongLong(), djurdjura);
        QVERIFY(rows[0]["address"].isNull());
        // created_at is filled although the page never supplies it.
        QVERIFY(!rows[0]["created_at"].isNull());

        QCOMPARE(nameEdit()->text(), QString());
        // selectedId is empty after the reset, not just a blank text.
        QCOMPARE(combo()->selectedId(), std::nullopt);
        // Tassili, added after opening, is not offered: still two entries.
        QCOMPARE(combo()->count(), 2); // not reloaded

        pressAdd(); // at once: nothing chosen, nothing typed
        QCOMPARE(message(), refused);
        QCOMPARE(branches().size(), 1);
    }

    // A second branch with the same name and company is accepted as a new row.
    void sameNameMakesAnotherBranch()
    {
        addCompany("Sarl Atlas");
        openPage(1);
        for (int i = 0; i < 2; ++i) {
            // The form is reset after each add, so the company is chosen again each round.
            choose(QStringLiteral("Sarl Atlas"));
            typeText(nameEdit(), QStringLiteral("Oran"));
            pressAdd();
            QTRY_COMPARE(branches().size(), i + 1);
            // The reset must be done before the next round types into the field.
            QTRY_COMPARE(nameEdit()->text(), QString());
        }
    }

    // The page is deleted before its company load can be answered.
    void loadAfterThePageClosedIsDropped()
    {
        addCompany("Sarl Atlas");
        auto *page = new AddBranchPage;
        delete page;
        // This query and the wait give the pending answer time to arrive with no page to receive
        // it.
        m_db.query(QStringLiteral("SELECT 1"));
        QTest::qWait(50);
        // The company table still holds its one row after the dropped load.
        QCOMPARE(m_db.query(QStringLiteral("SELECT id FROM entreprises")).size(), 1);
    }
};

QTEST_MAIN(AddBranchTest)
#include "add_branch_page_test.moc"
