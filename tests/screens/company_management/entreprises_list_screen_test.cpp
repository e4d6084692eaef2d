/*
 * Drives the company list screen through real mouse and key events against a test database,
 * checking both what the widgets show and what the rows hold afterwards. initTestCase sets
 * right-to-left layout and installs fake services once; init clears the database and cleanup
 * destroys the screen, so every test seeds its own rows with addCompany before calling openScreen.
 * The screen loads companies and logos asynchronously, so checks on loaded state use QTRY macros
 * or wait on a database round trip. The helpers share m_db and m_screen: they look up the screen's
 * cards and dialogs and read stored values straight from the table.
 */
#include "components/confirm_dialog.h"
#include "components/outlined_field.h"
#include "components/transient_message.h"
#include "screens/company_management/entreprise_iep_dialog.h"
#include "screens/company_management/entreprises_list_screen.h"
#include "screens/company_management/iep_fields.h"
#include "support/accessibility.h"
#include "support/bad_image_files.h"
#include "support/fake_services.h"
#include "support/shown_screen.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The exact text the empty-state label must show, both during and after the first load.
const QString emptyText = QStringLiteral("🚫 لا توجد شركات في الوقت الحالي");

} // namespace

// Holds one database and at most one screen under test; every helper reads from these two members.
class EntreprisesListScreenTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Filled by openScreen and reset by cleanup, which also destroys any dialog still parented to
    // the screen.
    std::unique_ptr<EntreprisesListScreen> m_screen;

    // Uses RETURNING id so callers can target the new row in later UPDATE and SELECT statements.
    // Defaulted arguments are invalid QVariants, which listsCompaniesNewestFirst expects to show
    // as a null address.
    qint64 addCompany(const QVariant &name, const QVariant &address = {}, const QVariant &logo = {})
    {
        const QList<RowMap> rows
            = m_db.query(QStringLiteral("INSERT INTO entreprises (name, address, logo) VALUES (?, ?, ?) RETURNING id"),
                         {name, address, logo});
        return rows.first()["id"].toLongLong();
    }

    // Uses a fixed 800×600 size so layout checks such as card spacing and button order run on the
    // same geometry in every test.
    EntreprisesListScreen *openScreen() { return showScreen(m_screen, QSize(800, 600)); }

    // Both lookups go by object name, so renaming those objects in the screen breaks every test
    // that uses these helpers.
    QLabel *emptyLabel() { return m_screen->findChild<QLabel *>(QStringLiteral("emptyText")); }
    bool listShown() { return m_screen->findChild<QScrollArea *>(QStringLiteral("entreprisesScroll"))->isVisible(); }

    // Titles come back in the screen's card order, so a comparison checks both content and sort
    // order.
    QStringList titles()
    {
        QStringList shown;
        for (const EntrepriseCard *card : m_screen->cards())
            shown.append(card->title());
        return shown;
    }

    // Counts in the table itself, independent of what the screen shows.
    int companyCount()
    {
        return m_db.query(QStringLiteral("SELECT COUNT(*) AS n FROM entreprises")).first()["n"].toInt();
    }

    // A hidden dialog is returned as null so that QVERIFY(dialog) fails instead of letting a test
    // click buttons nobody can see.
    ConfirmDialog *pressDelete(EntrepriseCard *card)
    {
        QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
        auto *dialog = m_screen->findChild<ConfirmDialog *>();
        if (dialog && !dialog->isVisible())
            return nullptr;
        return dialog;
    }

    // Writes a 500×250 image into the test folder and returns its path; pictureFollowsTheLogo
    // expects it drawn at 50×25.
    QString writeImage(const QString &fileName) { return m_db.writeImage(fileName, QSize(500, 250)); }

    // Presses the card's seniority button and gives the dialog it opens.
    EntrepriseIepDialog *openIep(EntrepriseCard *card)
    {
        QTest::mouseClick(card->iepButton(), Qt::LeftButton);
        EntrepriseIepDialog *dialog = nullptr;
        // QTRY_VERIFY returns from the enclosing function on failure, which a function returning a
        // pointer cannot do bare, so it runs inside an immediately called lambda returning void.
        [&] { QTRY_VERIFY((dialog = m_screen->findChild<EntrepriseIepDialog *>()) && dialog->isVisible()); }();
        return dialog;
    }
    // Waits until the dialog no longer exists as a child of the screen; merely hiding it would not
    // satisfy this.
    void waitForIepClosed() { QTRY_VERIFY(!m_screen->findChild<EntrepriseIepDialog *>()); }
    // Select-all then Backspace clears the field by keystroke, so the field sees the same edits a
    // user makes; an empty text leaves it cleared.
    static void retype(OutlinedField *field, const QString &text)
    {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        typeText(field->lineEdit(), text);
    }
    // The stored rule, "rate/cap", "-" for a null column.
    QString storedIep(qint64 id)
    {
        // value(0) yields an empty map when no row matches, so both columns then read as null and
        // the result is "-/-". A rate of 2.5 with cap 30 gives "2.5/30".
        const RowMap row
            = m_db.query(QStringLiteral("SELECT iep_rate, iep_cap FROM entreprises WHERE id = ?"), {id}).value(0);
        const auto text = [](const QVariant &value) {
            return value.isNull() ? QStringLiteral("-") : QString::number(value.toDouble());
        };
        return text(row.value(QStringLiteral("iep_rate"))) + QLatin1Char('/')
            + text(row.value(QStringLiteral("iep_cap")));
    }

private slots:
    void initTestCase()
    {
        // Set before any screen exists so every widget lays out right to left;
        // cardButtonsAreReachedByKeyboard checks the resulting button positions.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        FakeServices::install();
    }

    // Runs before each test, so counts and card lists start from an empty table.
    void init() { m_db.clear(); }
    void cleanup() { m_screen.reset(); }

    void emptyDatabaseShowsTheEmptyText()
    {
        openScreen();
        // The label must already be visible before any result has arrived, not only after an empty
        // result.
        QVERIFY(emptyLabel()->isVisible()); // also while the first load runs
        QCOMPARE(emptyLabel()->text(), emptyText);
        QTest::qWait(50);
        // Per the comment, the screen's load was queued first, so once this query returns the load
        // has been answered; the short wait lets its result reach the screen.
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

        // The last inserted row comes first, so the unnamed company heads the list and "Sarl
        // Atlas", inserted first, ends it.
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
        // Retried because the cards may still be laid out; the gap between neighbouring cards must
        // exceed 10 pixels.
        QTRY_VERIFY(cards[1]->geometry().top() - cards[0]->geometry().bottom() > 10);
        // An empty list means every control on the screen carries an accessible name, including
        // the card with an empty title checked next.
        QCOMPARE(unnamedControls(m_screen.get()), QStringList());
        QCOMPARE(cards[0]->accessibleName(), QStringLiteral("بدون اسم")); // nothing to show, something to say
    }

    void pictureFollowsTheLogo_data()
    {
        QTest::addColumn<QVariant>("logo");
        QTest::addColumn<EntrepriseCard::Picture>("picture");
        // A null logo and an empty string both fall back to the building icon rather than trying
        // to load a file.
        QTest::newRow("null") << QVariant() << EntrepriseCard::Picture::BuildingIcon;
        QTest::newRow("empty text") << QVariant(QString("")) << EntrepriseCard::Picture::BuildingIcon;
        // The marker "logo.jpg" is swapped in the test body for the path of a freshly written
        // image.
        QTest::newRow("image file") << QVariant(QStringLiteral("logo.jpg")) << EntrepriseCard::Picture::Logo;
        // Each keeps the empty logo area, and the card still shows its company.
        for (const BadImagePath &bad : badImagePaths(m_db.folder()))
            QTest::newRow(bad.name) << QVariant(bad.path) << EntrepriseCard::Picture::Blank;
    }

    void pictureFollowsTheLogo()
    {
        QFETCH(QVariant, logo);
        QFETCH(EntrepriseCard::Picture, picture);
        // Only the marker row gets a real file; every other row keeps its logo value as stored.
        if (logo.toString() == QLatin1String("logo.jpg"))
            logo = writeImage(QStringLiteral("logo.jpg"));
        addCompany("Atlas", "Alger", logo);
        openScreen();

        QTRY_COMPARE(m_screen->cards().size(), 1);
        EntrepriseCard *card = m_screen->cards().first();
        // Retried because the picture kind can change once the logo has been read.
        QTRY_COMPARE(card->picture(), picture);
        QCOMPARE(card->title(), QStringLiteral("Atlas"));
        QCOMPARE(card->subtitle(), QStringLiteral("Alger"));
        // The 500×250 file must be drawn at 50×25 device-independent pixels.
        if (picture == EntrepriseCard::Picture::Logo)
            QCOMPARE(card->logo().deviceIndependentSize().toSize(), QSize(50, 25));
    }

    void confirmedDeletionOfTheLastCompanyShowsTheEmptyText()
    {
        addCompany("Sarl Atlas");
        openScreen();
        QTRY_COMPARE(m_screen->cards().size(), 1);

        // The question quotes the company's name, and nothing is removed until an answer is given.
        ConfirmDialog *dialog = pressDelete(m_screen->cards().first());
        QVERIFY(dialog);
        QCOMPARE(dialog->question(), QStringLiteral("حذف الشركة «Sarl Atlas»؟"));
        QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("حذف"));
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("إلغاء"));
        QCOMPARE(unnamedControls(dialog), QStringList());
        QCOMPARE(companyCount(), 1); // nothing deleted before the answer

        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // Confirming deletes the row and, with no company left, swaps the list for the empty
        // label.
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

        // The last card is "Sarl Atlas", the oldest row.
        ConfirmDialog *dialog = pressDelete(m_screen->cards().last());
        QVERIFY(dialog);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_screen->findChild<ConfirmDialog *>());
        // The short wait gives a late deletion time to land before the count is checked.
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
        // A QPointer becomes null if the card is destroyed, so comparing it below shows the same
        // card object survived.
        const QPointer<EntrepriseCard> first = m_screen->cards().first();

        // Deletes the middle card, "Djurdjura", leaving the newest and oldest in order.
        ConfirmDialog *dialog = pressDelete(m_screen->cards().at(1));
        QTest::keyClick(dialog->confirmButton(), Qt::Key_Space); // by keyboard
        QTRY_COMPARE(titles(), (QStringList {"Tassili", "Sarl Atlas"}));
        QCOMPARE(first.data(), m_screen->cards().first()); // the list was not rebuilt from scratch
        // Two rows remain in the table after the keyboard confirmation.
        QCOMPARE(m_db.query(QStringLiteral("SELECT name FROM entreprises ORDER BY id")).size(), 2);
    }

    // The card's seniority button opens a dialog filled with the stored rule; "حفظ" stores what is
    // typed (an empty field as none) and the dialog opened again shows it; "إلغاء" stores nothing.
    void seniorityRuleIsChangedFromTheList()
    {
        const qint64 atlas = addCompany("Sarl Atlas");
        // Only the rate is set, so the dialog must show an empty cap field for the null column.
        m_db.query(QStringLiteral("UPDATE entreprises SET iep_rate = 1 WHERE id = ?"), {atlas});
        openScreen();
        QTRY_COMPARE(m_screen->cards().size(), 1);
        EntrepriseCard *card = m_screen->cards().first();
        QCOMPARE(card->iepButton()->accessibleName(), QStringLiteral("تعويض الخبرة Sarl Atlas"));
        QCOMPARE(card->iepButton()->toolTip(), QStringLiteral("تعويض الخبرة"));

        EntrepriseIepDialog *dialog = openIep(card);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("تعويض الخبرة"));
        QCOMPARE(dialog->fields()->rateField()->text(), QStringLiteral("1"));
        QCOMPARE(dialog->fields()->capField()->text(), QString());
        QCOMPARE(dialog->fields()->rateField()->lineEdit()->accessibleName(),
                 QStringLiteral("نسبة تعويض الخبرة لكل سنة (%)"));
        QCOMPARE(dialog->fields()->capField()->lineEdit()->accessibleName(), QStringLiteral("الحد الأقصى (%)"));
        QCOMPARE(unnamedControls(dialog), QStringList());
        // The rate field takes focus once the dialog opens, so typing can start at once.
        QTRY_VERIFY(dialog->fields()->rateField()->lineEdit()->hasFocus());

        // Typed with Arabic-Indic digits and a comma; it must be stored as 2.5.
        retype(dialog->fields()->rateField(), QStringLiteral("٢,٥"));
        retype(dialog->fields()->capField(), QStringLiteral("30"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForIepClosed();
        QTRY_VERIFY(TransientMessage::current(m_screen.get()));
        QCOMPARE(TransientMessage::current(m_screen.get())->text(), QStringLiteral("✅ تم حفظ تعويض الخبرة"));
        QCOMPARE(storedIep(atlas), QStringLiteral("2.5/30"));
        // The card's own row copy is updated in place, and the card object is kept.
        QTRY_COMPARE(card->row().value(QStringLiteral("iep_cap")).toDouble(), 30.0);
        QCOMPARE(m_screen->cards().first(), card); // the list was not rebuilt

        dialog = openIep(card);
        QCOMPARE(dialog->fields()->rateField()->text(), QStringLiteral("2.5"));
        QCOMPARE(dialog->fields()->capField()->text(), QStringLiteral("30"));
        // The rate is cleared but the dialog is cancelled; settle lets any pending write finish,
        // so the unchanged value proves nothing was stored.
        retype(dialog->fields()->rateField(), QString());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        waitForIepClosed();
        m_db.settle();
        QCOMPARE(storedIep(atlas), QStringLiteral("2.5/30"));

        dialog = openIep(card);
        retype(dialog->fields()->rateField(), QString());
        retype(dialog->fields()->capField(), QString());
        // Pressing Return in the cap field saves like the save button, and both cleared fields
        // become NULL.
        QTest::keyClick(dialog->fields()->capField()->lineEdit(), Qt::Key_Return); // Enter saves too
        waitForIepClosed();
        QTRY_COMPARE(storedIep(atlas), QStringLiteral("-/-"));
        QTRY_VERIFY(card->row().value(QStringLiteral("iep_rate")).isNull());
        dialog = openIep(card);
        QCOMPARE(dialog->fields()->rateField()->text(), QString());
        QCOMPARE(dialog->fields()->capField()->text(), QString());
    }

    // The same dialog holds the company's paying institution and account, filled with the stored ones:
    // "حفظ" stores them trimmed (NULL for nothing), "إلغاء" stores nothing, and they show again.
    void paymentIsChangedFromTheList()
    {
        const qint64 atlas = addCompany("Sarl Atlas");
        // The stored account contains an inner space, which the field must show unchanged.
        m_db.query(QStringLiteral("UPDATE entreprises SET bank_account = '0012345678 90', iep_rate = 1 WHERE id = ?"),
                   {atlas});
        // Reads both columns fresh on each call, so retried checks see later writes.
        const auto stored = [&] {
            const RowMap row = m_db.query(QStringLiteral("SELECT * FROM entreprises WHERE id = ?"), {atlas}).value(0);
            return QVariantList {row["bank_account"], row["paying_institution"]};
        };
        openScreen();
        QTRY_COMPARE(m_screen->cards().size(), 1);
        EntrepriseCard *card = m_screen->cards().first();

        EntrepriseIepDialog *dialog = openIep(card);
        QCOMPARE(dialog->bankAccountField()->text(), QStringLiteral("0012345678 90"));
        QCOMPARE(dialog->bankAccountField()->lineEdit()->accessibleName(), QStringLiteral("حساب الشركة"));
        QCOMPARE(dialog->payingInstitutionChoice()->currentText(), QString());
        QCOMPARE(dialog->payingInstitutionChoice()->accessibleName(), QStringLiteral("المؤسسة الدافعة"));
        QCOMPARE(dialog->payingInstitutionChoice()->itemText(0), QStringLiteral("بريد الجزائر"));
        QCOMPARE(unnamedControls(dialog), QStringList());
        // Leading and trailing spaces must be trimmed on save while inner spaces stay.
        retype(dialog->bankAccountField(), QStringLiteral("  00200123001234567890 "));
        QTest::keyClicks(dialog->payingInstitutionChoice()->lineEdit(), QStringLiteral(" BNA Agence Didouche "));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForIepClosed();
        QTRY_COMPARE(stored(), (QVariantList {"00200123001234567890", "BNA Agence Didouche"}));
        // Saving the payment details leaves the stored rate and null cap untouched.
        QCOMPARE(storedIep(atlas), QStringLiteral("1/-")); // the rule as it was
        QTRY_COMPARE(card->row().value(QStringLiteral("paying_institution")).toString(),
                     QStringLiteral("BNA Agence Didouche"));

        dialog = openIep(card);
        QCOMPARE(dialog->bankAccountField()->text(), QStringLiteral("00200123001234567890"));
        QCOMPARE(dialog->payingInstitutionChoice()->currentText(), QStringLiteral("BNA Agence Didouche"));
        retype(dialog->bankAccountField(), QStringLiteral("999"));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        waitForIepClosed();
        m_db.settle();
        QCOMPARE(stored(), (QVariantList {"00200123001234567890", "BNA Agence Didouche"}));

        dialog = openIep(card);
        // The combo's text is cleared by selecting it and pressing Delete, and the account gets
        // only spaces; both must be stored as NULL.
        dialog->payingInstitutionChoice()->setFocus();
        dialog->payingInstitutionChoice()->lineEdit()->selectAll();
        QTest::keyClick(dialog->payingInstitutionChoice()->lineEdit(), Qt::Key_Delete);
        retype(dialog->bankAccountField(), QStringLiteral("   "));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        waitForIepClosed();
        QTRY_VERIFY(stored()[1].isNull());
        QVERIFY(stored()[0].isNull());
    }

    // A percentage that is not a number from 0 to 100 keeps the dialog open with the reason under
    // the field and in the dialog's message; nothing is stored.
    void seniorityRuleRefusals_data()
    {
        // inRate picks which field receives the refused text; the other keeps its stored value.
        QTest::addColumn<bool>("inRate");
        QTest::addColumn<QString>("typed");
        QTest::newRow("rate above 100") << true << "101";
        QTest::newRow("negative rate") << true << "-1";
        QTest::newRow("rate in letters") << true << "abc";
        QTest::newRow("cap above 100") << false << "150";
        QTest::newRow("negative cap") << false << "-0.5";
    }

    void seniorityRuleRefusals()
    {
        QFETCH(bool, inRate);
        QFETCH(QString, typed);
        const qint64 atlas = addCompany("Sarl Atlas");
        // Both columns are set so that reading "1/20" afterwards shows no partial write.
        m_db.query(QStringLiteral("UPDATE entreprises SET iep_rate = 1, iep_cap = 20 WHERE id = ?"), {atlas});
        openScreen();
        QTRY_COMPARE(m_screen->cards().size(), 1);
        EntrepriseIepDialog *dialog = openIep(m_screen->cards().first());
        OutlinedField *refused = inRate ? dialog->fields()->rateField() : dialog->fields()->capField();
        OutlinedField *kept = inRate ? dialog->fields()->capField() : dialog->fields()->rateField();
        retype(refused, typed);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        // Checked without retry: the refusal is set on the field during the save click itself.
        QCOMPARE(refused->error(), IepFields::refusal);
        QCOMPARE(kept->error(), QString());
        // The refusal also appears as a transient message on the dialog, and the dialog stays
        // open.
        QVERIFY(TransientMessage::current(dialog));
        QCOMPARE(TransientMessage::current(dialog)->text(), IepFields::refusal);
        QVERIFY(dialog->isVisible());
        m_db.settle();
        QCOMPARE(storedIep(atlas), QStringLiteral("1/20"));
    }

    // Tab reaches the card, then its seniority button, then its delete button, in reading order; Space
    // on the seniority button opens its dialog, and Escape closes it.
    void cardButtonsAreReachedByKeyboard()
    {
        addCompany("Sarl Atlas");
        addCompany("Djurdjura");
        openScreen();
        QTRY_COMPARE(m_screen->cards().size(), 2);
        EntrepriseCard *first = m_screen->cards().first();
        // Focus starts on the first card, which is "Djurdjura", the newest row.
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first->iepButton());
        QTest::keyClick(first->iepButton(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first->deleteButton());
        QTest::keyClick(first->deleteButton(), Qt::Key_Tab);
        // Tab leaves the first card's delete button for the next card.
        QCOMPARE(QApplication::focusWidget(), m_screen->cards().last());
        // With right-to-left layout, the seniority button sits to the right of the delete button.
        QVERIFY(first->iepButton()->geometry().left() > first->deleteButton()->geometry().left()); // right to left

        QTest::keyClick(first->iepButton(), Qt::Key_Space);
        EntrepriseIepDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = m_screen->findChild<EntrepriseIepDialog *>()));
        // The dialog's accessible description names the company of the card it was opened from.
        QCOMPARE(dialog->accessibleDescription(), QStringLiteral("Djurdjura"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        waitForIepClosed();
    }

    void resultsAfterTheScreenClosedAreDropped()
    {
        addCompany("Sarl Atlas", {}, writeImage(QStringLiteral("late.png")));
        // Created outside m_screen so it can be deleted while its load is still pending.
        auto *screen = new EntreprisesListScreen;
        screen->show();
        delete screen; // before the companies arrive
        // This query is answered after the screen's load, so the following wait lets that late
        // result be delivered with the screen already gone.
        m_db.query(QStringLiteral("SELECT 1")); // the screen's load has been answered by now
        QTest::qWait(50);

        // A second screen must still load normally after the first was deleted mid-load.
        openScreen();
        QTRY_COMPARE(m_screen->cards().size(), 1);
        EntrepriseCard *card = m_screen->cards().first();
        // Painting asks for the logo and processing events starts reading it, so the reset below
        // destroys the screen while the read is still pending.
        card->repaint(); // asks for the logo
        QCoreApplication::processEvents(); // starts reading it
        m_screen.reset(); // before the logo arrives
        // The wait lets the late logo arrive; the test passes only if that arrival does not
        // disturb the process and the row is still there.
        QTest::qWait(200);
        QCOMPARE(companyCount(), 1);
    }
};

// Creates the QApplication and runs every private slot as a test; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(EntreprisesListScreenTest)
#include "entreprises_list_screen_test.moc"
