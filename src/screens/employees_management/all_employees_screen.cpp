#include "screens/employees_management/all_employees_screen.h"

#include "components/accessibility.h"
#include "components/busy_indicator.h"
#include "components/date_field.h"
#include "components/outlined_field.h"
#include "components/page_scroll_area.h"
#include "components/theme.h"
#include "components/title_bar.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "payroll/pay_calculation.h"
#include "screens/employees_management/employees_table.h"
#include "screens/employees_management/worker_record_fields.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

struct EditedField {
    QString label;
    const char *key; // of the written row
    const char *source; // of the directory's row
};

const EditedField editedFields[] = {
    {QStringLiteral("الاسم"), "name", "employee_name"},
    {QStringLiteral("المنصب"), "position", "position"},
    {QStringLiteral("الراتب"), "salary", "salary"},
    {QStringLiteral("تاريخ الميلاد"), "birth_date", "birth_date"},
    {worker_record_fields::nssLabel, "nss", "nss"},
    {worker_record_fields::hireDateLabel, "hire_date", "hire_date"},
    {QStringLiteral("رقم الحساب"), "ccp_account", "ccp_account"},
    {QStringLiteral("طريقة الدفع"), "payment_method", "payment_method"},
};

OutlinedField *makeEditedField(const EditedField &spec)
{
    const QLatin1String key(spec.key);
    if (key == QLatin1String("hire_date"))
        return worker_record_fields::makeHireDateField();
    OutlinedField *field = nullptr;
    if (key == QLatin1String("birth_date")) {
        auto *date = new DateField(spec.label, {});
        date->setRange([date] { return worker_record_fields::pastDateRange(date->text()); });
        field = date;
    } else {
        field = new OutlinedField(spec.label);
    }
    if (QLatin1String(spec.key) == QLatin1String("salary"))
        field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly); // a hint only: nothing is filtered
    field->setObjectName(QLatin1String(spec.key));
    return field;
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

const QStringList EditEmployeeDialog::statusChoices {QStringLiteral("Actif"), QStringLiteral("Inactif"),
                                                     QStringLiteral("Suspendu")};

EditEmployeeDialog::EditEmployeeDialog(const RowMap &row, QWidget *parent)
    : QDialog(parent), m_id(row.value(QStringLiteral("employee_id"))),
      m_specialRegime(worker_record_fields::makeSpecialRegimeBox()), m_statusChoice(new QComboBox),
      m_save(new QPushButton(QStringLiteral("حفظ"))), m_cancel(new QPushButton(QStringLiteral("إلغاء")))
{
    const QString title = QStringLiteral("تعديل بيانات الموظف");
    setObjectName(QStringLiteral("editEmployeeDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    setAccessibleName(title);
    resize(460, 620);

    const QVariant storedStatus = row.value(QStringLiteral("status"));
    m_status = storedStatus.isNull() ? QStringLiteral("Actif") : storedStatus.toString();

    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("editTitle"));
    heading->setFont(theme::cairo(20, true));

    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (const EditedField &spec : editedFields) {
        OutlinedField *field = makeEditedField(spec);
        field->setText(textOf(row.value(QLatin1String(spec.source))));
        m_fields.append({QLatin1String(spec.key), field});
        column->addWidget(field);
        if (QLatin1String(spec.key) == QLatin1String("hire_date"))
            column->addWidget(m_specialRegime);
    }
    m_specialRegime->setChecked(irgRegimeOf(row.value(QStringLiteral("irg_regime")).toString()) == IrgRegime::Special);
    // A stored status that is not offered (such as "Résilié") shows as the hint, no entry chosen.
    auto *statusLabel = new QLabel(QStringLiteral("الحالة"));
    statusLabel->setFont(theme::cairo(12));
    statusLabel->setBuddy(m_statusChoice);
    m_statusChoice->setObjectName(QStringLiteral("status"));
    m_statusChoice->setAccessibleName(statusLabel->text());
    m_statusChoice->setMinimumHeight(44);
    m_statusChoice->addItems(statusChoices);
    m_statusChoice->setPlaceholderText(m_status);
    m_statusChoice->setCurrentIndex(int(statusChoices.indexOf(m_status)));
    connect(m_statusChoice, &QComboBox::activated, this,
            [this](int index) { m_status = m_statusChoice->itemText(index); });
    column->addWidget(statusLabel);
    column->addWidget(m_statusChoice);
    column->addStretch(1);

    auto *scroll = new PageScrollArea(form);

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setAccessibleName(m_cancel->text());
    m_cancel->setFlat(true);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton:flat { border-color: transparent; background: transparent;"
                                           " color: #406CB4; }"
                                           "QPushButton:flat:hover { background: #ECEFF1; }"
                                           "QPushButton:flat:focus { border: 2px solid #406CB4; }"));
    m_cancel->setAutoDefault(false);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setAccessibleName(m_save->text());
    m_save->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &EditEmployeeDialog::saveRequested);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(heading);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
}

OutlinedField *EditEmployeeDialog::field(const QString &key) const
{
    for (const auto &[name, field] : m_fields) {
        if (name == key)
            return field;
    }
    return nullptr;
}

RowMap EditEmployeeDialog::editedRow() const
{
    RowMap row {{QStringLiteral("id"), m_id}};
    for (const auto &[key, field] : m_fields)
        row.insert(key, field->text());
    row.insert(QStringLiteral("nss"), worker_record_fields::nssValue(field(QStringLiteral("nss"))->text()));
    row.insert(QStringLiteral("hire_date"),
               worker_record_fields::hireDateValue(field(QStringLiteral("hire_date"))->text()));
    row.insert(QStringLiteral("status"), m_status);
    row.insert(QStringLiteral("irg_regime"), worker_record_fields::irgRegimeValue(m_specialRegime->isChecked()));
    return row;
}

AllEmployeesScreen::AllEmployeesScreen(QWidget *parent)
    : TitledPage(QStringLiteral("قائمة جميع الموظفين"), TitlePlacement::Centre, parent)
{
    _loadEmployees(); // first: the store reads while the screen is built
    setObjectName(QStringLiteral("allEmployeesScreen"));
    titleBar()->titleLabel()->setFont(theme::cairo(20, true));

    // Every widget is made inside its final parent: a table moved into another parent is styled and
    // its header measured again, which took longer than the rest of the screen.
    m_pages = new QStackedWidget(this);
    auto *busyPage = new QWidget(m_pages);
    m_busy = new BusyIndicator(busyPage);
    auto *busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);

    m_empty = new QLabel(QStringLiteral("لا يوجد موظفون بعد"), m_pages);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(theme::cairo(18));
    QPalette grey = m_empty->palette();
    grey.setColor(QPalette::WindowText, theme::hintColor);
    m_empty->setPalette(grey);

    m_content = new QWidget(m_pages);
    m_search = new OutlinedField({}, QStringLiteral("ابحث بالاسم..."), m_content);
    m_search->setObjectName(QStringLiteral("searchField"));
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

    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(12);
    contentLayout->addWidget(m_search);
    contentLayout->addWidget(m_table, 1);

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
    m_loading = false;
    m_allRows = rows;
    m_model->setRows(m_allRows);
    m_table->fitColumns();
    m_pages->setCurrentWidget(rows.isEmpty() ? static_cast<QWidget *>(m_empty) : m_content);
}

void AllEmployeesScreen::_filterEmployees(const QString &text)
{
    m_model->setSearchText(text);
    const int left = m_model->rowCount();
    Announcement::announce(this,
                           left == 0 ? QStringLiteral("لا توجد نتائج") : QStringLiteral("عدد النتائج: %1").arg(left));
}

void AllEmployeesScreen::_editEmployee(const RowMap &row)
{
    auto *dialog = new EditEmployeeDialog(row, this);
    connect(dialog, &EditEmployeeDialog::saveRequested, this, [this, dialog] { saveEdit(dialog); });
    dialog->open();
    dialog->field(QStringLiteral("name"))->setFocus();
}

// The dialog stays open while the worker is written and the list read again; a failure of either
// leaves it open.
void AllEmployeesScreen::saveEdit(EditEmployeeDialog *dialog)
{
    const QPointer<EditEmployeeDialog> open(dialog);
    whenReady(this, DBHelper().updateEmployee(dialog->editedRow()), QStringLiteral("تعذّر حفظ بيانات الموظف"),
              [this, open] {
                  _loadEmployees([this, open] {
                      if (open)
                          open->accept();
                      TransientMessage::show(this, QStringLiteral("✅ تم حفظ بيانات الموظف"));
                  });
              });
}
