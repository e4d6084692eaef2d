#include "components/confirm_dialog.h"
#include "screens/company_management/entreprises_list_screen.h"
#include "support/accessibility.h"
#include "support/bad_image_files.h"
#include "support/fake_services.h"
#include "support/shown_screen.h"
#include "support/test_database.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString emptyText = QStringLiteral("🚫 لا توجد شركات في الوقت الحالي");

} // namespace

class EntreprisesListScreenTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    std::unique_ptr<EntreprisesListScreen> m_screen;

    qint64 addCompany(const QVariant &name, const QVariant &address = {}, const QVariant &logo = {})
    {
        const QList<RowMap> rows
            = m_db.query(QStringLiteral("INSERT INTO entreprises (name, address, logo) VALUES (?, ?, ?) RETURNING id"),
                         {name, address, logo});
        return rows.first()["id"].toLongLong();
    }

    EntreprisesListScreen *openScreen() { return showScreen(m_screen, QSize(800, 600)); }

    QLabel *emptyLabel() { return m_screen->findChild<QLabel *>(QStringLiteral("emptyText")); }
    bool listShown() { return m_screen->findChild<QScrollArea *>(QStringLiteral("entreprisesScroll"))->isVisible(); }

    QStringList titles()
    {
        QStringList shown;
        for (const EntrepriseCard *card : m_screen->cards())
            shown.append(card->title());
        return shown;
    }

    int companyCount()
    {
        return m_db.query(QStringLiteral("SELECT COUNT(*) AS n FROM entreprises")).first()["n"].toInt();
    }

    ConfirmDialog *pressDelete(EntrepriseCard *card)
    {
        QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
        auto *dialog = m_screen->findChild<ConfirmDialog *>();
        if (dialog && !dialog->isVisible())
            return nullptr;
        return dialog;
    }

    QString writeImage(const QString &fileName) { return m_db.writeImage(fileName, QSize(500, 250)); }

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        FakeServices::install();
    }

    void init() { m_db.clear(); }
    void cleanup() { m_screen.reset(); }

    void emptyDatabaseShowsTheEmptyText()
    {
        openScreen();
        QVERIFY(emptyLabel()->isVisible()); // also while the first load runs
        QCOMPARE(emptyLabel()->text(), emptyText);
        QTest::qWait(50);
        m_db.query(QStringLiteral("SELECT 1")); // the screen's load came before this one
        QTest::qWait(20);
        QVERIFY(emptyLabel()->isVisible());
        QVERIFY(!listShown());
        QVERIFY(m_screen->cards().isEmpty());
    }

    void listsCompaniesNewestFirst()
    {
        addCompany("Sarl Atlas", "12 rue Didouche, Alger");
        addCompany("شركة الأمل", QVariant());
        addCompany("", "Oran");
        openScreen();

        QTRY_COMPARE(titles(), (QStringList {"", "شركة الأمل", "Sarl Atlas"}));
        QVERIFY(!emptyLabel()->isVisible());
        QVERIFY(listShown());
        const QList<EntrepriseCard *> cards = m_screen->cards();
        QCOMPARE(cards[0]->subtitle(), QStringLiteral("Oran"));
        QCOMPARE(cards[1]->subtitle(), QString()); // null address
        QCOMPARE(cards[2]->subtitle(), QStringLiteral("12 rue Didouche, Alger"));
        QCOMPARE(cards[2]->accessibleName(), QStringLiteral("Sarl Atlas"));
        QCOMPARE(cards[2]->deleteButton()->accessibleName(), QStringLiteral("حذف Sarl Atlas"));
        QCOMPARE(cards[1]->deleteButton()->accessibleName(), QStringLiteral("حذف شركة الأمل"));
        QTRY_VERIFY(cards[1]->geometry().top() - cards[0]->geometry().bottom() > 10);
        QCOMPARE(unnamedControls(m_screen.get()), QStringList());
        QCOMPARE(cards[0]->accessibleName(), QStringLiteral("بدون اسم")); // nothing to show, something to say
    }

    void pictureFollowsTheLogo_data()
    {
        QTest::addColumn<QVariant>("logo");
        QTest::addColumn<EntrepriseCard::Picture>("picture");
        QTest::newRow("null") << QVariant() << EntrepriseCard::Picture::BuildingIcon;
        QTest::newRow("empty text") << QVariant(QString("")) << EntrepriseCard::Picture::BuildingIcon;
        QTest::newRow("image file") << QVariant(QStringLiteral("logo.jpg")) << EntrepriseCard::Picture::Logo;
        // Each keeps the empty logo area, and the card still shows its company.
        for (const BadImagePath &bad : badImagePaths(m_db.folder()))
            QTest::newRow(bad.name) << QVariant(bad.path) << EntrepriseCard::Picture::Blank;
    }

    void pictureFollowsTheLogo()
    {
        QFETCH(QVariant, logo);
        QFETCH(EntrepriseCard::Picture, picture);
        if (logo.toString() == QLatin1String("logo.jpg"))
            logo = writeImage(QStringLiteral("logo.jpg"));
        addCompany("Atlas", "Alger", logo);
        openScreen();

        QTRY_COMPARE(m_screen->cards().size(), 1);
        EntrepriseCard *card = m_screen->cards().first();
        QTRY_COMPARE(card->picture(), picture);
        QCOMPARE(card->title(), QStringLiteral("Atlas"));
        QCOMPARE(card->subtitle(), QStringLiteral("Alger"));
        if (picture == EntrepriseCard::Picture::Logo)
            QCOMPARE(card->logo().deviceIndependentSize().toSize(), QSize(50, 25));
    }

    void confirmedDeletionOfTheLastCompanyShowsTheEmptyText()
    {
        addCompany("Sarl Atlas");
        openScreen();
        QTRY_COMPARE(m_screen->cards().size(), 1);

        ConfirmDialog *dialog = pressDelete(m_screen->cards().first());
        QVERIFY(dialog);
        QCOMPARE(dialog->question(), QStringLiteral("حذف الشركة «Sarl Atlas»؟"));
        QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("حذف"));
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("إلغاء"));
        QCOMPARE(unnamedControls(dialog), QStringList());
        QCOMPARE(companyCount(), 1); // nothing deleted before the answer

        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(emptyLabel()->isVisible());
        QVERIFY(!listShown());
        QCOMPARE(companyCount(), 0);
    }

    void cancelledDeletionKeepsTheCompany()
    {
        addCompany("Sarl Atlas");
        addCompany("Djurdjura");
        openScreen();
        QTRY_COMPARE(m_screen->cards().size(), 2);

        ConfirmDialog *dialog = pressDelete(m_screen->cards().last());
        QVERIFY(dialog);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_screen->findChild<ConfirmDialog *>());
        QTest::qWait(20);
        QCOMPARE(companyCount(), 2);
        QCOMPARE(titles(), (QStringList {"Djurdjura", "Sarl Atlas"}));
    }

    void deletionKeepsTheOtherCards()
    {
        addCompany("Sarl Atlas");
        addCompany("Djurdjura");
        addCompany("Tassili");
        openScreen();
        QTRY_COMPARE(m_screen->cards().size(), 3);
        const QPointer<EntrepriseCard> first = m_screen->cards().first();

        ConfirmDialog *dialog = pressDelete(m_screen->cards().at(1));
        QTest::keyClick(dialog->confirmButton(), Qt::Key_Space); // by keyboard
        QTRY_COMPARE(titles(), (QStringList {"Tassili", "Sarl Atlas"}));
        QCOMPARE(first.data(), m_screen->cards().first()); // the list was not rebuilt from scratch
        QCOMPARE(m_db.query(QStringLiteral("SELECT name FROM entreprises ORDER BY id")).size(), 2);
    }

    void resultsAfterTheScreenClosedAreDropped()
    {
        addCompany("Sarl Atlas", {}, writeImage(QStringLiteral("late.png")));
        auto *screen = new EntreprisesListScreen;
        screen->show();
        delete screen; // before the companies arrive
        m_db.query(QStringLiteral("SELECT 1")); // the screen's load has been answered by now
        QTest::qWait(50);

        openScreen();
        QTRY_COMPARE(m_screen->cards().size(), 1);
        EntrepriseCard *card = m_screen->cards().first();
        card->repaint(); // asks for the logo
        QCoreApplication::processEvents(); // starts reading it
        m_screen.reset(); // before the logo arrives
        QTest::qWait(200);
        QCOMPARE(companyCount(), 1);
    }
};

QTEST_MAIN(EntreprisesListScreenTest)
#include "entreprises_list_screen_test.moc"
