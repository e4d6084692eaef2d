/*
 * Drives the salary-advances dialog through its widgets against a test database. Fake services are
 * installed once for the whole run, and the layout is set right to left. Each test starts from a
 * cleared database holding one company and one worker, then opens a new dialog for that worker
 * through open(). It acts with simulated keys and clicks, then checks the transient message, the
 * field errors, the table model or what a screen reader is given, and the rows in salary_advances.
 * The test owns the dialog through a unique_ptr and destroys it in cleanup, so no dialog outlives
 * its test.
 */
#include "components/date_field.h"
#include "components/outlined_field.h"
#include "components/transient_message.h"
#include "screens/employees_management/advances_dialog.h"
#include "support/accessibility.h"
#include "support/fake_services.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

class AdvancesDialogTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Assigned once in initTestCase and kept for the whole run.
    FakeServices m_fakes;
    // Owns the dialog under test; cleanup resets it so the next open() builds a new one.
    std::unique_ptr<AdvancesDialog> m_dialog;
    // Id of the worker inserted by init(); open() passes it as the dialog's id and advance() as
    // employee_id.
    qint64 m_worker = 0;

    void open()
    {
        // The dialog receives only the worker's id and name as a row map.
        m_dialog = std::make_unique<AdvancesDialog>(RowMap {{"id", m_worker}, {"name", QStringLiteral("Amine")}});
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false); // the test owns it
        m_dialog->show();
        // QVERIFY in a void helper returns from open() only; the failure is still recorded against
        // the running test.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        m_db.settle();
    }
    QList<RowMap> stored()
    {
        // Ordered by id, so index 0 is the first advance written.
        return m_db.query(QStringLiteral("SELECT advance_date, amount, note FROM salary_advances ORDER BY id"));
    }
    // The texts of the table, row by row, as a screen reader reads its cells.
    QStringList spokenRow(int row)
    {
        // Reads through the accessibility layer rather than the model, so the check covers the
        // names the table gives to assistive technology.
        QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(m_dialog->table())->tableInterface();
        QStringList cells;
        // Every column is read, so a missing or wrong label on any column changes the list.
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->cellAt(row, column)->text(QAccessible::Name));
        return cells;
    }
    // Plain display text from the model, without the column-label prefix that spokenRow gets.
    QString cell(int row, int column) { return m_dialog->table()->model()->index(row, column).data().toString(); }
    void retype(OutlinedField *field, const QString &text)
    {
        // Cleared by select-all and the Delete key rather than setText, so the field goes through
        // the same edits a user makes before the new text is typed.
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
        // Typing an empty text leaves the field empty, which is how the empty-amount case is
        // produced.
        typeText(field->lineEdit(), text);
    }
    QString message()
    {
        // current() gives the message shown on the dialog, or null when none is shown.
        const TransientMessage *shown = TransientMessage::current(m_dialog.get());
        // A missing message becomes an empty text, so a check expecting none compares against an
        // empty string.
        return shown ? shown->text() : QString();
    }
    // Writes an advance straight to the database, bypassing the dialog. With an archive id, the
    // advance shows as deducted in that payslip; with a null archive, it shows as still to deduct.
    qint64 advance(const QString &date, double amount, const QVariant &archive = {})
    {
        return m_db.insert(
            QStringLiteral("salary_advances"),
            {{"employee_id", m_worker}, {"advance_date", date}, {"amount", amount}, {"archive_id", archive}});
    }

private slots:
    void initTestCase()
    {
        // Set once, before any dialog is built, for every test in the run.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        m_fakes = FakeServices::install();
    }

    void init()
    {
        // Each test starts from an empty database; a company and a worker are then added so the
        // dialog has an employee to record against.
        m_db.clear();
        const qint64 company = m_db.insert(QStringLiteral("entreprises"), {{"name", QStringLiteral("Sarl Atlas")}});
        // The id comes from this insert, so it is stored fresh for each test instead of assumed.
        m_worker
            = m_db.insert(QStringLiteral("employees"), {{"name", QStringLiteral("Amine")}, {"entreprise_id", company}});
    }

    // WA_DeleteOnClose is off in open(), so only this reset frees the dialog.
    void cleanup() { m_dialog.reset(); }

    // Today's date, an amount in Arabic-Indic digits and a note: stored as typed, then listed with
    // its state, every cell read with its column.
    void recordsAndLists()
    {
        open();
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("تسبيق على الراتب"));
        // The date field starts on today, in the field's own display format.
        QCOMPARE(m_dialog->dateField()->text(), DateField::format(QDate::currentDate()));
        // Arabic-Indic digits with a comma as decimal separator; the stored amount is expected as
        // 5000.5.
        retype(m_dialog->amountField(), QStringLiteral("٥٠٠٠,٥"));
        // The leading and trailing spaces are expected to be trimmed from the stored note.
        typeText(m_dialog->noteField()->lineEdit(), QStringLiteral("  سلفة العيد "));
        QTest::mouseClick(m_dialog->addButton(), Qt::LeftButton);
        // QTRY waits because the save and the reload of the table finish after the click returns.
        QTRY_COMPARE(m_dialog->table()->model()->rowCount(), 1);
        QCOMPARE(message(), QStringLiteral("✅ تم حفظ التسبيق"));
        const QList<RowMap> rows = stored();
        QCOMPARE(rows.size(), 1);
        // The date is stored as ISO yyyy-MM-dd, while the table shows dd/MM/yyyy.
        QCOMPARE(rows[0].value("advance_date").toString(), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(rows[0].value("amount").toDouble(), 5000.5);
        QCOMPARE(rows[0].value("note").toString(), QStringLiteral("سلفة العيد"));
        // Each cell is read as its column label, a colon and the value. The amount shows two
        // decimals and a currency suffix, and a new advance is in the to-deduct state.
        QCOMPARE(spokenRow(0),
                 (QStringList {QStringLiteral("التاريخ: ") + QDate::currentDate().toString("dd/MM/yyyy"),
                               QStringLiteral("المبلغ: 5000.50 DA"), QStringLiteral("ملاحظة: سلفة العيد"),
                               QStringLiteral("الحالة: للاقتطاع")}));
        // After a save, the amount field is emptied for the next advance.
        QVERIFY(m_dialog->amountField()->text().isEmpty()); // ready for the next one
        // unnamedControls lists the controls without an accessible name; none is expected.
        QCOMPARE(unnamedControls(m_dialog.get()), QStringList());
    }

    // Refused at the field, with a message: nothing is stored.
    void refusesBadValues_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal");
        const QString today = DateField::format(QDate::currentDate());
        // The amount refusal asks for a number greater than 0. Empty, unreadable, zero and
        // negative inputs therefore all share it.
        const QString badAmount
            = QStringLiteral("⚠️ اكتب المبلغ عددًا أكبر من 0، مثل 5000");
        // Built from the dialog's own bounds, so the expected text follows firstDate and lastDate.
        const QString outside
            = QStringLiteral("⚠️ تاريخ التسبيق من %1 إلى %2")
                  .arg(DateField::format(AdvancesDialog::firstDate()), DateField::format(AdvancesDialog::lastDate()));
        QTest::newRow("empty amount") << today << QString() << badAmount;
        // Text after the number makes the whole amount unreadable rather than partly read.
        QTest::newRow("unreadable amount") << today << QStringLiteral("5000 DA") << badAmount;
        // Zero in Arabic-Indic digits: the digits are converted first, then the greater-than-zero
        // check refuses it.
        QTest::newRow("zero") << today << QStringLiteral("٠") << badAmount;
        QTest::newRow("negative") << today << QStringLiteral("-500") << badAmount;
        // Three years back falls before firstDate and gets the range message.
        QTest::newRow("three years ago") << DateField::format(QDate::currentDate().addYears(-3))
                                         << QStringLiteral("500") << outside;
        // One day past lastDate is the nearest date outside the range.
        QTest::newRow("after next month")
            << DateField::format(AdvancesDialog::lastDate().addDays(1)) << QStringLiteral("500") << outside;
        // An empty date has its own message naming the expected format.
        QTest::newRow("no date") << QString() << QStringLiteral("500")
                                 << QStringLiteral("⚠️ اختر تاريخ التسبيق (yyyy-MM-dd)");
    }

    void refusesBadValues()
    {
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        open();
        // The date is set directly and the amount retyped; then a single click on add tries to
        // save.
        m_dialog->dateField()->setText(date);
        retype(m_dialog->amountField(), amount);
        QTest::mouseClick(m_dialog->addButton(), Qt::LeftButton);
        QCOMPARE(message(), refusal);
        // The error goes on one field only. It goes on the amount field when the refusal mentions
        // the amount, and on the date field otherwise, leaving the other field without error.
        const bool amountRefused = refusal.contains(QStringLiteral("المبلغ"));
        QCOMPARE(m_dialog->amountField()->error(), amountRefused ? refusal : QString());
        QCOMPARE(m_dialog->dateField()->error(), amountRefused ? QString() : refusal);
        // Settled before reading, so any write the click had started would show in the stored
        // rows.
        m_db.settle();
        QVERIFY(stored().isEmpty());
        QCOMPARE(m_dialog->table()->model()->rowCount(), 0);
    }

    // A date typed outside the picker's range is refused as it is typed, the field keeping its date.
    void typedDateOutsideTheRange()
    {
        open();
        QLineEdit *date = m_dialog->dateField()->lineEdit();
        date->setFocus();
        // Select-all makes the typed text replace today's date instead of adding to it.
        date->selectAll();
        typeText(date, DateField::format(QDate::currentDate().addYears(-3)));
        // Return commits the typed text, which is when the range is checked.
        QTest::keyClick(date, Qt::Key_Return);
        // This refusal starts with a cross mark, unlike the warnings the add button gives.
        QVERIFY(message().startsWith(QStringLiteral("❌ التاريخ خارج المدى المسموح")));
        // The refused text is not kept; the field goes back to today.
        QCOMPARE(m_dialog->dateField()->text(), DateField::format(QDate::currentDate()));
    }

    // A deducted advance stays, with the payslip's month; one still to deduct can be removed.
    void removesOnlyWhatIsToDeduct()
    {
        // An archive row stands for a payslip already made; the first advance points to it.
        const qint64 archive = m_db.insert(QStringLiteral("salary_archives"),
                                           {{"employee_id", m_worker}, {"month", QStringLiteral("2025-03")}});
        advance(QStringLiteral("2025-03-02"), 3000, archive);
        advance(QStringLiteral("2025-04-05"), 1000);
        open();
        // Row 0 is the archived advance and row 1 the one still to deduct.
        QTRY_COMPARE(m_dialog->table()->model()->rowCount(), 2);
        QCOMPARE(cell(0, 0), QStringLiteral("02/03/2025"));
        // Column 3 is the state: a deducted advance names the payslip's month, the other reads as
        // still to deduct.
        QCOMPARE(cell(0, 3), QStringLiteral("اقتُطع في كشف 2025-03"));
        QCOMPARE(cell(1, 3), QStringLiteral("للاقتطاع"));

        // With no current row, remove only warns.
        QTest::mouseClick(m_dialog->removeButton(), Qt::LeftButton);
        QCOMPARE(message(), QStringLiteral("⚠️ اختر تسبيقًا في الجدول"));

        m_dialog->table()->setFocus();
        // The deducted advance is made current; its removal is refused and both stored rows
        // remain.
        m_dialog->table()->setCurrentIndex(m_dialog->table()->model()->index(0, 0));
        QTest::mouseClick(m_dialog->removeButton(), Qt::LeftButton);
        QCOMPARE(message(), QStringLiteral("⚠️ لا يُحذف تسبيق اقتُطع في كشف راتب"));
        m_db.settle();
        QCOMPARE(stored().size(), 2);

        // Any column of the row selects it; here the note column of the undeducted advance.
        m_dialog->table()->setCurrentIndex(m_dialog->table()->model()->index(1, 2));
        QTest::mouseClick(m_dialog->removeButton(), Qt::LeftButton);
        QTRY_COMPARE(m_dialog->table()->model()->rowCount(), 1);
        QCOMPARE(message(), QStringLiteral("✅ تم حذف التسبيق"));
        QCOMPARE(stored().size(), 1);
        // The advance left is the deducted 3000 one.
        QCOMPARE(stored().first().value("amount").toDouble(), 3000.0);
    }

    // Tab visits the list, the form and its buttons in reading order, and comes back round.
    void tabGoesRound()
    {
        open();
        m_dialog->table()->setFocus();
        const QList<QWidget *> expected {m_dialog->dateField()->lineEdit(),
                                         m_dialog->dateField()->calendarButton(),
                                         m_dialog->amountField()->lineEdit(),
                                         m_dialog->noteField()->lineEdit(),
                                         m_dialog->addButton(),
                                         m_dialog->removeButton(),
                                         m_dialog->closeButton(),
                                         m_dialog->table()};
        // Each Tab goes to whatever holds focus, so the first wrong stop fails the comparison. The
        // last expected stop is the table, where the round began.
        for (QWidget *next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }
};

// Creates the QApplication the widgets need and runs each private slot, with init and cleanup
// around every test.
QTEST_MAIN(AdvancesDialogTest)
#include "advances_dialog_test.moc"
