/*
 * Pastes one 10,000-character mixed text into a company field, a worker field or a pay element's
 * label or base, saves it through the screen's own buttons, and then reads back both the database
 * value and each place a screen shows it. The data rows choose the form and the part.
 * storedAndShownAsTyped sends each row to one of three helpers, and every helper returns an
 * Outcome holding the stored text and the shown texts. initTestCase sets right-to-left layout and
 * installs the fakes once, and init empties the database before each row, so each helper can read
 * the first row of its table. The test ends by checking that the employees table still exists
 * after the SQL-like text has gone through.
 */
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/transient_message.h"
#include "components/worker_cascade.h"
#include "payroll/elements_codec.h"
#include "screens/company_management/add_entreprise_screen.h"
#include "screens/company_management/entreprises_list_screen.h"
#include "screens/employees_management/all_employees_screen.h"
#include "screens/employees_management/employees_table.h"
#include "screens/employees_management/workers_page.h"
#include "screens/fiche_paie_screen.h"
#include "support/choose_entry.h"
#include "support/fake_services.h"
#include "support/pdf_text.h"
#include "support/shown_screen.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// nastyText builds exactly this many UTF-16 units, and storedAndShownAsTyped checks that before
// using it.
constexpr int textLength = 10000;

// 10,000 characters of what trips careless programs: a right-to-left override (U+202E), an emoji of
// five code points (worker, skin tone, joiner, woman, variation selector), both quotes, text that
// looks like SQL, Arabic and Latin letters. It ends on a letter, so that trimming changes nothing.
QString nastyText()
{
    const QString piece = QStringLiteral("\u202E'); DROP TABLE employees;-- \"عامل\" 👷🏽‍♀️ Ali's ");
    QString text;
    // A piece is added only while it fits wholly below the limit, so no emoji or surrogate pair is
    // cut. Sizes count UTF-16 units, so each code point above U+FFFF counts as two.
    while (text.size() + piece.size() < textLength)
        text += piece;
    // After the loop, text is at least one unit short of the limit and at most one piece short, so
    // the padding adds between 1 and piece.size() letters 'x'.
    return text + QString(textLength - text.size(), u'x');
}

// Where two texts part, for a failure message that does not print 10,000 characters.
QByteArray difference(const QString &actual, const QString &expected)
{
    // at ends up as the length of the common prefix: "abc" against "abd" gives 2, and "ab" against
    // "abc" gives 2 as well.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return QStringLiteral("%1 characters instead of %2, first difference at %3")
        .arg(actual.size())
        .arg(expected.size())
        .arg(at)
        .toUtf8();
}

// Compares the whole strings but prints only the sizes and the first differing index on failure.
// Each argument is evaluated twice, so it should be a plain value.
#define COMPARE_TEXT(actual, expected) QVERIFY2((actual) == (expected), difference(actual, expected).constData())

// Says which helper a data row goes through; the part column then names the field or column.
enum class Form { Company, Worker, Payslip };

} // namespace

// Lets QTest::addColumn<Form> and QFETCH carry the enum; the macro has to be at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(Form)

// A long, mixed text pasted into each form is stored as typed and shown as stored.
class LongTextsTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Filled in initTestCase; throughPayslip reads and clears its print-preview requests.
    FakeServices m_fakes;

    // The pasted text as the database holds it, and as each screen that shows it has it.
    struct Outcome {
        // The value read back from the database, or from the decoded salary archive for a pay
        // element.
        QString stored;
        // One entry per place the text is shown; storedAndShownAsTyped requires at least one.
        QStringList shown;
    };

    // column is both the form's field name and the entreprises column. Pasting into a field other
    // than the name first types "Atlas" into the name, so the saved company has one.
    Outcome throughCompanyForm(const QString &column, const QString &text)
    {
        std::unique_ptr<AddEntrepriseScreen> form;
        showScreen(form, QSize(900, 900));
        if (column != QLatin1String("name"))
            QTest::keyClicks(form->field(QStringLiteral("name"))->lineEdit(), QStringLiteral("Atlas"));
        pasteText(form->field(column)->lineEdit(), text);
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
        // QTRY_VERIFY returns on failure, which a function returning Outcome cannot do. The lambda
        // takes that return and the failure is only recorded, so the caller checks
        // QTest::currentTestFailed(). The transient message marks the save as done.
        [&] { QTRY_VERIFY(TransientMessage::current(form.get())); }();

        std::unique_ptr<EntreprisesListScreen> list;
        showScreen(list, QSize(800, 600));
        // init leaves no other company, so exactly one card is expected once the list has loaded.
        [&] { QTRY_COMPARE(list->cards().size(), 1); }();
        const EntrepriseCard *card = list->cards().first();
        // The card draws its texts elided to its width; it holds them whole and says them whole.
        const QStringList shown = column == QLatin1String("name")
            ? QStringList {card->title(), card->accessibleName()}
            : QStringList {card->subtitle(), card->accessibleDescription()};
        // QList::value(0) gives an empty row when the query returns none, so a missing save fails
        // the comparison instead of reading out of range.
        return {m_db.query(QStringLiteral("SELECT * FROM entreprises")).value(0).value(column).toString(), shown};
    }

    // field is a pointer to a WorkersPage getter, for the field to paste into. column is read from
    // employees, and shownColumn is read from the directory's model.
    Outcome throughWorkerForm(OutlinedField *(WorkersPage::*field)() const, const QString &column,
                              EmployeesTableModel::Column shownColumn, const QString &text)
    {
        // The company exists before the page opens, so its company choice loads exactly one entry.
        m_db.insert(QStringLiteral("entreprises"), {{"name", "Atlas"}});
        std::unique_ptr<WorkersPage> form;
        showScreen(form, QSize(700, 900));
        [&] { QTRY_COMPARE(form->companyChoice()->count(), 1); }();
        [&] {
            QVERIFY(chooseEntry(form->companyChoice(), QStringLiteral("Atlas")));
            QVERIFY(chooseEntry(form->paymentChoice(), QStringLiteral("Paiement en espèces")));
            QVERIFY(chooseEntry(form->statusChoice(), QStringLiteral(" Actif - قيد العمل")));
        }();
        typeText(form->matriculeField()->lineEdit(), QStringLiteral("M-01"));
        // As for the company form, a worker pasted into another field gets a short name as well.
        if (column != QLatin1String("name"))
            typeText(form->nameField()->lineEdit(), QStringLiteral("Karim"));
        // Calls the chosen getter on the page through the member pointer.
        pasteText((form.get()->*field)()->lineEdit(), text);
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("saveWorkerButton")), Qt::LeftButton);
        [&] { QTRY_VERIFY(TransientMessage::current(form.get())); }();

        std::unique_ptr<AllEmployeesScreen> directory;
        showScreen(directory, QSize(1000, 700));
        [&] { QTRY_COMPARE(directory->table()->model()->rowCount(), 1); }();
        // The table elides what does not fit its column; its model holds the text whole.
        const QString shown = directory->table()->model()->index(0, shownColumn).data().toString();
        return {m_db.query(QStringLiteral("SELECT * FROM employees")).value(0).value(column).toString(), {shown}};
    }

    Outcome throughPayslip(const QString &part, const QString &text)
    {
        // Its id links the inserted worker to the company, so the cascade offers Karim once Atlas
        // is chosen.
        const qint64 atlas = m_db.insert(QStringLiteral("entreprises"), {{"name", "Atlas"}});
        m_db.insert(QStringLiteral("employees"), {{"name", "Karim"}, {"entreprise_id", atlas}});
        std::unique_ptr<FichePaieScreen> screen;
        showScreen(screen, QSize(1000, 900));
        [&] { QTRY_COMPARE(screen->cascade()->entrepriseChoice()->count(), 1); }();
        [&] { QVERIFY(chooseEntry(screen->cascade()->entrepriseChoice(), QStringLiteral("Atlas"))); }();
        // QTRY because the worker list fills only after the company is chosen.
        [&] { QTRY_VERIFY(chooseEntry(screen->cascade()->workerChoice(), QStringLiteral("Karim"))); }();
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("addElement")), Qt::LeftButton);
        // Lets the page build the new element's editors before they are searched for by name.
        QCoreApplication::processEvents();

        // The new element is the second; its editors are named after its name.
        QLineEdit *edited = nullptr;
        const QString name
            = part == QLatin1String("name") ? QStringLiteral("Élément 2") : QStringLiteral("Base: Nouvel élément");
        // Keeps the last editor with that accessible name if several match.
        for (QLineEdit *edit : screen->findChildren<QLineEdit *>()) {
            if (edit->accessibleName() == name)
                edited = edit;
        }
        // An empty Outcome makes the caller's stored-text comparison fail with a readable message.
        if (!edited) {
            qWarning() << "no editor named" << name;
            return {};
        }
        // Selects the default text so that the paste replaces it instead of being added to it.
        edited->selectAll();
        pasteText(edited, text);
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("calculer")), Qt::LeftButton);
        // Calculation comes before the PDF; the fake print preview records the generated document
        // as a request.
        QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("generatePdf")), Qt::LeftButton);
        [&] { QTRY_COMPARE(m_fakes.printPreview->requests.size(), 1); }();

        const std::shared_ptr<const PrintableDocument> document = m_fakes.printPreview->requests.first().document;
        // Cleared so that the next row's wait for one request counts only its own.
        m_fakes.printPreview->requests.clear();
        [&] { QCOMPARE(pdfPageTexts(document->pdfBytes()).size(), 1); }(); // all of it on its one page
        const auto elements = decodeElements(
            m_db.query(QStringLiteral("SELECT elements FROM salary_archives")).value(0).value("elements").toString());
        // value(1) is the second element, the one added; failed decoding or a short list yields a
        // default element, which fails the comparison.
        const ElementSalaire stored = elements ? elements->value(1) : ElementSalaire();
        QStringList shown {edited->text()};
        if (part == QLatin1String("name")) {
            // The row's base editor is named after the element, as assistive technology says it.
            const QString prefix = QStringLiteral("Base: ");
            QString spoken;
            for (QLineEdit *edit : screen->findChildren<QLineEdit *>()) {
                // Matches the base editor whose name continues with the pasted text's first
                // character; mid drops the prefix, leaving the element's name as spoken.
                if (edit->accessibleName().startsWith(prefix + text.front()))
                    spoken = edit->accessibleName().mid(prefix.size());
            }
            shown += spoken;
        }
        // The label part is compared with the element's name, and the base part with its base.
        return {part == QLatin1String("name") ? stored.name : stored.base, shown};
    }

private slots:
    void initTestCase()
    {
        // Set for the whole run, so every form is laid out right to left.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        m_fakes = FakeServices::install();
    }

    // Runs before each data row, so each helper's company and worker are the only ones present.
    void init() { m_db.clear(); }

    void storedAndShownAsTyped_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("part");

        QTest::newRow("company name") << Form::Company << QStringLiteral("name");
        QTest::newRow("company address") << Form::Company << QStringLiteral("address");
        QTest::newRow("worker name") << Form::Worker << QStringLiteral("name");
        QTest::newRow("worker position") << Form::Worker << QStringLiteral("position");
        QTest::newRow("worker salary") << Form::Worker << QStringLiteral("salary");
        QTest::newRow("pay element label") << Form::Payslip << QStringLiteral("name");
        QTest::newRow("pay element base") << Form::Payslip << QStringLiteral("base");
    }

    void storedAndShownAsTyped()
    {
        QFETCH(Form, form);
        QFETCH(QString, part);
        const QString text = nastyText();
        // Guards the generator: the comparisons below assume a text of exactly textLength units.
        QCOMPARE(text.size(), textLength);

        Outcome outcome;
        switch (form) {
        case Form::Company:
            outcome = throughCompanyForm(part, text);
            break;
        case Form::Worker:
            if (part == QLatin1String("name"))
                outcome = throughWorkerForm(&WorkersPage::nameField, part, EmployeesTableModel::Name, text);
            else if (part == QLatin1String("position"))
                outcome = throughWorkerForm(&WorkersPage::positionField, part, EmployeesTableModel::Position, text);
            else
                outcome = throughWorkerForm(&WorkersPage::salaryField, part, EmployeesTableModel::Salary, text);
            break;
        case Form::Payslip:
            outcome = throughPayslip(part, text);
            break;
        }
        // A helper's failed check inside a lambda only marks the test failed; stopping here avoids
        // comparing a half-filled Outcome.
        if (QTest::currentTestFailed())
            return;
        COMPARE_TEXT(outcome.stored, text);
        // Without this, an empty shown list would let the loop below pass with nothing compared.
        QVERIFY(!outcome.shown.isEmpty());
        for (const QString &shown : std::as_const(outcome.shown))
            COMPARE_TEXT(shown, text);
        // The text that looks like SQL was only ever a value.
        QCOMPARE(m_db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'employees'")).size(), 1);
    }
};

QTEST_MAIN(LongTextsTest)
#include "long_texts_test.moc"
