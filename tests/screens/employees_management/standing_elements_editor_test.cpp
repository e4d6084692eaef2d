/*
 * Drives a StandingElementsEditor placed between two line edits in a window of its own, and checks
 * through its model, its view's accessibility interface and simulated keys how standing pay
 * elements are read, flagged, named, navigated and reordered. Every test calls show() first, which
 * builds a fresh window and waits until it is active. cleanup() destroys that window, so m_before,
 * m_editor and m_after point at live widgets only between those two calls. openEditor() and
 * accessibleText() go through the editor's view and model, so they also need show() to have run.
 * The fake services are installed once for the whole case.
 */
#include "components/theme.h"
#include "screens/employees_management/standing_elements_editor.h"
#include "support/accessibility.h"
#include "support/fake_services.h"
#include "support/user_input.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Expected tooltip and accessible description of a Base or Taux cell that cannot be read. Readable
// cells must give an empty string for both.
const QString unreadable = QStringLiteral("مبلغ غير مقروء");

// Builds a StandingElement from its name, base and optional rate. inside defaults to true and
// lands in insideCnas, which the Cnas column shows.
StandingElement element(const QString &name, const QString &base, const QString &taux = {}, bool inside = true)
{
    return {{name, base, taux}, inside};
}

// Collects the element names in model order, so a reordering can be checked with a single list
// comparison.
QStringList namesOf(const QList<StandingElement> &elements)
{
    QStringList names;
    for (const StandingElement &element : elements)
        names.append(element.element.name);
    return names;
}

} // namespace

class StandingElementsEditorTest : public QObject {
    Q_OBJECT

    FakeServices m_fakes {};
    // Owns the test window. The editor and both line edits are parented to it through the layout,
    // so resetting this pointer destroys them all.
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_before = nullptr;
    StandingElementsEditor *m_editor = nullptr;
    QLineEdit *m_after = nullptr;

    // Shortcuts into the editor that is currently shown. They dereference m_editor, so they are
    // only usable after show().
    QTableView *view() { return m_editor->view(); }
    StandingElementsModel *model() { return m_editor->model(); }
    QModelIndex cell(int row, int column) { return model()->index(row, column); }

    // The editor between two fields, shown as a window of its own.
    void show(const QList<StandingElement> &elements)
    {
        // Assigning a new window destroys any window still held from an earlier call, together
        // with its child widgets.
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        m_before = new QLineEdit;
        m_before->setAccessibleName(QStringLiteral("قبل"));
        m_editor = new StandingElementsEditor;
        m_after = new QLineEdit;
        m_after->setAccessibleName(QStringLiteral("بعد"));
        column->addWidget(m_before);
        column->addWidget(m_editor);
        column->addWidget(m_after);
        // The elements are set once the editor is in the layout, and before the window is shown.
        m_editor->setElements(elements);
        m_window->resize(700, 400);
        m_window->show();
        // A failure here is recorded, but it only returns from show(). The calling test keeps
        // running on a window that is not active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Puts the current cell on (row, column) and opens its editor with F2.
    QWidget *openEditor(int row, int column)
    {
        // The view gets focus first so that the F2 key event reaches it. F2 opens the delegate
        // editor on the current cell, and that editor then takes the focus returned below.
        view()->setFocus();
        view()->setCurrentIndex(cell(row, column));
        QTest::keyClick(view(), Qt::Key_F2);
        return QApplication::focusWidget();
    }

    QString accessibleText(int row, int column, QAccessible::Text text)
    {
        // Goes through the accessible table interface of the view, so a cell is read here the way
        // a screen reader reads it.
        QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(view())->tableInterface();
        return table->cellAt(row, column)->text(text);
    }

private slots:
    // The fakes are installed once, before any window exists, and kept in m_fakes for the whole
    // run.
    void initTestCase() { m_fakes = FakeServices::installForScreens(); }

    // Runs after each test, so the next show() starts from a window that has already been
    // destroyed.
    void cleanup() { m_window.reset(); }

    // Base and rate read as on the payslip; what cannot be read shows red, counts 0 and stops a save.
    void readsBasesAndRatesAsThePayslipDoes_data()
    {
        // Each row gives the base and rate exactly as typed, the Amount cell's expected text with
        // two decimals, and whether each of the two cells is readable.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("taux");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("baseReadable");
        QTest::addColumn<bool>("rateReadable");
        QTest::newRow("the base itself") << "1500" << "" << "1500.00" << true << true;
        // A percentage rate scales the base: 20000 at 10% gives 2000.00. A bare number is a
        // factor: 1000 at 0.5 gives 500.00.
        QTest::newRow("a percentage") << "20000" << "10%" << "2000.00" << true << true;
        QTest::newRow("a factor") << "1000" << "0.5" << "500.00" << true << true;
        // A decimal comma and Arabic-Indic digits both read as numbers. A blank used as a
        // thousands separator does not, so "1 500" counts 0.00 and is flagged.
        QTest::newRow("decimal comma") << "1500,50" << "" << "1500.50" << true << true;
        QTest::newRow("Arabic-Indic digits") << "١٥٠٠" << "" << "1500.00" << true << true;
        QTest::newRow("a negative amount") << "-300" << "" << "-300.00" << true << true;
        QTest::newRow("thousands blank") << "1 500" << "" << "0.00" << false << true;
        QTest::newRow("letters") << "abc" << "10%" << "0.00" << false << true;
        QTest::newRow("no base") << "" << "" << "0.00" << false << true;
        // The base here reads fine, but a comma in the rate makes the rate unreadable. The amount
        // still falls to 0.00.
        QTest::newRow("rate with a comma") << "1000" << "9,5%" << "0.00" << true << false;
        QTest::newRow("rate in letters") << "1000" << "x" << "0.00" << true << false;
    }

    void readsBasesAndRatesAsThePayslipDoes()
    {
        QFETCH(QString, base);
        QFETCH(QString, taux);
        QFETCH(QString, amount);
        QFETCH(bool, baseReadable);
        QFETCH(bool, rateReadable);
        show({element(QStringLiteral("Prime de panier"), base, taux)});
        // The Amount column is derived from base and rate. It never holds a typed value.
        QCOMPARE(cell(0, StandingElementsModel::Amount).data().toString(), amount);
        const QList<std::pair<int, bool>> cells {{StandingElementsModel::Base, baseReadable},
                                                 {StandingElementsModel::Taux, rateReadable}};
        // Checks both Base and Taux the same three ways: red foreground, tooltip and accessible
        // description. Each one appears only when that cell cannot be read.
        for (const auto &[column, readable] : cells) {
            const QModelIndex shown = cell(0, column);
            QCOMPARE(shown.data(Qt::ForegroundRole).value<QColor>() == theme::errorColor, !readable);
            QCOMPARE(shown.data(Qt::ToolTipRole).toString(), readable ? QString() : unreadable);
            QCOMPARE(accessibleText(0, column, QAccessible::Description), readable ? QString() : unreadable);
        }
        // problem() is empty only when both cells read. Otherwise it holds the editor's own
        // incompleteMessage, which is what stops a save.
        QCOMPARE(m_editor->problem(), baseReadable && rateReadable ? QString() : StandingElementsEditor::incompleteMessage);
    }

    void anElementWithoutANameCannotBeSaved()
    {
        // A name made only of blanks counts as no name at all.
        show({element(QStringLiteral("Transport"), "2000"), element(QStringLiteral("  "), "1000")});
        QCOMPARE(m_editor->problem(), StandingElementsEditor::incompleteMessage);
        // Editing through setData updates problem() straight away. The elements do not have to be
        // set again.
        m_editor->model()->setData(cell(1, StandingElementsModel::Name), QStringLiteral("Panier"));
        QCOMPARE(m_editor->problem(), QString());
    }

    // A screen reader reads each cell with its column's name; editors and buttons are named.
    void cellsEditorsAndButtonsAreNamed()
    {
        // inside is false, so the Cnas cell and its choice start on the entry for not subject to
        // social security.
        show({element(QStringLiteral("Panier"), "1500", {}, false)});
        QCOMPARE(view()->accessibleName(), QStringLiteral("عناصر الأجر الثابتة"));
        // Each cell's accessible name is its column header, a colon and the shown value. An empty
        // rate is read with a word in place of nothing.
        QCOMPARE(accessibleText(0, StandingElementsModel::Name, QAccessible::Name), QStringLiteral("Élément: Panier"));
        QCOMPARE(accessibleText(0, StandingElementsModel::Base, QAccessible::Name), QStringLiteral("Base: 1500"));
        QCOMPARE(accessibleText(0, StandingElementsModel::Taux, QAccessible::Name), QStringLiteral("Taux: فارغ"));
        QCOMPARE(accessibleText(0, StandingElementsModel::Cnas, QAccessible::Name),
                 QStringLiteral("الضمان الاجتماعي: غير خاضع للضمان الاجتماعي"));
        QCOMPARE(accessibleText(0, StandingElementsModel::Amount, QAccessible::Name), QStringLiteral("Montant: 1500.00"));
        QCOMPARE(m_editor->addButton()->accessibleName(), QStringLiteral("إضافة عنصر"));
        QCOMPARE(m_editor->removeButton()->accessibleName(), QStringLiteral("حذف العنصر"));
        QCOMPARE(m_editor->upButton()->accessibleName(), QStringLiteral("نقل للأعلى"));
        QCOMPARE(m_editor->downButton()->accessibleName(), QStringLiteral("نقل للأسفل"));
        // Expects no control in the editor to be reported by unnamedControls.
        QCOMPARE(unnamedControls(m_editor), QStringList());

        // Delegate editors are named after their column and the element's position counted from 1.
        // Row 0 is therefore named with 1.
        QWidget *base = openEditor(0, StandingElementsModel::Base);
        QVERIFY(qobject_cast<QLineEdit *>(base));
        QCOMPARE(base->accessibleName(), QStringLiteral("Base: العنصر 1"));
        // Escape closes the editor without committing, so the base stays 1500.
        QTest::keyClick(base, Qt::Key_Escape);
        auto *choice = qobject_cast<QComboBox *>(openEditor(0, StandingElementsModel::Cnas));
        QVERIFY(choice);
        QCOMPARE(choice->accessibleName(), QStringLiteral("الضمان الاجتماعي: العنصر 1"));
        QCOMPARE(choice->currentText(), QStringLiteral("غير خاضع للضمان الاجتماعي"));
        // Up moves the choice from the second entry to the first, and Return commits it. QTRY
        // waits because the commit may not have reached the model yet when the key event returns.
        QTest::keyClick(choice, Qt::Key_Up);
        QTest::keyClick(choice, Qt::Key_Return);
        QTRY_VERIFY(model()->elements().at(0).insideCnas);
        QCOMPARE(cell(0, StandingElementsModel::Cnas).data().toString(), QStringLiteral("خاضع للضمان الاجتماعي"));
    }

    // Tab leaves the table, from the table itself or from an open editor (which keeps what was
    // typed), forwards and backwards.
    void tabLeavesTheTable()
    {
        show({element(QStringLiteral("Panier"), "1500")});
        m_before->setFocus();
        QTest::keyClick(m_before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view());
        // Tab does not walk from cell to cell inside the table. It leaves the table for the add
        // button.
        QTest::keyClick(view(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_editor->addButton());

        QWidget *base = openEditor(0, StandingElementsModel::Base);
        QVERIFY(qobject_cast<QLineEdit *>(base));
        // Selecting all first means the typed 1800 replaces 1500 rather than joining it.
        qobject_cast<QLineEdit *>(base)->selectAll();
        typeText(base, QStringLiteral("1800"));
        // Tab from an open editor both commits the typed text and moves focus out of the table.
        QTest::keyClick(base, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_editor->addButton());
        QCOMPARE(model()->elements().at(0).element.base, QStringLiteral("1800"));

        QWidget *name = openEditor(0, StandingElementsModel::Name);
        // End puts the cursor after "Panier", so the typed " 2" makes "Panier 2".
        QTest::keyClick(name, Qt::Key_End);
        typeText(name, QStringLiteral(" 2"));
        // Shift+Tab from an open editor also commits, and it goes back past the table to the field
        // before it.
        QTest::keyClick(name, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), m_before);
        QCOMPARE(model()->elements().at(0).element.name, QStringLiteral("Panier 2"));

        // Round the buttons to the field after.
        m_editor->addButton()->setFocus();
        // The buttons are reached in the order remove, up, down, and the field after comes last.
        for (QWidget *next : {static_cast<QWidget *>(m_editor->removeButton()), static_cast<QWidget *>(m_editor->upButton()),
                              static_cast<QWidget *>(m_editor->downButton()), static_cast<QWidget *>(m_after)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // The keys and the buttons act on the current element; at an edge they do nothing.
    void addRemoveAndMoveTheCurrentElement()
    {
        // With no elements, Delete and Ctrl+Up do nothing, and no row appears.
        show({});
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Delete); // nothing to remove
        QTest::keyClick(view(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(model()->rowCount(), 0);

        m_editor->setElements({element("A", "1"), element("B", "2"), element("C", "3")});
        view()->setCurrentIndex(cell(0, StandingElementsModel::Base));
        // Row 0 cannot move up, so the order stays A, B, C.
        QTest::keyClick(view(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(namesOf(model()->elements()), QStringList({"A", "B", "C"}));
        // Two moves down carry A from row 0 to row 2: A,B,C becomes B,A,C and then B,C,A.
        QTest::keyClick(view(), Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(view(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(namesOf(model()->elements()), QStringList({"B", "C", "A"}));
        QCOMPARE(view()->currentIndex(), cell(2, StandingElementsModel::Base)); // follows the element
        // A is now in the last row, so moving it down does nothing.
        QTest::keyClick(view(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(namesOf(model()->elements()), QStringList({"B", "C", "A"}));

        // The up button acts on the current element, A in row 2: B,C,A becomes B,A,C.
        QTest::mouseClick(m_editor->upButton(), Qt::LeftButton);
        QCOMPARE(namesOf(model()->elements()), QStringList({"B", "A", "C"}));
        // Remove takes A from row 1. The current row stays 1, which now holds C.
        QTest::mouseClick(m_editor->removeButton(), Qt::LeftButton);
        QCOMPARE(namesOf(model()->elements()), QStringList({"B", "C"}));
        QCOMPARE(view()->currentIndex().row(), 1);
        view()->setFocus();
        // Delete removes C from row 1. The current row falls back to 0, where B is the only
        // element left.
        QTest::keyClick(view(), Qt::Key_Delete);
        QCOMPARE(namesOf(model()->elements()), QStringList({"B"}));
        QCOMPARE(view()->currentIndex().row(), 0); // the last one left

        // Insert adds an element inside the CNAS base, its name open for typing.
        QTest::keyClick(view(), Qt::Key_Insert);
        // Insert appends a row after the existing one, so there are 2 rows. The new element counts
        // inside the CNAS base.
        QCOMPARE(model()->rowCount(), 2);
        QVERIFY(model()->elements().at(1).insideCnas);
        // The new row's name editor is already open and has the focus, so typing needs no F2.
        QWidget *name = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(name));
        typeText(name, QStringLiteral("Transport"));
        QTest::keyClick(name, Qt::Key_Return);
        // Return commits the name, and focus goes back to the view.
        QTRY_COMPARE(model()->elements().at(1).element.name, QStringLiteral("Transport"));
        QCOMPARE(QApplication::focusWidget(), view());
    }
};

// Creates the QApplication the widgets need and runs the private slots in order, each followed by
// cleanup().
QTEST_MAIN(StandingElementsEditorTest)
#include "standing_elements_editor_test.moc"
