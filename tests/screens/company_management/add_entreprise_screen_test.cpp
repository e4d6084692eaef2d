/*
 * Tests AddEntrepriseScreen: fourteen text fields laid out in pairs from right to left, a date
 * field filled through the fake date picker, two IEP percentage fields, an editable
 * paying-institution combo and a logo chosen through the fake file picker with a 60×60 preview.
 * Saving requires only that the name field is not empty, spaces included. It trims the texts,
 * turns percentages from 0 to 100 into numbers or NULL and inserts one row. It then clears name,
 * address and logo while keeping the other fields, and reports the outcome through
 * TransientMessage. init clears the database, forgets the pickers' recorded requests and opens a
 * fresh screen, so each test starts from an empty form.
 */
#include "components/date_field.h"
#include "components/outlined_field.h"
#include "components/transient_message.h"
#include "screens/company_management/add_entreprise_screen.h"
#include "screens/company_management/iep_fields.h"
#include "support/accessibility.h"
#include "support/fake_services.h"
#include "support/shown_screen.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The form's columns, in the table's order.
const QStringList columns {"name", "address", "activity",     "sigle", "capital", "register_number", "register_date",
                           "nif",  "nis",     "bank_account", "fax",   "phone",   "email",           "adherent_number"};

const QString saved = QStringLiteral("✅ تم إضافة الشركة بنجاح");
const QString nameMissing = QStringLiteral("Entrez le nom de la société");

} // namespace

class AddEntrepriseScreenTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Replaced in initTestCase; the handles it keeps let each test set the pickers' answers and
    // read their requests.
    FakeServices m_fakes {};
    std::unique_ptr<AddEntrepriseScreen> m_screen;

    AddEntrepriseScreen *openScreen() { return showScreen(m_screen, QSize(900, 900)); }

    OutlinedField *field(const QString &column) { return m_screen->field(column); }

    // Types key by key into the field's line edit, as a user would.
    void type(const QString &column, const QString &text) { QTest::keyClicks(field(column)->lineEdit(), text); }

    void save() { QTest::mouseClick(m_screen->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton); }

    void waitForSaved()
    {
        QTRY_VERIFY(TransientMessage::current(m_screen.get()));
        QCOMPARE(TransientMessage::current(m_screen.get())->text(), saved);
    }

    QList<RowMap> companies() { return m_db.query(QStringLiteral("SELECT * FROM entreprises ORDER BY id")); }

    QString writeImage(const QString &fileName) { return m_db.writeImage(fileName, QSize(300, 200)); }

    QLabel *preview() { return m_screen->findChild<QLabel *>(QStringLiteral("logoPreview")); }

    // An empty optional answers as a cancelled picker.
    void chooseLogo(const std::optional<QString> &answer)
    {
        m_fakes.filePicker->answer = answer;
        // The request count before the click lets the wait below see exactly one new request.
        const qsizetype asked = m_fakes.filePicker->requests.size();
        QTest::mouseClick(m_screen->findChild<QPushButton *>(QStringLiteral("chooseLogoButton")), Qt::LeftButton);
        QTRY_COMPARE(m_fakes.filePicker->requests.size(), asked + 1);
        QTest::qWait(10); // the picker's answer is delivered on the next turn of the event loop
    }

private slots:
    void initTestCase()
    {
        m_fakes = FakeServices::installForScreens();
    }

    void init()
    {
        m_db.clear();
        // Request counts start from zero in every test, which the date and logo tests rely on.
        m_fakes.forgetRequests();
        openScreen();
    }

    void cleanup() { m_screen.reset(); }

    void showsTheFormInPairs()
    {
        QCOMPARE(m_screen->findChild<QLabel *>(QStringLiteral("titleBarTitle"))->text(),
                 QStringLiteral("إضافة شركة جديدة"));
        QCOMPARE(m_screen->findChild<QLabel *>(QStringLiteral("logoCaption"))->text(),
                 QStringLiteral("Logo de la société"));
        QVERIFY(m_screen->findChild<QLabel *>(QStringLiteral("logoCaption"))->font().bold());
        QVERIFY(!preview()->isVisible());
        QCOMPARE(unnamedControls(m_screen.get()), QStringList());
        const QStringList labels {
            "Nom de la société", "Adresse", "Activité", "Sigle", "Capital",    "N° Register", "Date RC", "NIF", "NIS",
            "N° compte",         "FAX",     "PHONE",    "EMAIL", "N° Adhérent"};
        // Each field's visible label is also the accessible name of its line edit.
        for (int i = 0; i < columns.size(); ++i) {
            QCOMPARE(field(columns[i])->label(), labels[i]);
            QCOMPARE(field(columns[i])->lineEdit()->accessibleName(), labels[i]);
        }
        // Fourteen columns make seven pairs. Both fields of a pair share a top and a width, the
        // first sits to the right of the second, and each pair lies below the one before.
        for (int i = 0; i < columns.size(); i += 2) {
            const QRect first = field(columns[i])->geometry();
            const QRect second = field(columns[i + 1])->geometry();
            QCOMPARE(first.top(), second.top());
            QCOMPARE(first.width(), second.width());
            QVERIFY2(first.left() > second.left(), "right to left: the first field of a pair is on the right");
            if (i > 0)
                QVERIFY(first.top() > field(columns[i - 2])->geometry().top());
        }
        QCOMPARE(field(QStringLiteral("iep_rate"))->lineEdit()->accessibleName(),
                 QStringLiteral("نسبة تعويض الخبرة لكل سنة (%)"));
        QCOMPARE(field(QStringLiteral("iep_cap"))->lineEdit()->accessibleName(), QStringLiteral("الحد الأقصى (%)"));
    }

    // The seniority rule is stored as numbers; an empty field is no rate (the company pays no IEP)
    // or no cap.
    void storesTheSeniorityRule_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QVariant>("storedRate");
        QTest::addColumn<QVariant>("storedCap");
        // Both fields empty store NULL for rate and cap.
        QTest::newRow("none") << "" << "" << QVariant() << QVariant();
        QTest::newRow("rate and cap") << "1" << "30" << QVariant(1.0) << QVariant(30.0);
        // Surrounding spaces are dropped; a cap of spaces only is stored as NULL.
        QTest::newRow("rate without cap") << " 2.5 " << "   " << QVariant(2.5) << QVariant();
        // Arabic-Indic digits and a decimal comma are read, so ١,٥ is stored as 1.5.
        QTest::newRow("decimal comma, Arabic-Indic digits") << "١,٥" << "٢٥" << QVariant(1.5) << QVariant(25.0);
        // Both the Latin % and the Arabic ٪ signs are ignored, spaces before them included.
        QTest::newRow("percent signs") << "2%" << "40 ٪" << QVariant(2.0) << QVariant(40.0);
        // The ends of the range are accepted, 0 and 100 both.
        QTest::newRow("bounds") << "0" << "100" << QVariant(0.0) << QVariant(100.0);
    }

    void storesTheSeniorityRule()
    {
        QFETCH(QString, rate);
        QFETCH(QString, cap);
        QFETCH(QVariant, storedRate);
        QFETCH(QVariant, storedCap);
        type(QStringLiteral("name"), QStringLiteral("Sarl Atlas"));
        typeText(field(QStringLiteral("iep_rate"))->lineEdit(), rate);
        typeText(field(QStringLiteral("iep_cap"))->lineEdit(), cap);
        save();
        waitForSaved();

        const RowMap row = companies().value(0);
        // Nullness is compared first, and the values as doubles only when a number is expected.
        for (const auto &[column, expected] : {std::pair {"iep_rate", storedRate}, std::pair {"iep_cap", storedCap}}) {
            QCOMPARE(row[column].isNull(), expected.isNull());
            if (!expected.isNull())
                QCOMPARE(row[column].toDouble(), expected.toDouble());
        }
    }

    // A percentage that is not a number from 0 to 100 is refused under its field and in the window's
    // message, and nothing is saved until it is corrected.
    void refusesAPercentOutside0To100_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("rate above 100") << "iep_rate" << "101";
        QTest::newRow("negative rate") << "iep_rate" << "-1";
        QTest::newRow("rate in letters") << "iep_rate" << "abc";
        QTest::newRow("cap above 100") << "iep_cap" << "100.5";
        // A thousands separator is refused, as is the exponent form in the next row.
        QTest::newRow("cap with thousands separator") << "iep_cap" << "1 000";
        QTest::newRow("cap in exponent form") << "iep_cap" << "1e3";
    }

    void refusesAPercentOutside0To100()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        const QString other = column == QLatin1String("iep_rate") ? QStringLiteral("iep_cap") : QStringLiteral("iep_rate");
        type(QStringLiteral("name"), QStringLiteral("Sarl Atlas"));
        type(column, typed);
        // The other percentage is valid, so only the field under test shows the refusal.
        type(other, QStringLiteral("5"));
        save();
        // The error appears during the press, without waiting.
        QCOMPARE(field(column)->error(), IepFields::refusal);
        QCOMPARE(field(other)->error(), QString());
        QVERIFY(TransientMessage::current(m_screen.get()));
        QCOMPARE(TransientMessage::current(m_screen.get())->text(), IepFields::refusal);
        QVERIFY(IepFields::refusal.contains(QStringLiteral("من 0 إلى 100")));
        // settle leaves time for an insert that must not happen; the typed name is still in its
        // field.
        m_db.settle();
        QCOMPARE(companies().size(), 0);
        QCOMPARE(field(QStringLiteral("name"))->text(), QStringLiteral("Sarl Atlas"));

        // Clearing only the refused field is enough: an empty percentage is allowed and the next
        // save goes through.
        field(column)->clear();
        save();
        QTRY_COMPARE(TransientMessage::current(m_screen.get())->text(), saved);
        QCOMPARE(field(column)->error(), QString());
        QCOMPARE(companies().size(), 1);
    }

    void savesARowWithOnlyAName()
    {
        type(QStringLiteral("name"), QStringLiteral("Sarl Atlas"));
        save();
        waitForSaved();

        const QList<RowMap> rows = companies();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["name"].toString(), QStringLiteral("Sarl Atlas"));
        // Columns left empty are stored as empty strings, not NULL; only logo is NULL.
        for (const QString &column : columns.mid(1)) {
            QVERIFY2(!rows[0][column].isNull(), qPrintable(column));
            QCOMPARE(rows[0][column].toString(), QString());
        }
        QVERIFY(rows[0]["logo"].isNull());
    }

    void storesTrimmedTextsAndKeepsTheTwelveFields()
    {
        // The date field is filled through the fake picker, not by typing.
        m_fakes.datePicker->answer = QDate(2021, 7, 5);
        QTest::mouseClick(static_cast<DateField *>(field(QStringLiteral("register_date")))->calendarButton(),
                          Qt::LeftButton);
        QTRY_COMPARE(field(QStringLiteral("register_date"))->text(), QStringLiteral("2021-07-05"));
        for (const QString &column : columns) {
            if (column != QLatin1String("register_date"))
                type(column, QStringLiteral("  %1 value  ").arg(column));
        }
        save();
        waitForSaved();

        const RowMap row = companies().value(0);
        for (const QString &column : columns) {
            const QString expected = column == QLatin1String("register_date") ? QStringLiteral("2021-07-05")
                                                                              : column + QStringLiteral(" value");
            QCOMPARE(row[column].toString(), expected);
        }
        // After saving, name and address are emptied while the other twelve fields keep exactly
        // what was typed, spaces included.
        QCOMPARE(field(QStringLiteral("name"))->text(), QString());
        QCOMPARE(field(QStringLiteral("address"))->text(), QString());
        for (const QString &column : columns.mid(2)) {
            const QString typed = column == QLatin1String("register_date") ? QStringLiteral("2021-07-05")
                                                                           : QStringLiteral("  %1 value  ").arg(column);
            QCOMPARE(field(column)->text(), typed);
        }
    }

    // The paying institution: "بريد الجزائر" offered in the list, a bank's name typed; trimmed, NULL
    // when nothing is left.
    void storesThePayingInstitution_data()
    {
        QTest::addColumn<bool>("fromTheList");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        // Chosen from the list, the entry is stored as offered; a typed bank is trimmed; blanks or
        // nothing store NULL.
        QTest::newRow("the post office, from the list") << true << "" << QVariant("بريد الجزائر");
        QTest::newRow("a bank typed") << false << "  BNA Agence Didouche  " << QVariant("BNA Agence Didouche");
        QTest::newRow("blanks") << false << "   " << QVariant();
        QTest::newRow("nothing") << false << "" << QVariant();
    }

    void storesThePayingInstitution()
    {
        QFETCH(bool, fromTheList);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QComboBox *institution = m_screen->payingInstitutionChoice();
        QVERIFY(institution->isEditable());
        QCOMPARE(institution->itemText(0), QStringLiteral("بريد الجزائر"));
        QCOMPARE(institution->currentText(), QString());
        QCOMPARE(institution->accessibleName(), QStringLiteral("المؤسسة الدافعة"));
        QCOMPARE(unnamedControls(m_screen.get()), QStringList());
        type(QStringLiteral("name"), QStringLiteral("Sarl Atlas"));
        // The bank account is trimmed as well, with its inner space kept.
        type(QStringLiteral("bank_account"), QStringLiteral(" 0012345678 90 "));
        if (fromTheList) {
            institution->setFocus();
            // Down on the focused combo picks its first entry.
            QTest::keyClick(institution, Qt::Key_Down);
            QCOMPARE(institution->currentText(), QStringLiteral("بريد الجزائر"));
        } else {
            QTest::keyClicks(institution->lineEdit(), typed);
        }
        save();
        waitForSaved();
        const RowMap row = companies().value(0);
        QCOMPARE(row["paying_institution"].isNull(), stored.isNull());
        QCOMPARE(row["paying_institution"].toString(), stored.toString());
        QCOMPARE(row["bank_account"].toString(), QStringLiteral("0012345678 90"));
    }

    void datePickerOpensOnTodayWithinItsRange()
    {
        auto *date = static_cast<DateField *>(field(QStringLiteral("register_date")));
        m_fakes.datePicker->answer = std::nullopt;
        QTest::mouseClick(date->calendarButton(), Qt::LeftButton);
        QTRY_COMPARE(m_fakes.datePicker->requests.size(), 1);
        const FakeDatePicker::Request asked = m_fakes.datePicker->requests.first();
        // The picker opens on today's date, between 1900-01-01 and 2100-01-01.
        QCOMPARE(asked.initial, QDate::currentDate());
        QCOMPARE(asked.first, QDate(1900, 1, 1));
        QCOMPARE(asked.last, QDate(2100, 1, 1));
        // With an empty answer the picker counts as cancelled and the field stays empty.
        QTest::qWait(10);
        QCOMPARE(date->text(), QString()); // cancelled

        m_fakes.datePicker->answer = QDate(2019, 3, 1);
        // Space on the calendar button opens the picker just as a click does.
        QTest::keyClick(date->calendarButton(), Qt::Key_Space);
        QTRY_COMPARE(date->text(), QStringLiteral("2019-03-01"));
    }

    void emptyNameIsRefusedUntilTheNextPress()
    {
        type(QStringLiteral("address"), QStringLiteral("Oran"));
        save();
        // The refusal is written under the name field itself.
        QCOMPARE(field(QStringLiteral("name"))->error(), nameMissing);

        type(QStringLiteral("name"), QStringLiteral("Atlas")); // no validation while typing
        QCOMPARE(field(QStringLiteral("name"))->error(), nameMissing);
        QCOMPARE(companies().size(), 0);

        save();
        QVERIFY(field(QStringLiteral("name"))->error().isEmpty());
        waitForSaved();

        save(); // the name was emptied by the save
        QCOMPARE(field(QStringLiteral("name"))->error(), nameMissing);
        QCOMPARE(companies().size(), 1);
        // The first successful save also emptied the address.
        QCOMPARE(field(QStringLiteral("address"))->text(), QString());
    }

    void nameOfSpacesPasses()
    {
        // Spaces pass the name check, and the stored name is trimmed to an empty string.
        type(QStringLiteral("name"), QStringLiteral("   "));
        save();
        waitForSaved();
        QCOMPARE(companies().value(0)["name"].toString(), QString());
        QVERIFY(field(QStringLiteral("name"))->error().isEmpty());
    }

    void logoIsPreviewedSavedAndForgotten()
    {
        const QString path = writeImage(QStringLiteral("atlas.png"));
        chooseLogo(path);
        QCOMPARE(m_fakes.filePicker->requests.size(), 1);
        // A single file group offering jpg, jpeg and png images.
        const QList<FileTypeGroup> groups = m_fakes.filePicker->requests.first();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].label, QStringLiteral("images"));
        QCOMPARE(groups[0].extensions, (QStringList {"jpg", "jpeg", "png"}));
        QVERIFY(preview()->isVisible());
        // The preview keeps a fixed 60×60 size; the 300×200 image is scaled with its ratio kept to
        // 60×40.
        QCOMPARE(preview()->size(), QSize(60, 60));
        QTRY_VERIFY(!preview()->pixmap().isNull());
        QCOMPARE(preview()->pixmap().deviceIndependentSize().toSize(), QSize(60, 40));

        chooseLogo(std::nullopt); // cancelled: the logo stays
        QCOMPARE(m_screen->logoPath(), path);

        type(QStringLiteral("name"), QStringLiteral("Atlas"));
        save();
        waitForSaved();
        QCOMPARE(companies().value(0)["logo"].toString(), path);
        QVERIFY(!preview()->isVisible());
        // The path is forgotten after saving, so the next company is stored with a NULL logo.
        QCOMPARE(m_screen->logoPath(), QString());

        type(QStringLiteral("name"), QStringLiteral("Djurdjura"));
        save();
        QTRY_COMPARE(companies().size(), 2);
        QVERIFY(companies().value(1)["logo"].isNull());
    }

    void unreadableLogoStillSavesItsPath()
    {
        // A file with a picture's extension but text content.
        const QString path = QDir(m_db.folder()).filePath(QStringLiteral("broken.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is no picture");
        file.close();

        chooseLogo(writeImage(QStringLiteral("first.png")));
        chooseLogo(path); // a new choice replaces the first, whose reading may still be under way
        QCOMPARE(m_screen->logoPath(), path);
        QTest::qWait(200); // both readings are over by now
        QVERIFY(preview()->isVisible());
        // The preview shows but stays empty for the unreadable file, and its path is kept for
        // saving.
        QVERIFY(preview()->pixmap().isNull());

        type(QStringLiteral("name"), QStringLiteral("Atlas"));
        save();
        waitForSaved();
        QCOMPARE(companies().value(0)["logo"].toString(), path);
    }

    // Runs last: it takes the table away for a moment.
    void failedInsertIsToldAndKeepsEverything()
    {
        const QString logo = writeImage(QStringLiteral("kept.png"));
        chooseLogo(logo);
        type(QStringLiteral("name"), QStringLiteral("Atlas"));
        type(QStringLiteral("address"), QStringLiteral("Alger"));
        // With the table renamed, the insert started by the save fails; the table is put back
        // right after the press.
        m_db.query(QStringLiteral("ALTER TABLE entreprises RENAME TO entreprises_away"));
        save();
        m_db.query(QStringLiteral("ALTER TABLE entreprises_away RENAME TO entreprises")); // after the insert

        QTRY_VERIFY(TransientMessage::current(m_screen.get()));
        // The message carries the database's own error text after a fixed prefix.
        QCOMPARE(TransientMessage::current(m_screen.get())->text(),
                 QStringLiteral("❌ تعذّر حفظ الشركة: no such table: entreprises"));
        // Name, address and logo all remain, so the user can save again without retyping.
        QCOMPARE(field(QStringLiteral("name"))->text(), QStringLiteral("Atlas"));
        QCOMPARE(field(QStringLiteral("address"))->text(), QStringLiteral("Alger"));
        QCOMPARE(m_screen->logoPath(), logo);
        QCOMPARE(companies().size(), 0);
    }
};

QTEST_MAIN(AddEntrepriseScreenTest)
#include "add_entreprise_screen_test.moc"
