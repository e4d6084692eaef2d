/*
 * Corrects one worker. The form is built from editedFields, where each entry links the written
 * column to the directory row's key it starts from. The account fields follow the typed payment
 * method, and a combo box holds the status. The standing elements are read from the store after
 * construction, with their editor disabled until they arrive. checkInput returns the first reason
 * a save must be refused. editedRow then assembles one value per editable column through
 * editedValue, while editedElements stays nullopt until the elements have loaded.
 */
#include "screens/employees_management/edit_employee_dialog.h"

#include "components/date_field.h"
#include "components/outlined_field.h"
#include "components/page_scroll_area.h"
#include "components/theme.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "data/worker_pay_rows.h"
#include "payroll/pay_calculation.h"
#include "screens/employees_management/account_fields.h"
#include "screens/employees_management/standing_elements_editor.h"
#include "screens/employees_management/worker_record_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One form field: its label, the column it writes, and the key of the directory row that fills it.
struct EditedField {
    QString label;
    const char *key; // of the written row
    const char *source; // of the directory's row
};

// The form shows the fields in this order, with the special-regime box right after prior years;
// only the name has a different source key ("employee_name").
const EditedField editedFields[] = {
    {QStringLiteral("الاسم"), "name", "employee_name"},
    {QStringLiteral("المنصب"), "position", "position"},
    {QStringLiteral("الراتب"), "salary", "salary"},
    {QStringLiteral("تاريخ الميلاد"), "birth_date", "birth_date"},
    {worker_record_fields::nssLabel, "nss", "nss"},
    {worker_record_fields::hireDateLabel, "hire_date", "hire_date"},
    {worker_record_fields::priorYearsLabel, "prior_years", "prior_years"},
    {QStringLiteral("طريقة الدفع"), "payment_method", "payment_method"},
};

OutlinedField *makeEditedField(const EditedField &spec)
{
    const QLatin1String key(spec.key);
    // The hire date and prior years come fully built from worker_record_fields and return early,
    // so the object name and hint below are not applied to them.
    if (key == QLatin1String("hire_date"))
        return worker_record_fields::makeHireDateField();
    if (key == QLatin1String("prior_years"))
        return worker_record_fields::makePriorYearsField();
    OutlinedField *field = nullptr;
    if (key == QLatin1String("birth_date")) {
        auto *date = new DateField(spec.label, {});
        // The birth date's range is worked out from the field's text each time it is asked for,
        // not fixed once.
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
    // A null value shows as an empty field, where the table shows "-".
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// The combo box's entries are these texts, written unchanged as the status.
const QStringList EditEmployeeDialog::statusChoices {QStringLiteral("Actif"), QStringLiteral("Inactif"),
                                                     QStringLiteral("Suspendu")};

EditEmployeeDialog::EditEmployeeDialog(const RowMap &row, QWidget *parent)
    : QDialog(parent), m_id(row.value(QStringLiteral("employee_id"))),
      m_storedAccount(textOf(row.value(QStringLiteral("ccp_account")))), m_account(new AccountFields),
      m_specialRegime(worker_record_fields::makeSpecialRegimeBox()), m_statusChoice(new QComboBox),
      m_elements(new StandingElementsEditor), m_buttons(saveCancelButtons(this))
{
    const QString title = QStringLiteral("تعديل بيانات الموظف");
    setObjectName(QStringLiteral("editEmployeeDialog"));
    // Closing deletes the dialog, so holders of its pointer must guard against it vanishing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    setAccessibleName(title);
    resize(640, 720);

    const QVariant storedStatus = row.value(QStringLiteral("status"));
    // A null stored status counts as "Actif", so saving without choosing writes "Actif".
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
        // m_fields keeps the fields in form order with the key they write; field() searches it.
        m_fields.append({QLatin1String(spec.key), field});
        column->addWidget(field);
        // As wide as its text: a click beside the text would not check it.
        if (QLatin1String(spec.key) == QLatin1String("prior_years"))
            column->addWidget(m_specialRegime, 0, Qt::AlignLeading);
    }
    // payment_method is always in editedFields, so this field exists.
    OutlinedField *method = field(QStringLiteral("payment_method"));
    column->addWidget(m_account);
    // The account is seeded with the stored method and account before the connection below, so
    // only later retyping of the method reaches setMethod.
    m_account->setStored(method->text(), m_storedAccount);
    connect(method, &OutlinedField::textChanged, m_account, &AccountFields::setMethod);
    // The box starts checked only when the stored regime maps to Special.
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
    // indexOf gives -1 for a status not in the list; setCurrentIndex(-1) leaves no entry chosen,
    // so the placeholder shows the stored status.
    m_statusChoice->setCurrentIndex(int(statusChoices.indexOf(m_status)));
    // activated fires only on a user's choice, not on setCurrentIndex above, so m_status keeps the
    // stored value until an entry is picked.
    connect(m_statusChoice, &QComboBox::activated, this,
            [this](int index) { m_status = m_statusChoice->itemText(index); });
    column->addWidget(statusLabel);
    column->addWidget(m_statusChoice);
    column->addWidget(m_elements);
    column->addStretch(1);
    // The elements editor stays disabled until _loadElements' callback enables it.
    m_elements->setEnabled(false);
    _loadElements(m_id.toLongLong());

    auto *scroll = new PageScrollArea(form);

    // Save only emits saveRequested; the writing belongs to whoever is connected.
    connect(m_buttons.save, &QPushButton::clicked, this, &EditEmployeeDialog::saveRequested);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(heading);
    layout->addWidget(scroll, 1);
    layout->addLayout(m_buttons.row);
}

void EditEmployeeDialog::_loadElements(qint64 employeeId)
{
    whenReady(this, DBHelper().getEmployeeElements(employeeId), QStringLiteral("تعذّر تحميل عناصر الأجر الثابتة"),
              [this](const QList<RowMap> &rows) {
                  // Only this callback sets m_elementsLoaded, so if the read fails the editor
                  // stays disabled and the stored elements are left as they are.
                  m_elements->setElements(worker_pay_rows::standingElementsOf(rows));
                  m_elements->setEnabled(true);
                  m_elementsLoaded = true;
              });
}

OutlinedField *EditEmployeeDialog::field(const QString &key) const
{
    // This is a linear search over the eight fields; an unknown key gives nullptr.
    for (const auto &[name, field] : m_fields) {
        if (name == key)
            return field;
    }
    return nullptr;
}

QString EditEmployeeDialog::checkInput()
{
    // The checks run in order (prior years, account, elements), and only the first problem is
    // returned.
    if (!worker_record_fields::checkedPriorYears(field(QStringLiteral("prior_years"))))
        return worker_record_fields::priorYearsRefusal;
    // Whether the stored account was already invalid is read before check() and only chooses which
    // message prefix is used.
    const bool storedInvalid = m_account->showsInvalidStored();
    if (const bank_accounts::Checked account = m_account->check(); !account.isValid()) {
        return storedInvalid ? QStringLiteral("⚠️ رقم الحساب المسجل غير صالح، صحّحه قبل الحفظ: ") + account.problem
                             : QStringLiteral("⚠️ ") + account.problem;
    }
    // Elements that have not loaded are not checked, since they will not be written.
    return m_elementsLoaded ? m_elements->problem() : QString();
}

std::optional<QList<StandingElement>> EditEmployeeDialog::editedElements() const
{
    if (!m_elementsLoaded)
        return std::nullopt;
    return m_elements->elements();
}

RowMap EditEmployeeDialog::editedRow() const
{
    // The row starts with "id", then takes one value for each editable column in DBHelper's order.
    RowMap row {{QStringLiteral("id"), m_id}};
    for (const QString &column : DBHelper::editableEmployeeColumns())
        row.insert(column, editedValue(column));
    return row;
}

QVariant EditEmployeeDialog::editedValue(const QString &column) const
{
    // Status, regime and account come from widgets that are not in m_fields; every other editable
    // column must have a field, as the assertion requires.
    if (column == QLatin1String("status"))
        return m_status;
    if (column == QLatin1String("irg_regime"))
        return worker_record_fields::irgRegimeValue(m_specialRegime->isChecked());
    if (column == QLatin1String("ccp_account")) {
        const QString method = m_account->method();
        const bool transfer = method == bank_accounts::ccpMethod || method == bank_accounts::bankMethod;
        // A CCP or bank method writes the typed account in its stored form; any other method
        // writes back the stored text unchanged.
        return transfer ? m_account->typed().stored : m_storedAccount;
    }
    const OutlinedField *edited = field(column);
    Q_ASSERT_X(edited, "EditEmployeeDialog", "an editable column without a field");
    if (column == QLatin1String("nss"))
        return worker_record_fields::nssValue(edited->text());
    if (column == QLatin1String("hire_date"))
        return worker_record_fields::hireDateValue(edited->text());
    if (column == QLatin1String("prior_years")) {
        const std::optional<int> years = worker_record_fields::priorYearsValue(edited->text());
        // Years that cannot be read are written as null.
        return years ? QVariant(*years) : QVariant();
    }
    // The remaining columns are written exactly as typed.
    return edited->text();
}
