/*
 * Checks three form widgets: OutlinedField's label, hint and error text; DateField's calendar
 * picking; and RowComboBox's rows, ids and selection. The date tests go through the FakeServices
 * date picker, installed once for the whole run. A test first sets the picker's answer, then
 * triggers a pick, then reads both the field text and the request the fake recorded. init empties
 * that request list before every test, so each test sees only its own requests.
 */
#include "components/date_field.h"
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "support/fake_services.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// m_fakes is filled once in initTestCase and kept for every test, which all share its date picker,
// answer and request list.
class FormFieldsTest : public QObject {
    Q_OBJECT

    FakeServices m_fakes {};

private slots:
    void initTestCase()
    {
        m_fakes = FakeServices::installForScreens();
    }

    // Without this clearing, requests would pile up across test functions and data rows, and the
    // checks for exactly one request would fail from the second date test on.
    void init() { m_fakes.datePicker->requests.clear(); }

    void fieldIsNamedByItsLabelOrHint_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("accessibleName");
        // The three rows trace the naming rule. A label alone names the field; with no label, the
        // hint becomes the name; with both, the label wins and the hint is only the placeholder.
        QTest::newRow("label") << "Adresse"
                               << ""
                               << "Adresse";
        QTest::newRow("hint only") << ""
                                   << "أدخل اسم الفرع"
                                   << "أدخل اسم الفرع";
        QTest::newRow("both") << "NIF"
                              << "000"
                              << "NIF";
    }

    void fieldIsNamedByItsLabelOrHint()
    {
        QFETCH(QString, label);
        QFETCH(QString, hint);
        QFETCH(QString, accessibleName);
        OutlinedField field(label, hint);
        QCOMPARE(field.lineEdit()->accessibleName(), accessibleName);
        QCOMPARE(field.lineEdit()->placeholderText(), hint);
        auto *shownLabel = field.findChild<QLabel *>(QStringLiteral("outlinedLabel"));
        // The "outlinedLabel" child exists only when the label is non-empty, so the "hint only"
        // row expects no such child at all, not merely a hidden one.
        QCOMPARE(shownLabel != nullptr, !label.isEmpty());
        if (shownLabel)
            QCOMPARE(shownLabel->text(), label);
    }

    void errorShowsUnderTheFieldUntilCleared()
    {
        OutlinedField field(QStringLiteral("Nom de la société"));
        field.show();
        auto *error = field.findChild<QLabel *>(QStringLiteral("outlinedError"));
        // show() above is needed because isVisible also checks ancestors; an unshown field would
        // report a hidden error label even after setError.
        QVERIFY(!error->isVisible());

        field.setError(QStringLiteral("Entrez le nom de la société"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Entrez le nom de la société"));
        QCOMPARE(field.error(), QStringLiteral("Entrez le nom de la société"));
        QCOMPARE(field.lineEdit()->accessibleDescription(), QStringLiteral("Entrez le nom de la société"));
        // The error label must start at or below the bottom of "outlinedBox", so the message sits
        // under the input, not over it.
        QVERIFY(error->geometry().top()
                >= field.findChild<QWidget *>(QStringLiteral("outlinedBox"))->geometry().bottom());

        QTest::keyClicks(field.lineEdit(), QStringLiteral("Atlas")); // typing does not validate
        QVERIFY(error->isVisible());

        // Passing an empty string is the way to clear: the label hides again and error() comes
        // back empty.
        field.setError({});
        QVERIFY(!error->isVisible());
        QVERIFY(field.error().isEmpty());
    }

    void dateFieldWritesThePickedDate_data()
    {
        QTest::addColumn<bool>("byIcon");
        QTest::newRow("Alt+Down in the field") << false;
        QTest::newRow("calendar icon") << true;
    }

    void dateFieldWritesThePickedDate()
    {
        QFETCH(bool, byIcon);
        // The fields are in the order initial, first, last, as the comparisons below read them:
        // the picker opens on 2000-01-01 inside the span 1900-01-01 to 2024-05-31.
        const DateField::PickerRange range {QDate(2000, 1, 1), QDate(1900, 1, 1), QDate(2024, 5, 31)};
        DateField field(QStringLiteral("تاريخ الميلاد"), [range] { return range; });
        field.show();
        // Waiting for exposure lets the mouse click and the Alt+Down key reach a real, mapped
        // widget.
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        m_fakes.datePicker->answer = QDate(2019, 3, 1);

        if (byIcon)
            QTest::mouseClick(field.calendarButton(), Qt::LeftButton);
        else
            QTest::keyClick(field.lineEdit(), Qt::Key_Down, Qt::AltModifier);

        QTRY_COMPARE(field.text(), QStringLiteral("2019-03-01")); // Western digits under the Arabic locale
        QCOMPARE(m_fakes.datePicker->requests.size(), 1);
        const FakeDatePicker::Request &asked = m_fakes.datePicker->requests.first();
        QCOMPARE(asked.initial, range.initial);
        QCOMPARE(asked.first, range.first);
        QCOMPARE(asked.last, range.last);
        QVERIFY(!field.calendarButton()->accessibleName().isEmpty());
    }

    void cancelledPickerLeavesTheDate()
    {
        DateField field(QStringLiteral("Date RC"), [] {
            // The range callback is called for each pick, so this one builds its initial date from
            // the current date at that moment.
            return DateField::PickerRange {QDate::currentDate(), QDate(1900, 1, 1), QDate(2100, 1, 1)};
        });
        field.setText(QStringLiteral("2010-10-10"));
        // A nullopt answer is the fake picker's cancellation; the field must keep "2010-10-10".
        m_fakes.datePicker->answer = std::nullopt;
        field.pick();
        // QTRY waits because the request may reach the fake only after the event loop runs.
        QTRY_COMPARE(m_fakes.datePicker->requests.size(), 1);
        QTest::qWait(20); // lets the cancelled answer arrive
        QCOMPARE(field.text(), QStringLiteral("2010-10-10"));
    }

    void comboOffersRowsByIdAndName()
    {
        RowComboBox combo(QStringLiteral("اختر شركة"), QStringLiteral("بدون اسم"));
        QSignalSpy changes(&combo, &RowComboBox::selectedIdChanged);
        // The three rows cover the name cases. A string shows as is; a null QVariant takes the
        // fallback text given as the second constructor argument; an empty string stays an empty
        // entry without the fallback.
        combo.setRows({{{"id", 7}, {"name", "Atlas"}}, {{"id", 5}, {"name", QVariant()}}, {{"id", 3}, {"name", ""}}});

        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.itemText(0), QStringLiteral("Atlas"));
        QCOMPARE(combo.itemText(1), QStringLiteral("بدون اسم"));
        QCOMPARE(combo.itemText(2), QString());
        // setRows leaves nothing chosen: index -1, so the placeholder shows, and the same text
        // serves as the accessible name.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.placeholderText(), QStringLiteral("اختر شركة"));
        QCOMPARE(combo.accessibleName(), QStringLiteral("اختر شركة"));
        QCOMPARE(combo.selectedId(), std::nullopt);

        combo.setCurrentIndex(1);
        QCOMPARE(combo.selectedId(), std::optional<qint64>(5));
        // selectedIdChanged is counted from here: setCurrentIndex(1) makes one, selectId(3) a
        // second, and reset() a third carrying nullopt.
        QCOMPARE(changes.count(), 1);
        combo.selectId(3);
        QCOMPARE(combo.currentIndex(), 2);

        combo.reset();
        QCOMPARE(combo.selectedId(), std::nullopt);
        // reset clears only the choice; the three rows stay.
        QCOMPARE(combo.count(), 3);
        QCOMPARE(changes.count(), 3);
        QCOMPARE(changes.last().first().value<std::optional<qint64>>(), std::nullopt);

        combo.selectId(7);
        // Replacing the rows drops the earlier choice of id 7, even before checking whether the
        // new rows hold it.
        combo.setRows({{{"id", 9}, {"name", "Oran"}}});
        QCOMPARE(combo.selectedId(), std::nullopt); // new entries: nothing chosen
    }
};

QTEST_MAIN(FormFieldsTest)
#include "form_fields_test.moc"
