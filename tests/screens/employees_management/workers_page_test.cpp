#include "components/date_field.h"
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/transient_message.h"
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

const QString incomplete = QStringLiteral("⚠️ الرجاء إدخال كل البيانات المطلوبة");
const QString saved = QStringLiteral("✅ تم حفظ العامل بنجاح");
const QString notPast = QStringLiteral("❌ لا يمكن اختيار تاريخ اليوم أو المستقبل");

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

    qint64 addCompany(const QString &name) { return m_db.insert("entreprises", {{"name", name}}); }
    qint64 addBranch(qint64 company, const QString &name)
    {
        return m_db.insert("branches", {{"name", name}, {"entreprise_id", company}});
    }

    void openPage(int companies)
    {
        showScreen(m_page, QSize(700, 900));
        QTRY_COMPARE(m_page->companyChoice()->count(), companies);
    }

    // Chooses a company and waits for its branches to be offered (the list hidden when it has none).
    void chooseCompany(const QString &name, int branches)
    {
        QVERIFY(chooseEntry(m_page->companyChoice(), name));
        QTRY_COMPARE(m_page->branchChoice()->count(), branches);
        QTRY_COMPARE(m_page->branchChoice()->isVisible(), branches > 0);
    }

    void save()
    {
        QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("saveWorkerButton")), Qt::LeftButton);
    }

    QString message()
    {
        const TransientMessage *shown = TransientMessage::current(m_page.get());
        return shown ? shown->text() : QString();
    }

    void waitForMessage(const QString &text)
    {
        QTRY_COMPARE(message(), text);
        TransientMessage::current(m_page.get())->hide(); // so that the next one is seen arriving
    }

    QList<RowMap> workers() { return m_db.query(QStringLiteral("SELECT * FROM employees ORDER BY id")); }

    // Company, name, matricule, payment method and status: what a save needs.
    void fillRequired(const QString &company)
    {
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
        m_db.clear();
        m_fakes.forgetRequests();
    }

    void cleanup() { m_page.reset(); }

    void showsTheForm()
    {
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
            {m_page->salaryField(), "الراتب"},
        };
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
        QVERIFY(!m_page->specialRegimeBox()->isChecked());
        const int regimeTop = m_page->specialRegimeBox()->mapTo(m_page.get(), QPoint()).y();
        QVERIFY(regimeTop > m_page->hireDateField()->mapTo(m_page.get(), QPoint()).y());
        QVERIFY(regimeTop < m_page->salaryField()->mapTo(m_page.get(), QPoint()).y());
        QVERIFY(!m_page->branchChoice()->isVisible());
        QVERIFY(!m_page->accountField()->isVisible());
        QCOMPARE(m_page->findChild<QPushButton *>(QStringLiteral("saveWorkerButton"))->text(),
                 QStringLiteral("حفظ العامل"));
        QCOMPARE(unnamedControls(m_page.get()), QStringList());
    }

    void choosingACompanyStartsItsBranchesAfresh()
    {
        const qint64 atlas = addCompany("Sarl Atlas");
        const qint64 djurdjura = addCompany("Djurdjura");
        addCompany("Tassili");
        addBranch(atlas, "Oran");
        addBranch(atlas, "Alger");
        addBranch(djurdjura, "Oran");
        openPage(3);

        chooseCompany(QStringLiteral("Sarl Atlas"), 2);
        QCOMPARE(m_page->branchChoice()->itemText(0), QStringLiteral("Alger")); // newest first
        QVERIFY(chooseEntry(m_page->branchChoice(), QStringLiteral("Oran")));
        QVERIFY(m_page->branchChoice()->selectedId());

        // A branch of the same name elsewhere is another branch: the choice starts again.
        chooseCompany(QStringLiteral("Djurdjura"), 1);
        QCOMPARE(m_page->branchChoice()->selectedId(), std::nullopt);
        QVERIFY(chooseEntry(m_page->branchChoice(), QStringLiteral("Oran")));

        // The company already chosen, chosen again: its branches are read anew.
        addBranch(djurdjura, "Annaba");
        chooseCompany(QStringLiteral("Djurdjura"), 2);
        QCOMPARE(m_page->branchChoice()->selectedId(), std::nullopt);

        chooseCompany(QStringLiteral("Tassili"), 0);
    }

    void dropDownsWorkFromTheKeyboard()
    {
        const qint64 atlas = addCompany("Sarl Atlas");
        addBranch(atlas, "Oran");
        openPage(1);
        QWidget *company = m_page->companyChoice();
        company->setFocus();
        QTest::keyClick(company, Qt::Key_Down);
        QCOMPARE(m_page->companyChoice()->currentText(), QStringLiteral("Sarl Atlas"));
        QTRY_VERIFY(m_page->branchChoice()->isVisible());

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
        chooseCompany(QStringLiteral("Tassili"), 0);
        fillRequired(QStringLiteral("Tassili"));
        save();
        waitForMessage(saved);

        const QList<RowMap> rows = workers();
        QCOMPARE(rows.size(), 1);
        const RowMap &row = rows[0];
        QCOMPARE(row["entreprise_id"].toLongLong(), tassili);
        QVERIFY(row["branch_id"].isNull());
        for (const char *column : {"position", "salary", "birth_date", "ccp_account"}) {
            QVERIFY2(!row[QLatin1String(column)].isNull(), column);
            QCOMPARE(row[QLatin1String(column)].toString(), QString());
        }
        for (const char *column : {"nss", "hire_date", "irg_regime"}) // optional: NULL when not recorded
            QVERIFY2(row[QLatin1String(column)].isNull(), column);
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
        typeText(m_page->matriculeField()->lineEdit(), QStringLiteral(" M-07 "));
        typeText(m_page->nameField()->lineEdit(), QStringLiteral("  كريم بن علي "));
        typeText(m_page->positionField()->lineEdit(), QStringLiteral("Comptable "));
        typeText(m_page->salaryField()->lineEdit(), QStringLiteral("45 000,50 DA"));
        m_fakes.datePicker->answer = QDate(1990, 4, 9);
        QTest::mouseClick(m_page->birthDateField()->calendarButton(), Qt::LeftButton);
        QTRY_COMPARE(m_page->birthDateField()->text(), QStringLiteral("1990-04-09"));
        typeText(m_page->nssField()->lineEdit(), QStringLiteral(" 123456789012  "));
        m_fakes.datePicker->answer = QDate(2019, 9, 1);
        QTest::mouseClick(m_page->hireDateField()->calendarButton(), Qt::LeftButton);
        QTRY_COMPARE(m_page->hireDateField()->text(), QStringLiteral("2019-09-01"));
        m_page->specialRegimeBox()->setFocus();
        QTest::keyClick(m_page->specialRegimeBox(), Qt::Key_Space);
        QVERIFY(chooseEntry(m_page->paymentChoice(), bankEntry));
        typeText(m_page->accountField()->lineEdit(), QStringLiteral(" 0021 ABC "));
        QVERIFY(chooseEntry(m_page->statusChoice(), leftEntry));
        save();
        waitForMessage(saved);

        const RowMap row = workers().value(0);
        const RowMap expected {
            {"matricule", " M-07 "},      {"name", "  كريم بن علي "},    {"position", "Comptable "},
            {"salary", "45 000,50 DA"},   {"entreprise_id", atlas},      {"branch_id", oran},
            {"birth_date", "1990-04-09"}, {"ccp_account", " 0021 ABC "}, {"payment_method", "Bancaire"},
            {"status", "Résilié"},        {"nss", "123456789012"},       {"hire_date", "2019-09-01"},
            {"irg_regime", "special"},
        };
        for (const auto &[column, value] : expected)
            QCOMPARE(row[column].toString(), value.toString());

        for (OutlinedField *field :
             {m_page->matriculeField(), m_page->nameField(), m_page->positionField(),
              static_cast<OutlinedField *>(m_page->birthDateField()), m_page->nssField(),
              static_cast<OutlinedField *>(m_page->hireDateField()), m_page->salaryField(), m_page->accountField()})
            QCOMPARE(field->text(), QString());
        QVERIFY(!m_page->specialRegimeBox()->isChecked());
        for (QComboBox *combo :
             {static_cast<QComboBox *>(m_page->companyChoice()), static_cast<QComboBox *>(m_page->branchChoice()),
              m_page->paymentChoice(), m_page->statusChoice()})
            QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(!m_page->accountField()->isVisible());
        QVERIFY(m_page->branchChoice()->isVisible()); // the last company's branches stay on offer
        QCOMPARE(m_page->branchChoice()->count(), 2);
        QCOMPARE(m_page->companyChoice()->count(), 1);
    }

    // Assistive technology reads the message itself, not a word for "message".
    void theSaveIsAnnouncedByItsText()
    {
        addCompany("Tassili");
        openPage(1);
        save();
        QCOMPARE(
            QAccessible::queryAccessibleInterface(TransientMessage::current(m_page.get()))->text(QAccessible::Name),
            incomplete);
        fillRequired(QStringLiteral("Tassili"));
        save();
        QTRY_COMPARE(message(), saved);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(TransientMessage::current(m_page.get()))->text(QAccessible::Name),
            saved);
    }

    void incompleteFormIsRefused_data()
    {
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
        typeText(m_page->positionField()->lineEdit(), QStringLiteral("Chauffeur"));

        save();
        QCOMPARE(message(), incomplete);
        QTest::qWait(20);
        QCOMPARE(workers().size(), 0);
        QCOMPARE(m_page->positionField()->text(), QStringLiteral("Chauffeur")); // nothing is emptied
        QCOMPARE(m_page->nameField()->text(), given("name") ? QStringLiteral("Karim") : QString());
        QCOMPARE(m_page->statusChoice()->currentIndex(), given("status") ? 1 : -1);
    }

    void aSingleSpaceCountsAsFilled()
    {
        addCompany("Sarl Atlas");
        openPage(1);
        QVERIFY(chooseEntry(m_page->companyChoice(), QStringLiteral("Sarl Atlas")));
        typeText(m_page->nameField()->lineEdit(), QStringLiteral(" "));
        typeText(m_page->matriculeField()->lineEdit(), QStringLiteral(" "));
        QVERIFY(chooseEntry(m_page->paymentChoice(), ccpEntry));
        QVERIFY(chooseEntry(m_page->statusChoice(), suspendedEntry));
        save();
        waitForMessage(saved);
        const RowMap row = workers().value(0);
        QCOMPARE(row["name"].toString(), QStringLiteral(" "));
        QCOMPARE(row["matricule"].toString(), QStringLiteral(" "));
        QCOMPARE(row["status"].toString(), QStringLiteral("Suspendu"));
        QCOMPARE(row["payment_method"].toString(), QStringLiteral("CCP"));
    }

    void accountNumberFollowsThePaymentMethod()
    {
        openPage(0);
        OutlinedField *account = m_page->accountField();
        QVERIFY(chooseEntry(m_page->paymentChoice(), ccpEntry));
        QVERIFY(account->isVisible());
        QCOMPARE(account->label(), QStringLiteral("رقم حساب CCP"));
        typeText(account->lineEdit(), QStringLiteral("0012345 67"));

        QVERIFY(chooseEntry(m_page->paymentChoice(), bankEntry)); // the number stays, only its label changes
        QCOMPARE(account->label(), QStringLiteral("رقم حساب بنكي"));
        QCOMPARE(account->lineEdit()->accessibleName(), QStringLiteral("رقم حساب بنكي"));
        QCOMPARE(account->text(), QStringLiteral("0012345 67"));
        QVERIFY(chooseEntry(m_page->paymentChoice(), ccpEntry));
        QCOMPARE(account->text(), QStringLiteral("0012345 67"));

        QVERIFY(chooseEntry(m_page->paymentChoice(), cashEntry));
        QVERIFY(!account->isVisible());
        QVERIFY(chooseEntry(m_page->paymentChoice(), ccpEntry));
        QVERIFY(account->isVisible());
        QCOMPARE(account->text(), QString());
    }

    void birthDateIsAPastDayFromThePicker()
    {
        openPage(0);
        DateField *birth = m_page->birthDateField();
        m_fakes.datePicker->answer = std::nullopt;
        QTest::keyClick(birth->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QTRY_COMPARE(m_fakes.datePicker->requests.size(), 1);
        const FakeDatePicker::Request asked = m_fakes.datePicker->requests.first();
        QCOMPARE(asked.initial, QDate(2000, 1, 1));
        QCOMPARE(asked.first, QDate(1900, 1, 1));
        QCOMPARE(asked.last, QDate::currentDate().addDays(-1));
        QTest::qWait(20);
        QCOMPARE(birth->text(), QString()); // cancelled

        m_fakes.datePicker->answer = QDate::currentDate().addDays(-1);
        birth->pick();
        QTRY_COMPARE(birth->text(), DateField::format(QDate::currentDate().addDays(-1)));

        for (const QDate refused : {QDate::currentDate(), QDate::currentDate().addYears(1)}) {
            m_fakes.datePicker->answer = refused;
            birth->pick();
            waitForMessage(notPast);
            QCOMPARE(birth->text(), DateField::format(QDate::currentDate().addDays(-1)));
        }
        QCOMPARE(m_fakes.datePicker->requests.last().initial, QDate(2000, 1, 1)); // whatever the field holds
    }

    // Today may be the hire date, a later day may not; the picker opens on the field's date.
    void hireDateIsNotAfterToday()
    {
        openPage(0);
        DateField *hire = m_page->hireDateField();
        m_fakes.datePicker->answer = QDate::currentDate();
        hire->pick();
        QTRY_COMPARE(hire->text(), DateField::format(QDate::currentDate()));
        const FakeDatePicker::Request asked = m_fakes.datePicker->requests.last();
        QCOMPARE(asked.initial, QDate::currentDate());
        QCOMPARE(asked.first, QDate(1950, 1, 1));
        QCOMPARE(asked.last, QDate::currentDate());

        m_fakes.datePicker->answer = QDate::currentDate().addDays(1);
        hire->pick();
        waitForMessage(QStringLiteral("❌ لا يمكن أن يكون تاريخ التوظيف بعد اليوم"));
        QCOMPARE(hire->text(), DateField::format(QDate::currentDate()));
        QCOMPARE(m_fakes.datePicker->requests.last().initial, QDate::currentDate());
    }
};

QTEST_MAIN(WorkersPageTest)
#include "workers_page_test.moc"
