/*
 * Tests WorkerCascade, a chain of three RowComboBoxes (company, branch and worker) filled from a
 * test database. init clears the database and inserts two companies. One company has no branches
 * and three workers, one archived. The other has branches Nord and Sud: Nord has two workers, one
 * archived, Sud has none, and one worker belongs to no branch. Each test then builds a fresh
 * cascade and waits for the company list. Choosing a company shows either its branches or, when it
 * has none, its current workers straight away; choosing a branch shows all of that branch's
 * workers.
 */
#include "components/row_combo_box.h"
#include "components/worker_cascade.h"
#include "support/choose_entry.h"
#include "support/test_database.h"

#include <QApplication>
#include <QtTest>

#include <memory>

class WorkerCascadeTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    std::unique_ptr<WorkerCascade> m_cascade;

    qint64 insert(const QString &sql, const QVariantList &values)
    {
        // Appending RETURNING id makes the insert return the new row, whose id is read from the
        // first result row.
        return m_db.query(sql + QStringLiteral(" RETURNING id"), values).first()["id"].toLongLong();
    }
    // archived defaults to 0, and a null QVariant branch stores no branch.
    qint64 addWorker(const QString &name, qint64 entreprise, const QVariant &branch, int archived = 0)
    {
        return insert(QStringLiteral("INSERT INTO employees (name, entreprise_id, branch_id, is_archived) "
                                     "VALUES (?, ?, ?, ?)"),
                      {name, entreprise, branch, archived});
    }

    QStringList entries(RowComboBox *choice)
    {
        QStringList texts;
        for (int i = 0; i < choice->count(); ++i)
            texts.append(choice->itemText(i));
        return texts;
    }
    RowComboBox *companies() { return m_cascade->entrepriseChoice(); }
    RowComboBox *branches() { return m_cascade->branchChoice(); }
    RowComboBox *workers() { return m_cascade->workerChoice(); }
    // Used before checks that something stays hidden or empty, where a QTRY would pass at once
    // without waiting.
    void settle() { m_db.settle(); }

private slots:
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }

    void init()
    {
        m_db.clear();
        const qint64 alone = insert(QStringLiteral("INSERT INTO entreprises (name) VALUES (?)"), {"Sans branches"});
        const qint64 spread = insert(QStringLiteral("INSERT INTO entreprises (name) VALUES (?)"), {"Avec branches"});
        const qint64 north
            = insert(QStringLiteral("INSERT INTO branches (name, entreprise_id) VALUES (?, ?)"), {"Nord", spread});
        insert(QStringLiteral("INSERT INTO branches (name, entreprise_id) VALUES (?, ?)"), {"Sud", spread});
        // Only Amine and Karim are current workers without a branch at "Sans branches"; Ancien is
        // archived.
        addWorker("Amine", alone, QVariant());
        addWorker("Ancien", alone, QVariant(), 1);
        addWorker("Karim", alone, QVariant());
        addWorker("Nadia", spread, north);
        addWorker("Retraité", spread, north, 1);
        // This worker belongs to the branched company but to no branch, so it appears in neither
        // Nord's nor Sud's list.
        addWorker("Sans branche", spread, QVariant());

        m_cascade = std::make_unique<WorkerCascade>(WorkerCascade::Hints {
            QStringLiteral("اختر شركة"), QStringLiteral("اختر فرع"), QStringLiteral("اختر موظف")});
        m_cascade->resize(400, 300);
        m_cascade->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_cascade.get()));
        // The companies come out alphabetically, "Avec branches" before "Sans branches", though
        // they were inserted the other way round.
        QTRY_COMPARE(entries(companies()), (QStringList {"Avec branches", "Sans branches"}));
    }

    void cleanup() { m_cascade.reset(); }

    void startsWithTheCompaniesAloneAndTheirHints()
    {
        // Only the company box shows until a company is chosen.
        QVERIFY(!branches()->isVisible());
        QVERIFY(!workers()->isVisible());
        QCOMPARE(companies()->currentText(), QString());
        QCOMPARE(companies()->placeholderText(), QStringLiteral("اختر شركة"));
        QCOMPARE(m_cascade->selectedEntreprise(), std::nullopt);
    }

    void companyWithoutBranchesOffersItsCurrentWorkersAtOnce()
    {
        QVERIFY(chooseEntry(companies(), QStringLiteral("Sans branches")));
        QTRY_VERIFY(workers()->isVisible());
        // The archived worker Ancien is left out for a company without branches.
        QCOMPARE(entries(workers()), (QStringList {"Amine", "Karim"}));
        QVERIFY(!branches()->isVisible());
        QCOMPARE(m_cascade->selectedEntreprise()->value("name").toString(), QStringLiteral("Sans branches"));
    }

    void branchOffersAllItsWorkersArchivedIncludedNewestFirst()
    {
        QVERIFY(chooseEntry(companies(), QStringLiteral("Avec branches")));
        QTRY_VERIFY(branches()->isVisible());
        settle();
        QVERIFY(!workers()->isVisible());
        // Sud was inserted after Nord and is listed first.
        QCOMPARE(entries(branches()), (QStringList {"Sud", "Nord"}));

        QVERIFY(chooseEntry(branches(), QStringLiteral("Nord")));
        QTRY_VERIFY(workers()->isVisible());
        // The archived worker Retraité is listed here, first, since it was inserted after Nadia.
        QCOMPARE(entries(workers()), (QStringList {"Retraité", "Nadia"}));
        QVERIFY(chooseEntry(workers(), QStringLiteral("Nadia")));
        QCOMPARE(m_cascade->selectedWorker()->value("name").toString(), QStringLiteral("Nadia"));
        QCOMPARE(m_cascade->selectedBranch()->value("name").toString(), QStringLiteral("Nord"));
    }

    void choosingACompanyAgainClearsTheBranchAndWorker()
    {
        QVERIFY(chooseEntry(companies(), QStringLiteral("Avec branches")));
        QTRY_VERIFY(branches()->isVisible());
        QVERIFY(chooseEntry(branches(), QStringLiteral("Nord")));
        QTRY_VERIFY(workers()->isVisible());
        QVERIFY(chooseEntry(workers(), QStringLiteral("Nadia")));

        QSignalSpy changes(m_cascade.get(), &WorkerCascade::selectionChanged);
        // Choosing the same company again still resets the branch and worker choices and emits
        // selectionChanged.
        QVERIFY(chooseEntry(companies(), QStringLiteral("Avec branches")));
        QTRY_VERIFY(!workers()->isVisible());
        QCOMPARE(m_cascade->selectedBranchId(), std::nullopt);
        QCOMPARE(m_cascade->selectedWorkerId(), std::nullopt);
        QCOMPARE(branches()->currentIndex(), -1);
        QVERIFY(branches()->isVisible());
        QVERIFY(!changes.isEmpty());
    }

    void branchWithoutWorkersShowsNoWorkerList()
    {
        QVERIFY(chooseEntry(companies(), QStringLiteral("Avec branches")));
        QTRY_VERIFY(branches()->isVisible());
        QVERIFY(chooseEntry(branches(), QStringLiteral("Sud")));
        settle();
        // Sud has no workers: the row list empties and the worker box stays hidden.
        QTRY_COMPARE(m_cascade->workerRows().size(), 0);
        QVERIFY(!workers()->isVisible());
        QCOMPARE(m_cascade->selectedWorker(), std::nullopt);
    }
};

QTEST_MAIN(WorkerCascadeTest)
#include "worker_cascade_test.moc"
