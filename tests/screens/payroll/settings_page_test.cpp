/*
 * Drives the payroll SettingsPage through its real widgets and checks both what the page shows and
 * what lands in the test database's settings and minimum_wages tables. Each test starts from a
 * cleared database and a freshly shown page, and cleanup destroys that page. Tests that "reopen"
 * destroy the page and show a new one, so a value seen afterwards must have come back from storage
 * rather than from the old widget. Input goes through focus, key clicks and typed text as a user's
 * would, while the fake services supply the answers of the date and file pickers. A save is
 * checked by waiting for the transient message or the stored value; a refusal is checked by
 * settling the database before asserting that nothing was written.
 */
#include "components/confirm_dialog.h"
#include "components/date_field.h"
#include "components/navigation_stack.h"
#include "components/outlined_field.h"
#include "components/title_bar.h"
#include "components/transient_message.h"
#include "data/payroll_settings.h"
#include "data/schema.h"
#include "screens/payroll/settings_page.h"
#include "support/accessibility.h"
#include "support/choose_entry.h"
#include "support/fake_services.h"
#include "support/older_files.h"
#include "support/shown_screen.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Expected texts are compared verbatim against the page, so any change to the page's wording must
// be mirrored here.
const QString original = QStringLiteral("الحساب الأصلي (بدون إعفاء)");
const QString law = QStringLiteral("قانون المالية 2022 (إعفاء حتى 30000 دج)");
const QString settingsSaved = QStringLiteral("✅ تم حفظ الإعدادات");
const QString noWageDate = QStringLiteral("⚠️ اختر تاريخ السريان (yyyy-MM-dd)");
const QString noWageAmount = QStringLiteral("⚠️ اكتب المبلغ عددًا أكبر من 0، مثل 24000");

} // namespace

class SettingsPageTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Starts empty and is replaced in initTestCase by the installed fakes; tests set the pickers'
    // answers through it.
    FakeServices m_services {};
    // The page under test; resetting the pointer destroys the page, which is how tests close it
    // before showing a new one.
    std::unique_ptr<SettingsPage> m_page;

    QComboBox *choice() { return m_page->irgSchemeChoice(); }
    void open()
    {
        // The combo becomes enabled only once the stored settings have been read. Tests that
        // inspect values right after open() therefore see loaded values, not the state before
        // loading.
        showScreen(m_page, QSize(900, 600));
        QTRY_VERIFY(choice()->isEnabled()); // the stored choice is shown
    }
    QString shownMessage()
    {
        // There may be no message on show; returning an empty string lets tests compare against
        // QString() to mean "nothing said".
        const TransientMessage *message = TransientMessage::current(m_page.get());
        return message ? message->text() : QString();
    }
    QString stored(const QString &key = payroll_settings::irgSchemeKey)
    {
        // An absent row yields an empty string, which the tests read as "never written". The
        // default key is the IRG scheme's.
        const QList<RowMap> rows = m_db.query(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {key});
        return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("value")).toString();
    }
    void reopen()
    {
        // Destroying the old page first means open() builds and shows a new one, which must read
        // everything back from the database.
        m_page.reset();
        open();
    }
    // Replaces the field's text by `text` and presses Enter, as a user does.
    static void retype(OutlinedField *field, const QString &text)
    {
        // Selecting all and pressing Backspace clears the old text, so the field ends up holding
        // exactly `text`. Return finishes the edit, which is what triggers the save or the add. An
        // empty `text` just clears the field and presses Enter.
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        typeText(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    // The minimum wages as the file holds them, "yyyy-MM-dd=amount", oldest first.
    QStringList storedMinimumWages()
    {
        QStringList wages;
        for (const RowMap &row : m_db.query(QStringLiteral("SELECT start_date, amount FROM minimum_wages ORDER BY 1")))
            wages.append(row.value(QStringLiteral("start_date")).toString() + QLatin1Char('=')
                         + QString::number(row.value(QStringLiteral("amount")).toDouble()));
        return wages;
    }
    // The table's rows as shown, each "date | amount".
    QStringList shownMinimumWages()
    {
        // Reads each row's display text from columns 0 and 1, i.e. the formatted date and the
        // amount with two decimals and its currency, exactly as the user sees them.
        const QAbstractItemModel *model = m_page->minimumWagesTable()->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 0).data().toString() + QStringLiteral(" | ")
                        + model->index(row, 1).data().toString());
        return rows;
    }
    // Waits for the two values every file starts with.
    void presetMinimumWages() { QTRY_COMPARE(m_page->minimumWagesTable()->model()->rowCount(), 2); }

private slots:
    // The program's first request finds a version-5 file whose copy cannot be made: the page says
    // why on the window and the file is not upgraded. Once the copy can be made, the next request
    // upgrades it.
    void initTestCase()
    {
        // Set before any page is shown, so pages are laid out right to left as in the program.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // The fakes must be in place before the first page is shown, so that the page uses them.
        m_services = FakeServices::install();
        // Writes a file at the version-5 schema where the test database lives.
        prepareFile(m_db.filePath(), version5Statements());
        // An empty plain file named "backups" next to the database takes the name the backup
        // folder needs. Creating that folder then fails, so the copy made before the upgrade fails
        // too.
        const QString blocker = QFileInfo(m_db.filePath()).dir().filePath(QStringLiteral("backups"));
        QFile plain(blocker);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();

        // The expected message carries the blocker's full path. The combo stays disabled because
        // the settings were never loaded.
        showScreen(m_page, QSize(900, 600));
        QTRY_COMPARE(shownMessage(),
                     QStringLiteral("❌ تعذّر تحميل الإعدادات: the file of version 5 was not upgraded: its copy could "
                                    "not be made (cannot create the folder %1)")
                         .arg(blocker));
        QVERIFY(!choice()->isEnabled());
        // The page is destroyed before the blocker goes, so the failed attempt belongs to this
        // page alone.
        m_page.reset();

        // With the blocker removed the copy can be made, so the version read afterwards must be
        // the current schema version.
        QVERIFY(QFile::remove(blocker));
        QCOMPARE(m_db.query(QStringLiteral("PRAGMA user_version")).first().value("user_version").toInt(),
                 schema::currentVersion);
    }

    void init()
    {
        // Clearing before every test keeps values stored by an earlier test from leaking in.
        m_db.clear();
        open();
    }

    // Destroys the page so that no page outlives its test.
    void cleanup() { m_page.reset(); }

    void offersBothSchemesTheOriginalFirst()
    {
        QCOMPARE(m_page->titleBar()->titleLabel()->text(), QStringLiteral("الإعدادات"));
        QCOMPARE(choice()->count(), 2);
        QCOMPARE(choice()->itemText(0), original);
        QCOMPARE(choice()->itemText(1), law);
        // The original scheme is shown although nothing is stored, so this default comes from the
        // page and not from the file.
        QCOMPARE(choice()->currentText(), original);
        QCOMPARE(choice()->accessibleName(), QStringLiteral("طريقة حساب IRG"));
        QCOMPARE(m_page->irgSchemeDescription()->text(), irg_scheme_text::description(IrgScheme::Original));
        QVERIFY(m_page->irgSchemeDescription()->text().contains(QStringLiteral("20000")));
        // An empty list means every control on the page has an accessible name.
        QCOMPARE(unnamedControls(m_page.get()), QStringList());
        QCOMPARE(stored(), QString()); // nothing is written before a choice
    }

    // A choice is saved at once and said so; a page opened later shows it again.
    void choiceIsSavedAtOnceAndKept()
    {
        // The description is checked at once, without waiting, while the message and the stored
        // value are awaited.
        QVERIFY(chooseEntry(choice(), law));
        QCOMPARE(m_page->irgSchemeDescription()->text(), irg_scheme_text::description(IrgScheme::FinanceLaw2022));
        QVERIFY(m_page->irgSchemeDescription()->text().contains(QStringLiteral("42500")));
        QTRY_COMPARE(shownMessage(), QStringLiteral("✅ تم حفظ الإعدادات"));
        // What is stored is a fixed key, not the displayed text, so a change of wording does not
        // affect stored values.
        QCOMPARE(stored(), QStringLiteral("finance_law_2022"));

        m_page.reset();
        open();
        QCOMPARE(choice()->currentText(), law);
        QCOMPARE(m_page->irgSchemeDescription()->text(), irg_scheme_text::description(IrgScheme::FinanceLaw2022));

        QVERIFY(chooseEntry(choice(), original));
        // Choosing the original back writes "original" as a value; it does not leave the key
        // empty.
        QTRY_COMPARE(stored(), QStringLiteral("original"));
    }

    // The rates start at those of décret 06-339. A rate is saved as typed when its edit is finished;
    // one the pay arithmetic cannot read is refused with the reason and never stored; a stored rate
    // that cannot be read shows the default.
    void contributionRatesAreSavedAsTypedOrRefused()
    {
        const auto storedRate = [this](const QString &key) {
            const QList<RowMap> rows = m_db.query(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {key});
            return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("value")).toString();
        };
        // Unlike retype, this presses no Backspace; typing over the selected text replaces it all
        // the same.
        const auto type = [](OutlinedField *field, const QString &text) {
            field->lineEdit()->setFocus();
            field->lineEdit()->selectAll();
            typeText(field->lineEdit(), text);
            QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        };
        OutlinedField *employer = m_page->employerRateField();
        OutlinedField *socialWorks = m_page->socialWorksRateField();
        QTRY_VERIFY(employer->isEnabled());
        // Both defaults are shown while nothing is stored for either key.
        QCOMPARE(employer->text(), QStringLiteral("25%"));
        QCOMPARE(socialWorks->text(), QStringLiteral("0.5%"));
        QCOMPARE(employer->lineEdit()->accessibleName(), QStringLiteral("اشتراك صاحب العمل"));
        QCOMPARE(socialWorks->lineEdit()->accessibleName(), QStringLiteral("حصة صندوق الخدمات الاجتماعية"));
        QVERIFY(m_page->findChild<QLabel *>(QStringLiteral("ratesSource"))->text().contains(QStringLiteral("06-339")));

        // The stored value keeps the text as typed, space included, so "26 %" is not rewritten as
        // "26%".
        type(employer, QStringLiteral("26 %"));
        QTRY_COMPARE(shownMessage(), QStringLiteral("✅ تم حفظ الإعدادات"));
        QCOMPARE(storedRate(payroll_settings::employerRateKey), QStringLiteral("26 %"));

        const QString refusal = QStringLiteral("⚠️ نسبة غير مقروءة: اكتبها مثل 25% أو 0.5%");
        // A comma as the decimal mark is refused. The reason appears both as the page message and
        // as the field's error.
        type(socialWorks, QStringLiteral("0,5%"));
        QCOMPARE(shownMessage(), refusal);
        QCOMPARE(socialWorks->error(), refusal);
        // Settling the database before reading means the empty value is not merely a write that
        // has yet to land.
        m_db.settle();
        QCOMPARE(storedRate(payroll_settings::socialWorksRateKey), QString());
        type(socialWorks, QStringLiteral("0.75%"));
        QTRY_COMPARE(storedRate(payroll_settings::socialWorksRateKey), QStringLiteral("0.75%"));
        // An accepted entry clears the error left by the earlier refusal.
        QCOMPARE(socialWorks->error(), QString());

        m_page.reset();
        // Empties the stored employer rate while no page is open. The new page then falls back to
        // 25% for it, while the social works rate keeps its stored 0.75%.
        m_db.query(QStringLiteral("UPDATE settings SET value = '' WHERE key = ?"), {payroll_settings::employerRateKey});
        open();
        QTRY_VERIFY(m_page->socialWorksRateField()->isEnabled());
        QCOMPARE(m_page->socialWorksRateField()->text(), QStringLiteral("0.75%"));
        QCOMPARE(m_page->employerRateField()->text(), QStringLiteral("25%"));
    }

    // The divisor of a day of absence is one of the offered days, 30 until another is chosen; a choice
    // is saved at once and a page opened later shows it again.
    void absenceDivisorIsSavedAtOnceAndKept()
    {
        QComboBox *divisor = m_page->absenceDivisorChoice();
        QTRY_VERIFY(divisor->isEnabled());
        QCOMPARE(divisor->accessibleName(), QStringLiteral("مقسوم أيام الغياب"));
        // Exactly three divisors are offered, in the order 30, 26, 22; 30 is shown although
        // nothing is stored.
        QCOMPARE(divisor->count(), 3);
        QCOMPARE((QStringList {divisor->itemText(0), divisor->itemText(1), divisor->itemText(2)}),
                 (QStringList {"30", "26", "22"}));
        QCOMPARE(divisor->currentText(), QStringLiteral("30"));
        QCOMPARE(stored(payroll_settings::absenceDivisorKey), QString());

        QVERIFY(chooseEntry(divisor, QStringLiteral("26")));
        QTRY_COMPARE(shownMessage(), settingsSaved);
        // Only the divisor key is written; the IRG scheme key stays absent.
        QCOMPARE(stored(payroll_settings::absenceDivisorKey), QStringLiteral("26"));
        QCOMPARE(stored(), QString()); // the other choices stay as they were

        reopen();
        QTRY_VERIFY(m_page->absenceDivisorChoice()->isEnabled());
        QCOMPARE(m_page->absenceDivisorChoice()->currentText(), QStringLiteral("26"));
        QVERIFY(chooseEntry(m_page->absenceDivisorChoice(), QStringLiteral("22")));
        QTRY_COMPARE(stored(payroll_settings::absenceDivisorKey), QStringLiteral("22"));
    }

    // The overtime rate follows the rule of the CNAS rates: "50%" at first, kept as typed once an edit
    // is finished, an unreadable one refused and never stored.
    void overtimeRateIsSavedAsTypedOrRefused()
    {
        OutlinedField *overtime = m_page->overtimeRateField();
        QTRY_VERIFY(overtime->isEnabled());
        QCOMPARE(overtime->text(), QStringLiteral("50%"));
        QCOMPARE(overtime->lineEdit()->accessibleName(), QStringLiteral("نسبة الساعات الإضافية"));

        // "75 %" is stored as typed, and no other rate key is written alongside it.
        retype(overtime, QStringLiteral("75 %"));
        QTRY_COMPARE(shownMessage(), settingsSaved);
        QCOMPARE(stored(payroll_settings::overtimeRateKey), QStringLiteral("75 %"));
        QCOMPARE(stored(payroll_settings::employerRateKey), QString());

        const QString refusal = QStringLiteral("⚠️ نسبة غير مقروءة: اكتبها مثل 25% أو 0.5%");
        // Words instead of digits are refused with the same reason as for the other rates. The
        // value stored before, "75 %", is left in place and is shown again after reopening.
        retype(overtime, QStringLiteral("خمسون"));
        QCOMPARE(shownMessage(), refusal);
        QCOMPARE(overtime->error(), refusal);
        m_db.settle();
        QCOMPARE(stored(payroll_settings::overtimeRateKey), QStringLiteral("75 %"));

        reopen();
        QTRY_VERIFY(m_page->overtimeRateField()->isEnabled());
        QCOMPARE(m_page->overtimeRateField()->text(), QStringLiteral("75 %"));
    }

    // The table lists the dated values, oldest first, as read-only cells that say their column. A
    // later value is added with its date; the same date again replaces its amount; the fields are
    // emptied for the next one.
    void minimumWagesAreListedAndAdded()
    {
        presetMinimumWages();
        QTableView *table = m_page->minimumWagesTable();
        QCOMPARE(table->accessibleName(), QStringLiteral("الأجر الوطني الأدنى المضمون"));
        QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ساري من"));
        QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("المبلغ"));
        QCOMPARE(shownMinimumWages(), (QStringList {"01/06/2020 | 20000.00 دج", "01/01/2026 | 24000.00 دج"}));
        // The accessible text of a cell prefixes its column header, and no cell is editable, so
        // values change only through the fields below the table.
        const QModelIndex amount = table->model()->index(1, 1);
        QCOMPARE(amount.data(Qt::AccessibleTextRole).toString(), QStringLiteral("المبلغ: 24000.00 دج"));
        QCOMPARE(table->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("ساري من: 01/06/2020"));
        QVERIFY(!(amount.flags() & Qt::ItemIsEditable));
        QCOMPARE(unnamedControls(m_page.get()), QStringList());

        DateField *date = m_page->minimumWageDateField();
        OutlinedField *wage = m_page->minimumWageAmountField();
        // The date is typed as yyyy-MM-dd text. The amount is typed in Arabic-Indic digits and is
        // read as 28000.
        retype(date, QStringLiteral("2027-01-01"));
        retype(wage, QStringLiteral("٢٨٠٠٠")); // Enter in the amount adds it
        QTRY_COMPARE(shownMessage(), settingsSaved);
        QTRY_COMPARE(shownMinimumWages().size(), 3);
        QCOMPARE(shownMinimumWages().last(), QStringLiteral("01/01/2027 | 28000.00 دج"));
        QCOMPARE(storedMinimumWages(), (QStringList {"2020-06-01=20000", "2026-01-01=24000", "2027-01-01=28000"}));
        // After an add both fields are emptied, ready for the next value.
        QCOMPARE(date->text(), QString());
        QCOMPARE(wage->text(), QString());

        // The calendar button asks the fake date picker, whose answer is written into the field as
        // yyyy-MM-dd.
        m_services.datePicker->answer = QDate(2026, 1, 1);
        QTest::mouseClick(date->calendarButton(), Qt::LeftButton);
        QTRY_COMPARE(date->text(), QStringLiteral("2026-01-01"));
        wage->lineEdit()->setFocus();
        // Here the amount is typed with a comma decimal and added by the button instead of Enter.
        // It is read as 24500.5, and since its date matches the second row, that row's amount is
        // replaced and the count stays 3.
        typeText(wage->lineEdit(), QStringLiteral("24500,5"));
        QTest::mouseClick(m_page->addMinimumWageButton(), Qt::LeftButton);
        QTRY_COMPARE(shownMinimumWages().value(1), QStringLiteral("01/01/2026 | 24500.50 دج"));
        QCOMPARE(shownMinimumWages().size(), 3);
        QCOMPARE(storedMinimumWages(), (QStringList {"2020-06-01=20000", "2026-01-01=24500.5", "2027-01-01=28000"}));

        reopen();
        QTRY_COMPARE(shownMinimumWages().size(), 3);
    }

    // A value without a date, or whose amount is not a number above 0, is refused under its field
    // with what is expected; neither the file nor the table changes.
    void minimumWageRefusals_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("dateError");
        QTest::addColumn<QString>("amountError");
        QTest::newRow("no date") << "" << "30000" << noWageDate << "";
        QTest::newRow("no amount") << "2027-01-01" << "" << "" << noWageAmount;
        QTest::newRow("letters") << "2027-01-01" << "abc" << "" << noWageAmount;
        // A space between thousands is not accepted as a separator.
        QTest::newRow("thousands separator") << "2027-01-01" << "30 000" << "" << noWageAmount;
        QTest::newRow("zero") << "2027-01-01" << "0" << "" << noWageAmount;
        // A date already in the table is used, so the refusal also proves that an invalid amount
        // does not replace the existing one.
        QTest::newRow("negative") << "2026-01-01" << "-24000" << "" << noWageAmount;
        // 1e13 lies beyond the accepted range.
        QTest::newRow("beyond a thousand billion") << "2027-01-01" << "1e13" << "" << noWageAmount;
        // Both fields fail at once, and both errors are shown under their own fields.
        QTest::newRow("neither") << "" << "" << noWageDate << noWageAmount;
    }

    void minimumWageRefusals()
    {
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, dateError);
        QFETCH(QString, amountError);
        presetMinimumWages();
        const QStringList before = storedMinimumWages();

        // retype with an empty string leaves the date field empty. The amount is typed without
        // Enter, so the add happens only through the button click.
        retype(m_page->minimumWageDateField(), date);
        m_page->minimumWageAmountField()->lineEdit()->setFocus();
        typeText(m_page->minimumWageAmountField()->lineEdit(), amount);
        QTest::mouseClick(m_page->addMinimumWageButton(), Qt::LeftButton);

        QCOMPARE(m_page->minimumWageDateField()->error(), dateError);
        QCOMPARE(m_page->minimumWageAmountField()->error(), amountError);
        // The page message shows the date's error when there is one, otherwise the amount's; in
        // the "neither" row the date error wins.
        QCOMPARE(shownMessage(), dateError.isEmpty() ? amountError : dateError);
        m_db.settle();
        QCOMPARE(storedMinimumWages(), before);
        QCOMPARE(shownMinimumWages(), (QStringList {"01/06/2020 | 20000.00 دج", "01/01/2026 | 24000.00 دج"}));
    }

    // Tab goes through the page's controls in reading order, from the income tax to the restore.
    void tabFollowsReadingOrder()
    {
        // Waits for the last rate field to be enabled, since Tab skips disabled widgets.
        QTRY_VERIFY(m_page->overtimeRateField()->isEnabled());
        choice()->setFocus();
        QStringList reached;
        // The cap of 16 ends the loop if focus never reaches the restore button, so the test fails
        // on the comparison instead of looping forever. A null focus widget also stops it.
        for (QWidget *focused = choice(); focused && reached.size() < 16; focused = QApplication::focusWidget()) {
            reached.append(focused->accessibleName());
            if (focused == m_page->restoreButton())
                break;
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        // The calendar button is a tab stop of its own, between the date field and the amount.
        QCOMPARE(reached,
                 (QStringList {"طريقة حساب IRG", "اشتراك صاحب العمل", "حصة صندوق الخدمات الاجتماعية",
                               "مقسوم أيام الغياب", "نسبة الساعات الإضافية", "الأجر الوطني الأدنى المضمون",
                               "تاريخ السريان", "تاريخ السريان — التقويم", "المبلغ الجديد (دج)", "إضافة",
                               "حفظ نسخة احتياطية", "استرجاع نسخة احتياطية"}));
    }

    void failedSaveSaysWhy()
    {
        // With the table renamed the save fails. The table is renamed back before the comparisons
        // so that stored() can still query it, and the message carries the database's own error
        // text.
        m_db.query(QStringLiteral("ALTER TABLE settings RENAME TO settings_away"));
        QVERIFY(chooseEntry(choice(), law));
        QTRY_VERIFY(!shownMessage().isEmpty());
        m_db.query(QStringLiteral("ALTER TABLE settings_away RENAME TO settings"));
        QCOMPARE(shownMessage(), QStringLiteral("❌ تعذّر حفظ الإعدادات: no such table: settings"));
        QCOMPARE(stored(), QString());
    }

    // A backup saved from the page comes back in place of later changes once confirmed, and the
    // window goes back to the dashboard; a file that is no backup is refused, and "إلغاء" changes
    // nothing.
    void backupAndRestore()
    {
        // This test builds its own page inside a NavigationStack, so the page made by init is
        // destroyed first.
        m_page.reset();
        // One company row serves as the marker for whether the backup's data came back.
        m_db.insert(QStringLiteral("entreprises"), RowMap {{QStringLiteral("name"), QStringLiteral("Sarl Atlas")}});
        NavigationStack stack;
        // A plain widget under the page gives the stack depth 2, so the return to the dashboard
        // after a restore shows up as depth 1.
        stack.push(new QWidget);
        auto *page = new SettingsPage;
        stack.push(page);
        stack.resize(900, 600);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        QCOMPARE(unnamedControls(page), QStringList());
        // Messages are looked up on the stack rather than on the page, because the page is gone
        // once a restore returns to the dashboard.
        const auto message = [&stack] {
            const TransientMessage *shown = TransientMessage::current(&stack);
            return shown ? shown->text() : QString();
        };
        const auto companies = [this] { return m_db.query(QStringLiteral("SELECT name FROM entreprises")).size(); };

        const QString backup = QDir(m_db.folder()).filePath(QStringLiteral("payroll-backup.db"));
        m_services.filePicker->answer = backup;
        QTest::mouseClick(page->backUpButton(), Qt::LeftButton);
        QTRY_COMPARE(message(), QStringLiteral("✅ تم حفظ النسخة الاحتياطية: payroll-backup.db"));
        // The name suggested for the backup carries today's date in ISO form.
        QCOMPARE(m_services.filePicker->suggestedNames.last(),
                 QStringLiteral("payroll-backup-%1.db").arg(QDate::currentDate().toString(Qt::ISODate)));
        // Deleting the companies after the backup makes the restored count tell the two states
        // apart.
        m_db.query(QStringLiteral("DELETE FROM entreprises"));

        const QString noise = QDir(m_db.folder()).filePath(QStringLiteral("noise.db"));
        QFile file(noise);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' are not a database. Such a file is refused before any confirmation is
        // asked.
        file.write(QByteArray(4096, 'x'));
        file.close();
        m_services.filePicker->answer = noise;
        QTest::mouseClick(page->restoreButton(), Qt::LeftButton);
        QTRY_COMPARE(message(), QStringLiteral("❌ تعذّر استرجاع النسخة: the file is not a readable SQLite database (file "
                                               "is not a database)"));
        QVERIFY(!page->findChild<ConfirmDialog *>());

        m_services.filePicker->answer = backup;
        // Clicks restore and waits for the dialog; a null result makes the QVERIFY fail if no
        // dialog appears.
        const auto ask = [page] {
            QTest::mouseClick(page->restoreButton(), Qt::LeftButton);
            const bool asked = QTest::qWaitFor([page] { return page->findChild<ConfirmDialog *>() != nullptr; });
            return asked ? page->findChild<ConfirmDialog *>() : nullptr;
        };
        ConfirmDialog *dialog = ask();
        QVERIFY(dialog);
        QCOMPARE(dialog->question(), QStringLiteral("سيتم استبدال كل البيانات الحالية بمحتوى النسخة المختارة. متابعة؟"));
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("إلغاء"));
        // Cancel is the default button of the dialog.
        QVERIFY(dialog->cancelButton()->isDefault());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->findChild<ConfirmDialog *>());
        // After cancelling, nothing is restored and the page stays on the stack.
        m_db.settle();
        QCOMPARE(companies(), 0);
        QCOMPARE(stack.depth(), 2);

        dialog = ask();
        QVERIFY(dialog);
        // Confirming restores the company row, pops back to the dashboard, and leaves exactly one
        // before-restore copy in the backups folder under the data folder.
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(message(), QStringLiteral("✅ تم استرجاع النسخة"));
        QCOMPARE(stack.depth(), 1);
        QCOMPARE(companies(), 1);
        const QDir backups(QDir(m_db.folder()).filePath(QStringLiteral("mirvane/backups")));
        QCOMPARE(backups.entryList({QStringLiteral("before-restore-*.db")}, QDir::Files).size(), 1);
    }
};

QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
