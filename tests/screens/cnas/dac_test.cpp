/*
 * Tests the Dac screen, which sums the cnas values of archived payslips for the company picked in
 * its combo. It shows the sum with two decimals and a currency suffix, and copies the bare number
 * to the clipboard with a confirmation message. Rows are written through DBHelper and awaited,
 * then the screen is shown and the test waits for its combo to fill. The FakeServices member lives
 * for the whole run; init clears the database and the recorded clipboard texts, and cleanup
 * destroys the screen.
 */
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/title_bar.h"
#include "components/transient_message.h"
#include "data/db_helper.h"
#include "data/salary_archive.h"
#include "payroll/element_salaire.h"
#include "screens/cnas/dac.h"
#include "support/accessibility.h"
#include "support/choose_entry.h"
#include "support/fake_services.h"
#include "support/shown_screen.h"
#include "support/test_database.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The confirmation expected after each copy.
const QString copied = QStringLiteral("✅ تم نسخ المجموع إلى الحافظة");

// Builds the label text from a plain amount, e.g. dinars("0.00") is "0.00" followed by the
// currency suffix.
QString dinars(const char *amount)
{
    return QString::fromLatin1(amount) + QStringLiteral(" دج");
}

} // namespace

class DacTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Installed once when the test object is built; its clipboard fake records each copied text in
    // order.
    FakeServices m_services = FakeServices::install();
    std::unique_ptr<Dac> m_dac;

    qint64 addCompany(const QString &name)
    {
        // await blocks until DBHelper's asynchronous insert gives back the new id.
        return await(DBHelper().insertEntreprise({{QStringLiteral("name"), name}}));
    }

    // Archives a payslip with that CNAS base through the payslip screen's own row.
    void archive(qint64 entrepriseId, double cnas)
    {
        SalaryArchive issued;
        issued.employeeId = 1;
        issued.entrepriseId = entrepriseId;
        // Only cnas feeds the total; the salary is derived from it and plays no part in the sums
        // checked below.
        issued.salary = cnas * 0.91;
        issued.cnas = cnas;
        issued.elements = defaultElements(QString::number(cnas));
        issued.issued = IssueTime::now();
        await(DBHelper().insertSalaryArchive(salaryArchiveRow(issued)));
    }

    void openScreen(int companies)
    {
        showScreen(m_dac, QSize(800, 500));
        settle();
        // Waits for the asynchronous company load; the count is the number of companies inserted
        // before opening.
        QTRY_COMPARE(combo()->count(), companies);
    }

    void settle() { m_db.settle(); }

    RowComboBox *combo() { return m_dac->companyChoice(); }
    QString total() { return m_dac->totalLabel()->text(); }

    // Picks the company as the user does, and waits for its total.
    void choose(const QString &company)
    {
        QVERIFY(chooseEntry(combo(), company));
        // settle lets the total's query be answered before the caller reads the label.
        settle();
    }

    QString message()
    {
        const TransientMessage *shown = TransientMessage::current(m_dac.get());
        return shown ? shown->text() : QString();
    }

private slots:
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }
    void init()
    {
        m_db.clear();
        // The fake outlives each test, so its recorded texts are emptied here.
        m_services.clipboard->texts.clear();
    }
    void cleanup() { m_dac.reset(); }

    void newDatabaseShowsZeroAndCopiesIt()
    {
        openScreen(0);
        QCOMPARE(m_dac->titleBar()->titleLabel()->text(), QStringLiteral("إجمالي CNAS حسب الشركة"));
        QCOMPARE(m_dac->findChild<OutlinedFrame *>()->label(), QStringLiteral("الشركة"));
        QCOMPARE(combo()->currentText(), QString());
        // With no company chosen the screen already shows zero, and copying it gives "0.00".
        QCOMPARE(total(), dinars("0.00"));
        QCOMPARE(m_dac->copyButton()->toolTip(), QStringLiteral("نسخ النتيجة"));
        QCOMPARE(m_dac->copyButton()->accessibleName(), QStringLiteral("نسخ النتيجة"));
        QCOMPARE(combo()->accessibleName(), QStringLiteral("الشركة"));
        QCOMPARE(m_dac->totalLabel()->accessibleName(), QStringLiteral("مجموع CNAS لهذه الشركة: ") + dinars("0.00"));
        QCOMPARE(unnamedControls(m_dac.get()), QStringList());

        QTest::mouseClick(m_dac->copyButton(), Qt::LeftButton);
        // The clipboard gets the number alone, without the suffix.
        QCOMPARE(m_services.clipboard->texts, QStringList {"0.00"});
        QCOMPARE(message(), copied);
    }

    // Oldest first, as the table holds them; a company without a name is offered as "بدون اسم".
    void companiesInTableOrder()
    {
        // Lets the table take a NULL name; it is restored only once the screen has loaded its
        // companies.
        m_db.looseEntreprises();
        m_db.query(QStringLiteral("INSERT INTO entreprises (name) VALUES ('Sarl Atlas'), (NULL), ('Djurdjura')"));
        openScreen(3);
        m_db.restoreEntreprises();
        QCOMPARE(combo()->itemText(0), QStringLiteral("Sarl Atlas"));
        QCOMPARE(combo()->itemText(1), QStringLiteral("بدون اسم"));
        QCOMPARE(combo()->itemText(2), QStringLiteral("Djurdjura"));
    }

    void totalsTheChosenCompany()
    {
        const qint64 atlas = addCompany(QStringLiteral("Sarl Atlas"));
        addCompany(QStringLiteral("Djurdjura"));
        const qint64 tassili = addCompany(QStringLiteral("Tassili"));
        // Atlas sums to 4500 + 1234.5 = 5734.5, shown as 5734.50; Tassili's row must not leak into
        // it.
        archive(atlas, 4500);
        archive(atlas, 1234.5);
        archive(tassili, 99999);
        openScreen(3);

        choose(QStringLiteral("Sarl Atlas"));
        QCOMPARE(total(), dinars("5734.50"));
        QCOMPARE(m_dac->totalLabel()->accessibleName(), QStringLiteral("مجموع CNAS لهذه الشركة: ") + dinars("5734.50"));
        QTest::mouseClick(m_dac->copyButton(), Qt::LeftButton);
        QCOMPARE(m_services.clipboard->texts, QStringList {"5734.50"});
        QCOMPARE(message(), copied);

        choose(QStringLiteral("Djurdjura")); // no archive rows: the sum is null
        QCOMPARE(total(), dinars("0.00"));

        choose(QStringLiteral("Tassili"));
        QCOMPARE(total(), dinars("99999.00"));
    }

    // Choosing the company already chosen counts again, with the payslips issued meanwhile.
    void choosingTheSameCompanyAgainRecomputes()
    {
        const qint64 atlas = addCompany(QStringLiteral("Sarl Atlas"));
        archive(atlas, 30000);
        openScreen(1);
        choose(QStringLiteral("Sarl Atlas"));
        QCOMPARE(total(), dinars("30000.00"));
        // 30000 + 0.125 = 30000.125, which the label is expected to show with two decimals as
        // 30000.13.
        archive(atlas, 0.125);
        choose(QStringLiteral("Sarl Atlas"));
        QCOMPARE(total(), dinars("30000.13"));
    }

    void keyboardChoosesACompany()
    {
        const qint64 atlas = addCompany(QStringLiteral("Sarl Atlas"));
        archive(atlas, 1000);
        openScreen(1);
        combo()->setFocus();
        // Down on the focused combo selects its single entry, which starts the total just as a
        // mouse choice does.
        QTest::keyClick(combo(), Qt::Key_Down);
        settle();
        QTRY_COMPARE(total(), dinars("1000.00"));
    }
};

QTEST_MAIN(DacTest)
#include "dac_test.moc"
