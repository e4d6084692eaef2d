/*
 * The employee directory screen. A stacked widget shows a busy page until the first load of
 * workers arrives. It then shows either the "no employees" text or the content: the search field,
 * the table and the advances button. Search text goes to the model's filter, and the result count
 * is announced. The table's edit requests open EditEmployeeDialog, whose save writes the worker
 * and reads the whole list again before the dialog is accepted. The advances button opens
 * AdvancesDialog for the table's current row.
 */
#include "screens/employees_management/all_employees_screen.h"

#include "components/accessibility.h"
#include "components/action_button.h"
#include "components/busy_indicator.h"
#include "components/outlined_field.h"
#include "components/theme.h"
#include "components/title_bar.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "data/worker_pay_rows.h"
#include "screens/employees_management/advances_dialog.h"
#include "screens/employees_management/edit_employee_dialog.h"
#include "screens/employees_management/employees_table.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

AllEmployeesScreen::AllEmployeesScreen(QWidget *parent)
    : TitledPage(QStringLiteral("قائمة جميع الموظفين"), TitlePlacement::Centre, parent)
{
    _loadEmployees(); // first: the store reads while the screen is built
    setObjectName(QStringLiteral("allEmployeesScreen"));
    titleBar()->titleLabel()->setFont(theme::cairo(20, true));

    // Every widget is made inside its final parent: a table moved into another parent is styled and
    // its header measured again, which took longer than the rest of the screen.
    m_pages = new QStackedWidget(this);
    // The busy page is the stacked widget's first page, so it is the page shown until
    // showEmployees picks another.
    auto *busyPage = new QWidget(m_pages);
    m_busy = new BusyIndicator(busyPage);
    auto *busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);

    m_empty = new QLabel(QStringLiteral("لا يوجد موظفون بعد"), m_pages);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(theme::cairo(18));
    // The empty-list text takes the hint colour by overriding WindowText in its own palette only.
    QPalette grey = m_empty->palette();
    grey.setColor(QPalette::WindowText, theme::hintColor);
    m_empty->setPalette(grey);

    m_content = new QWidget(m_pages);
    m_search = new OutlinedField({}, QStringLiteral("ابحث بالاسم..."), m_content);
    m_search->setObjectName(QStringLiteral("searchField"));
    // The leading action puts the magnifier inside the line edit; its text gives the icon a name.
    QAction *magnifier = m_search->lineEdit()->addAction(theme::makeIcon(theme::icon::search, theme::hintColor),
                                                         QLineEdit::LeadingPosition);
    magnifier->setText(QStringLiteral("بحث"));
    connect(m_search, &OutlinedField::textChanged, this, &AllEmployeesScreen::_filterEmployees);

    m_model = new EmployeesTableModel(this);
    m_table = new EmployeesTableView(m_content);
    m_table->setObjectName(QStringLiteral("employeesTable"));
    m_table->setAccessibleName(QStringLiteral("قائمة جميع الموظفين"));
    m_table->setModel(m_model);
    connect(m_table, &EmployeesTableView::editRequested, this,
            [this](const QModelIndex &index) { _editEmployee(m_model->row(index.row())); });

    // actionButton builds the button without a parent, so it is moved into the content right away,
    // keeping the rule above for everything laid out afterwards.
    m_advances = actionButton(QStringLiteral("تسبيق على الراتب"), theme::icon::add);
    m_advances->setParent(m_content);
    m_advances->setObjectName(QStringLiteral("advancesButton"));
    connect(m_advances, &QPushButton::clicked, this, &AllEmployeesScreen::_openAdvances);

    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(12);
    contentLayout->addWidget(m_search);
    contentLayout->addWidget(m_table, 1);
    contentLayout->addWidget(m_advances, 0, Qt::AlignLeft);

    // The order of pages matters only for the first one, the busy page, which is current by
    // default.
    m_pages->addWidget(busyPage);
    m_pages->addWidget(m_empty);
    m_pages->addWidget(m_content);
    body()->addWidget(m_pages, 1);
}

void AllEmployeesScreen::_loadEmployees(std::function<void()> onLoaded)
{
    whenReady(this, DBHelper().getAllEmployeesWithEntreprise(), QStringLiteral("تعذّر تحميل قائمة الموظفين"),
              [this, onLoaded = std::move(onLoaded)](const QList<RowMap> &rows) {
                  showEmployees(rows);
                  if (onLoaded)
                      onLoaded();
              });
}

// Every loaded row is shown, even while the search field holds text: the filter applies again at the
// field's next change.
void AllEmployeesScreen::showEmployees(const QList<RowMap> &rows)
{
    // From here isLoading() reports false, even when the list is empty.
    m_loading = false;
    m_allRows = rows;
    m_model->setRows(m_allRows);
    // The widths are measured from the rows just set, which are all shown since setRows clears the
    // filter.
    m_table->fitColumns();
    // An empty list hides the search field along with the table, so there is nothing to filter.
    m_pages->setCurrentWidget(rows.isEmpty() ? static_cast<QWidget *>(m_empty) : m_content);
}

void AllEmployeesScreen::_filterEmployees(const QString &text)
{
    m_model->setSearchText(text);
    // rowCount counts only the rows left by the filter, so three matches announce "عدد النتائج:
    // 3".
    const int left = m_model->rowCount();
    Announcement::announce(this,
                           left == 0 ? QStringLiteral("لا توجد نتائج") : QStringLiteral("عدد النتائج: %1").arg(left));
}

void AllEmployeesScreen::_openAdvances()
{
    // The table allows no selection, so the current index set by the last click or key is what
    // picks the worker.
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid()) {
        TransientMessage::show(this, QStringLiteral("⚠️ اختر عاملًا في الجدول"));
        return;
    }
    const RowMap row = m_model->row(current.row());
    // AdvancesDialog reads "id" and "name", while the directory's rows carry "employee_id" and
    // "employee_name", so a two-key row is built.
    const RowMap worker {{QStringLiteral("id"), row.value(QStringLiteral("employee_id"))},
                         {QStringLiteral("name"), row.value(QStringLiteral("employee_name"))}};
    (new AdvancesDialog(worker, this))->open();
}

void AllEmployeesScreen::_editEmployee(const RowMap &row)
{
    auto *dialog = new EditEmployeeDialog(row, this);
    // The raw pointer is safe to use here because the dialog itself emits saveRequested.
    connect(dialog, &EditEmployeeDialog::saveRequested, this, [this, dialog] { saveEdit(dialog); });
    dialog->open();
    dialog->field(QStringLiteral("name"))->setFocus();
}

// The dialog stays open while the worker and the worker's standing elements are written (in one
// transaction) and the list read again; a refused input, or a failure of either, leaves it open.
void AllEmployeesScreen::saveEdit(EditEmployeeDialog *dialog)
{
    // A refused input is shown over the dialog and nothing is written.
    if (const QString problem = dialog->checkInput(); !problem.isEmpty()) {
        TransientMessage::show(dialog, problem);
        return;
    }
    // Elements stay nullopt when the dialog has not received the stored ones, and that is passed
    // as it is.
    std::optional<QList<RowMap>> elements;
    if (const std::optional<QList<StandingElement>> edited = dialog->editedElements())
        elements = worker_pay_rows::rowsOf(*edited);
    // The dialog deletes itself on close, so Escape during the write would leave a dangling
    // pointer; the QPointer turns null instead and accept is skipped.
    const QPointer<EditEmployeeDialog> open(dialog);
    whenReady(this, DBHelper().updateEmployee(dialog->editedRow(), elements), QStringLiteral("تعذّر حفظ بيانات الموظف"),
              [this, open] {
                  // The dialog is accepted only after the reloaded list is shown; if the reload
                  // fails it stays open.
                  _loadEmployees([this, open] {
                      if (open)
                          open->accept();
                      TransientMessage::show(this, QStringLiteral("✅ تم حفظ بيانات الموظف"));
                  });
              });
}
