/*
 * Drives WorkCertificatePage inside a NavigationStack over a seeded test database. Each test picks
 * a company, an optional branch and a worker through the WorkerCascade combos and presses the
 * create button. It then inspects the AlgerianWorkCertificatePage pushed on top through
 * entrepriseData and workerData, or checks that the stack stayed at depth 2. init clears the
 * database, inserts two companies, one branch and three workers, and builds a fresh stack, so
 * every test starts from the same rows; cleanup destroys the stack. The cases cover the hire-date
 * fallback, branch and archived workers, rows deleted after choosing, a worker without a company
 * and returning from the preview.
 */
#include "components/navigation_stack.h"
#include "components/row_combo_box.h"
#include "components/title_bar.h"
#include "components/transient_message.h"
#include "components/worker_cascade.h"
#include "documents/certificate_document.h"
#include "screens/certificates/algerian_work_certificate_page.h"
#include "screens/certificates/work_certificate_page.h"
#include "screens/certificates/work_screen.h"
#include "support/accessibility.h"
#include "support/choose_entry.h"
#include "support/fake_services.h"
#include "support/test_database.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

class WorkCertificatePageTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Owns every page pushed on it; resetting it in cleanup deletes the frame and any preview
    // before the next init.
    std::unique_ptr<NavigationStack> m_stack;
    WorkCertificatePage *m_page = nullptr;
    qint64 m_atlas = 0; // a company with every column filled, without branches
    qint64 m_djurdjura = 0; // a company with a branch "Tizi"

    // Appends RETURNING id to the statement and reads the id from the first returned row.
    qint64 insert(const QString &sql, const QVariantList &values)
    {
        return m_db.query(sql + QStringLiteral(" RETURNING id"), values).first()["id"].toLongLong();
    }
    // Every worker gets the same position, salary, birth date, account and created_at, and
    // created_at is the value the hire-date tests expect as fallback. A null QVariant stores a
    // NULL branch; archived defaults to 0.
    qint64 addWorker(const QString &name, const QVariant &entreprise, const QVariant &branch, int archived = 0)
    {
        return insert(QStringLiteral("INSERT INTO employees (name, entreprise_id, branch_id, position, salary, "
                                     "birth_date, ccp_account, is_archived, created_at) "
                                     "VALUES (?, ?, ?, 'Comptable', '45000', '1990-01-15', '0012345 67', ?, "
                                     "'2024-03-05 09:41:27')"),
                      {name, entreprise, branch, archived});
    }

    WorkerCascade *cascade() { return m_page->cascade(); }
    void settle() { m_db.settle(); }
    void press() { QTest::mouseClick(m_page->createButton(), Qt::LeftButton); }
    // Null until the certificate page is on top, so QTRY_VERIFY(preview()) waits for the push.
    AlgerianWorkCertificatePage *preview() { return qobject_cast<AlgerianWorkCertificatePage *>(m_stack->top()); }

    // Chooses company, branch (when given) and worker as a user does.
    void chooseWorker(const QString &company, const QString &branch, const QString &worker)
    {
        QVERIFY(chooseEntry(cascade()->entrepriseChoice(), company));
        if (!branch.isEmpty()) {
            // The branch combo is only shown after a company with branches is chosen, and it
            // appears asynchronously.
            QTRY_VERIFY(cascade()->branchChoice()->isVisible());
            QVERIFY(chooseEntry(cascade()->branchChoice(), branch));
        }
        // Workers are loaded after the earlier choices, so the test waits until the wanted name is
        // actually offered.
        QTRY_VERIFY(cascade()->workerChoice()->findText(worker) >= 0);
        QVERIFY(chooseEntry(cascade()->workerChoice(), worker));
    }

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        FakeServices::install();
    }

    void init()
    {
        m_db.clear();
        m_atlas = insert(QStringLiteral("INSERT INTO entreprises (name, address, activity, sigle, capital, "
                                        "register_number, register_date, nif, nis, bank_account, fax, phone, email, "
                                        "adherent_number, logo) VALUES ('Sarl Atlas', 'Oran', 'Bâtiment', 'SA', "
                                        "'100000', 'RC-16/00-123', '2020-01-02', 'NIF-1', 'NIS-1', 'BNA 001', "
                                        "'041 11', '041 22', 'contact@atlas.dz', 'ADH-9', '/tmp/logo.png')"),
                         {});
        // Only the name is filled, so its other columns are NULL, which the branch test checks
        // through address.
        m_djurdjura = insert(QStringLiteral("INSERT INTO entreprises (name) VALUES ('Djurdjura')"), {});
        const qint64 tizi
            = insert(QStringLiteral("INSERT INTO branches (name, entreprise_id) VALUES ('Tizi', ?)"), {m_djurdjura});
        addWorker(QStringLiteral("Amine"), m_atlas, QVariant());
        addWorker(QStringLiteral("Nadia"), m_djurdjura, tizi);
        // Same company and branch as Nadia but archived, to show that archived workers are still
        // offered and carried.
        addWorker(QStringLiteral("Ancienne"), m_djurdjura, tizi, 1);

        m_stack = std::make_unique<NavigationStack>();
        // A plain widget underneath puts the frame at depth 2 and a pushed certificate at depth 3,
        // so depth tells whether anything opened.
        m_stack->push(new QWidget);
        auto *frame = new WorkScreen;
        m_stack->push(frame);
        // A fresh WorkScreen must show the certificate page first; QVERIFY stops the test setup
        // otherwise.
        m_page = qobject_cast<WorkCertificatePage *>(frame->contentPage());
        QVERIFY(m_page);
        m_stack->resize(900, 600);
        m_stack->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_stack.get()));
        // Companies arrive asynchronously; two rows were inserted above.
        QTRY_COMPARE(cascade()->entrepriseChoice()->count(), 2);
    }

    void cleanup() { m_stack.reset(); }

    void showsTheChoicesAndTheButton()
    {
        QCOMPARE(m_page->titleBar()->titleLabel()->text(), QStringLiteral("إصدار شهادة عمل"));
        QCOMPARE(cascade()->entrepriseChoice()->placeholderText(), QStringLiteral("اختر شركة"));
        QCOMPARE(cascade()->branchChoice()->placeholderText(), QStringLiteral("اختر فرع"));
        QCOMPARE(cascade()->workerChoice()->placeholderText(), QStringLiteral("اختر موظف"));
        QCOMPARE(cascade()->entrepriseChoice()->width(), m_page->width() - 32); // full width, margins of 16
        QCOMPARE(m_page->createButton()->text(), QStringLiteral("إنشاء شهادة عمل"));
        QVERIFY(m_page->createButton()->isEnabled());
        QCOMPARE(unnamedControls(m_page), QStringList());
    }

    void withoutAWorkerTheButtonDoesNothing()
    {
        // Pressed with nothing chosen at all.
        press();
        QVERIFY(chooseEntry(cascade()->entrepriseChoice(), QStringLiteral("Djurdjura")));
        QTRY_VERIFY(cascade()->branchChoice()->isVisible());
        press(); // company chosen, its workers not offered before a branch
        // settle and the short wait let any query started by the presses be answered before the
        // depth is checked.
        settle();
        QTest::qWait(20);
        QCOMPARE(m_stack->depth(), 2);
    }

    void companyDataHasItsFifteenEntriesAndWorkerDataItsSeven()
    {
        chooseWorker(QStringLiteral("Sarl Atlas"), {}, QStringLiteral("Amine"));
        press();
        QTRY_VERIFY(preview());
        // Sarl Atlas has every column filled and no branch, so the fifteenth entry holds the fixed
        // headquarters label.
        const RowMap company = preview()->entrepriseData();
        // Comparing keys() with a list fixes the order in which RowMap returns its fourteen
        // columns followed by branch.
        QCOMPARE(company.keys(),
                 (QStringList {"name", "address", "activity", "sigle", "capital", "register_number", "register_date",
                               "nif", "nis", "bank_account", "fax", "phone", "email", "adherent_number", "branch"}));
        const QStringList values {"Sarl Atlas",       "Oran",  "Bâtiment",     "SA",      "100000", "RC-16/00-123",
                                  "2020-01-02",       "NIF-1", "NIS-1",        "BNA 001", "041 11", "041 22",
                                  "contact@atlas.dz", "ADH-9", "المقر الرئيسي"};
        // Values are matched by position against the key order just checked.
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(company.value(company.keys()[i]).toString(), values[i]);

        const RowMap worker = preview()->workerData();
        QCOMPARE(worker.keys(),
                 (QStringList {"name", "position", "salary", "birth_date", "hire_date", "ccp_account", "is_archived"}));
        QCOMPARE(worker["name"].toString(), QStringLiteral("Amine"));
        QCOMPARE(worker["position"].toString(), QStringLiteral("Comptable"));
        QCOMPARE(worker["salary"].toString(), QStringLiteral("45000"));
        QCOMPARE(worker["birth_date"].toString(), QStringLiteral("1990-01-15"));
        QCOMPARE(worker["hire_date"].toString(), QStringLiteral("2024-03-05 09:41:27")); // the row's created_at
        QCOMPARE(worker["ccp_account"].toString(), QStringLiteral("0012345 67"));
        QCOMPARE(worker["is_archived"].toLongLong(), 0);
    }

    // The certificate dates the employment from the recorded hire date; only a worker without one
    // is dated from the day it was entered in the program.
    void hireDateIsTheRecordedOneOrTheDayOfEntry_data()
    {
        QTest::addColumn<QVariant>("recorded");
        QTest::addColumn<QString>("hireDate");
        QTest::addColumn<QString>("certificateDate");
        // A recorded date is kept as stored and written day-month-year on the certificate, e.g.
        // 2019-09-01 becomes 01-09-2019.
        QTest::newRow("recorded") << QVariant("2019-09-01") << "2019-09-01" << "01-09-2019";
        // NULL and an empty string both fall back to created_at; its date part 2024-03-05 becomes
        // 05-03-2024.
        QTest::newRow("not recorded") << QVariant() << "2024-03-05 09:41:27" << "05-03-2024";
        QTest::newRow("empty") << QVariant("") << "2024-03-05 09:41:27" << "05-03-2024";
    }

    void hireDateIsTheRecordedOneOrTheDayOfEntry()
    {
        QFETCH(QVariant, recorded);
        QFETCH(QString, hireDate);
        QFETCH(QString, certificateDate);
        // Updated before choosing, so the press reads the new value.
        m_db.query(QStringLiteral("UPDATE employees SET hire_date = ? WHERE name = 'Amine'"), {recorded});
        chooseWorker(QStringLiteral("Sarl Atlas"), {}, QStringLiteral("Amine"));
        press();
        QTRY_VERIFY(preview());
        QCOMPARE(preview()->workerData()["hire_date"].toString(), hireDate);
        // workCertificateOf builds the certificate from the two maps; its hireDate holds the
        // reformatted date.
        QCOMPARE(workCertificateOf(preview()->entrepriseData(), preview()->workerData()).hireDate, certificateDate);
    }

    void branchWorkerCarriesTheBranchNameArchivedIncluded()
    {
        chooseWorker(QStringLiteral("Djurdjura"), QStringLiteral("Tizi"), QStringLiteral("Ancienne"));
        press();
        QTRY_VERIFY(preview());
        QCOMPARE(preview()->entrepriseData()["branch"].toString(), QStringLiteral("Tizi"));
        QCOMPARE(preview()->entrepriseData()["name"].toString(), QStringLiteral("Djurdjura"));
        // Djurdjura was inserted with its name only.
        QVERIFY(preview()->entrepriseData()["address"].isNull());
        QCOMPARE(preview()->workerData()["is_archived"].toLongLong(), 1);
    }

    // Rows removed while the page is open: the certificate opens with what remains.
    void missingCompanyOrBranchRow_data()
    {
        QTest::addColumn<QString>("deletion");
        QTest::addColumn<bool>("companyFound");
        // With the company row gone, name turns NULL while the branch name is still found.
        QTest::newRow("company gone") << "DELETE FROM entreprises WHERE name = 'Djurdjura'" << false;
        // With the branch row gone, the company is still found and its branch falls back to the
        // headquarters label.
        QTest::newRow("branch gone") << "DELETE FROM branches" << true;
    }

    void missingCompanyOrBranchRow()
    {
        QFETCH(QString, deletion);
        QFETCH(bool, companyFound);
        chooseWorker(QStringLiteral("Djurdjura"), QStringLiteral("Tizi"), QStringLiteral("Nadia"));
        m_db.query(deletion);
        press();
        QTRY_VERIFY(preview());
        const RowMap company = preview()->entrepriseData();
        // The map keeps all fifteen keys even when the company row is missing.
        QCOMPARE(company.size(), 15);
        QCOMPARE(company["name"].isNull(), !companyFound);
        // mid(1, 13) takes address through adherent_number, leaving out name and branch; Djurdjura
        // has none of them either way.
        for (const QString &key : company.keys().mid(1, 13))
            QVERIFY(company[key].isNull());
        QCOMPARE(company["branch"].toString(), companyFound ? QStringLiteral("المقر الرئيسي") : QStringLiteral("Tizi"));
    }

    void workerWithoutCompanyOpensNothing()
    {
        // Nadia keeps her branch, so the cascade still offers her under Tizi although her company
        // column is empty.
        m_db.query(QStringLiteral("UPDATE employees SET entreprise_id = NULL WHERE name = 'Nadia'"));
        chooseWorker(QStringLiteral("Djurdjura"), QStringLiteral("Tizi"), QStringLiteral("Nadia"));
        press();
        settle();
        QTest::qWait(20);
        QCOMPARE(m_stack->depth(), 2);
        // The press opens no certificate and shows no transient message either.
        QCOMPARE(TransientMessage::current(m_page), nullptr);
    }

    void goingBackKeepsTheChoices()
    {
        chooseWorker(QStringLiteral("Djurdjura"), QStringLiteral("Tizi"), QStringLiteral("Nadia"));
        press();
        QTRY_VERIFY(preview());
        QCOMPARE(m_stack->depth(), 3);
        // The preview's own title-bar back button pops it off the stack.
        QTest::mouseClick(preview()->findChild<TitleBar *>()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(m_stack->depth(), 2);
        // The page stayed alive under the preview, so all three combos still hold what was chosen.
        QCOMPARE(cascade()->entrepriseChoice()->currentText(), QStringLiteral("Djurdjura"));
        QCOMPARE(cascade()->branchChoice()->currentText(), QStringLiteral("Tizi"));
        QCOMPARE(cascade()->workerChoice()->currentText(), QStringLiteral("Nadia"));
        press(); // and opens again
        QTRY_COMPARE(m_stack->depth(), 3);
    }
};

QTEST_MAIN(WorkCertificatePageTest)
#include "work_certificate_page_test.moc"
