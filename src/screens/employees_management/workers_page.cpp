/*
 * Adds a worker through a scrolling form. The company choice loads that company's branches, the
 * payment choice decides which account fields apply, and the save button checks the form, writes
 * one worker row with its standing elements, and empties the form after the insert's result
 * arrives. Companies load once, when the page is built; branches load again on each company
 * choice. Each database call is handed to whenReady with a failure message and a step that takes
 * its result.
 */
#include "screens/employees_management/workers_page.h"

#include "components/action_button.h"
#include "components/date_field.h"
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/theme.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "data/worker_pay_rows.h"
#include "screens/employees_management/account_fields.h"
#include "screens/employees_management/standing_elements_editor.h"
#include "screens/employees_management/worker_record_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace {

// Stored value of cash payment; choosing it empties the account fields.
const QString especes = QStringLiteral("Espèces");

// Entry text and stored value of the payment methods and of the statuses, in the order offered.
const QList<std::pair<QString, QString>> paymentMethods {
    {QStringLiteral("Virement CCP"), bank_accounts::ccpMethod},
    {QStringLiteral("Virement Bancaire"), bank_accounts::bankMethod},
    {QStringLiteral("Paiement en espèces"), especes},
};
// In the workers table only the stored "Actif" shows green; the other stored values show red.
const QList<std::pair<QString, QString>> statuses {
    {QStringLiteral(" Actif - قيد العمل"), QStringLiteral("Actif")},
    {QStringLiteral("Suspendu - متوقف مؤقتًا"), QStringLiteral("Suspendu")},
    {QStringLiteral(" Suspendu -غادر الشركة"), QStringLiteral("Résilié")},
};

// A drop-down list of fixed entries whose value is the stored text; it shows its hint, which also
// names it, while nothing is chosen.
QComboBox *makeChoice(const QString &hint, const QList<std::pair<QString, QString>> &entries)
{
    auto *combo = new QComboBox;
    for (const auto &[text, value] : entries)
        combo->addItem(text, value);
    combo->setPlaceholderText(hint);
    combo->setAccessibleName(hint);
    // Index -1 leaves nothing chosen, so the hint shows until the user picks and a save can tell
    // the list was never touched.
    combo->setCurrentIndex(-1);
    return combo;
}

QVariant chosenValue(const QComboBox *combo)
{
    // Nothing chosen gives a null QVariant, written as NULL, rather than an empty text.
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

// Drop-down lists stand as tall as the outlined fields, in their own outline.
QComboBox *sized(QComboBox *combo, const char *objectName)
{
    combo->setObjectName(QLatin1String(objectName));
    combo->setMinimumHeight(48);
    return combo;
}

OutlinedField *makeField(const QString &label, const char *objectName)
{
    auto *field = new OutlinedField(label);
    field->setObjectName(QLatin1String(objectName));
    return field;
}

} // namespace

WorkersPage::WorkersPage(QWidget *parent)
    : TitledPage(QStringLiteral("إدارة العمال"), TitlePlacement::Centre, parent),
      m_companies(new RowComboBox(QStringLiteral("اختر الشركة"), QStringLiteral("بدون اسم"))),
      m_branches(new RowComboBox(QStringLiteral("اختر الفرع"), QStringLiteral("بدون اسم"))),
      m_matricule(makeField(QStringLiteral("رقم العامل / Matricule"), "matricule")),
      m_name(makeField(QStringLiteral("اسم العامل"), "name")),
      m_position(makeField(QStringLiteral("المنصب"), "position")),
      m_birthDate(new DateField(
          QStringLiteral("تاريخ الميلاد"),
          [] {
              // Opens on 1 January 2000 and offers 1 January 1900 through yesterday; the lambda
              // runs at each opening, so yesterday follows the clock.
              return DateField::PickerRange {QDate(2000, 1, 1), QDate(1900, 1, 1), QDate::currentDate().addDays(-1)};
          })),
      m_nss(makeField(worker_record_fields::nssLabel, "nss")),
      m_hireDate(worker_record_fields::makeHireDateField()),
      m_priorYears(worker_record_fields::makePriorYearsField()),
      m_specialRegime(worker_record_fields::makeSpecialRegimeBox()),
      m_salary(makeField(QStringLiteral("الراتب"), "salary")), m_elements(new StandingElementsEditor),
      m_payment(makeChoice(QStringLiteral("طريقة الدفع"), paymentMethods)),
      m_account(new AccountFields),
      m_status(makeChoice(QStringLiteral("حالة العامل"), statuses))
{
    setObjectName(QStringLiteral("workersPage"));
    m_birthDate->setObjectName(QStringLiteral("birthDate"));
    // The picker stops at yesterday; a date it hands back for today or later is refused all the same.
    m_birthDate->setDateCheck([](QDate date) {
        return date < QDate::currentDate() ? QString() : QStringLiteral("❌ لا يمكن اختيار تاريخ اليوم أو المستقبل");
    });
    // The branch choice stays hidden until a company with at least one branch has answered.
    m_branches->hide();

    connect(m_companies, &RowComboBox::chosen, this, &WorkersPage::chooseEntreprise);
    // Each change of payment index, a reset to -1 included, updates the account fields.
    connect(m_payment, &QComboBox::currentIndexChanged, this, &WorkersPage::showPaymentMethod);

    setScrollingBody(buildForm())->setObjectName(QStringLiteral("workersScroll"));

    // Companies are asked for once, as the page is built.
    _loadEntreprises();
}

QWidget *WorkersPage::buildForm()
{
    QPushButton *save = actionButton(QStringLiteral("حفظ العامل"), theme::icon::save);
    save->setObjectName(QStringLiteral("saveWorkerButton"));
    connect(save, &QPushButton::clicked, this, &WorkersPage::_saveWorker);

    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(sized(m_companies, "companyChoice"));
    column->addWidget(sized(m_branches, "branchChoice"));
    // The record's fields, in order, between the company choices and the payment choice.
    for (QWidget *field :
         std::initializer_list<QWidget *> {m_matricule, m_name, m_position, m_birthDate, m_nss, m_hireDate,
                                           m_priorYears, m_specialRegime, m_salary, m_elements})
        column->addWidget(field);
    column->addWidget(sized(m_payment, "paymentChoice"));
    column->addWidget(m_account);
    column->addWidget(sized(m_status, "statusChoice"));
    column->addSpacing(8);
    column->addWidget(save, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return form;
}

void WorkersPage::_loadEntreprises()
{
    whenReady(this, DBHelper().getEntreprises(), QStringLiteral("تعذّر تحميل الشركات"),
              [this](const QList<RowMap> &rows) {
                  m_entreprises = rows;
                  m_companies->setRows(m_entreprises);
              });
}

// Every choice of a company, the same one again included, starts its branch choice afresh.
void WorkersPage::chooseEntreprise(qint64 id)
{
    m_branches->reset();
    _loadBranches(id);
}

// Until the answer arrives the previous company's branches stay on offer.
void WorkersPage::_loadBranches(qint64 entrepriseId)
{
    whenReady(this, DBHelper().getBranches(entrepriseId), QStringLiteral("تعذّر تحميل الفروع"),
              [this](const QList<RowMap> &rows) {
                  m_branchRows = rows;
                  m_branches->setRows(m_branchRows);
                  // A company without branches hides the branch choice.
                  m_branches->setVisible(!m_branchRows.isEmpty());
              });
}

// The account is asked for transfers only, in the fields of their kind; paying in cash empties it.
void WorkersPage::showPaymentMethod()
{
    // With nothing chosen the method is an empty text, and setMethod is given it like any other.
    const QString method = chosenValue(m_payment).toString();
    // Cash clears the account before setMethod, so a number typed for a transfer does not stay in
    // the fields.
    if (method == especes)
        m_account->clear();
    m_account->setMethod(method);
}

void WorkersPage::_saveWorker()
{
    const std::optional<qint64> entrepriseId = m_companies->selectedId();
    // Company, name, matricule, payment method and status are required; position, salary, dates,
    // NSS and branch may be left empty.
    const bool complete = entrepriseId && !m_name->text().isEmpty() && m_payment->currentIndex() >= 0
        && !m_matricule->text().isEmpty() && m_status->currentIndex() >= 0;
    if (!complete) {
        TransientMessage::show(this,
                               QStringLiteral("⚠️ الرجاء إدخال كل البيانات المطلوبة"));
        return;
    }
    // Checks stop at the first refusal, in order: required fields, prior years, standing elements,
    // then the account, so one message shows at a time; checkedPriorYears also marks the field
    // itself.
    const std::optional<int> priorYears = worker_record_fields::checkedPriorYears(m_priorYears);
    if (!priorYears) {
        TransientMessage::show(this, worker_record_fields::priorYearsRefusal);
        return;
    }
    if (const QString problem = m_elements->problem(); !problem.isEmpty()) {
        TransientMessage::show(this, problem);
        return;
    }
    // The account's stored form, not the typed text, is what goes into ccp_account.
    const bank_accounts::Checked account = m_account->check();
    if (!account.isValid()) {
        TransientMessage::show(this, QStringLiteral("⚠️ ") + account.problem);
        return;
    }
    // With no branch chosen, branch_id is written as NULL.
    const std::optional<qint64> branchId = m_branches->selectedId();
    // The birth date is written as its field's text even when empty, while an empty hire date, a
    // blank NSS or an unchecked regime become NULL.
    const RowMap row {
        {QStringLiteral("matricule"), m_matricule->text()},
        {QStringLiteral("name"), m_name->text()},
        {QStringLiteral("position"), m_position->text()},
        {QStringLiteral("salary"), m_salary->text()},
        {QStringLiteral("entreprise_id"), *entrepriseId},
        {QStringLiteral("branch_id"), branchId ? QVariant(*branchId) : QVariant()},
        {QStringLiteral("birth_date"), m_birthDate->text()},
        {QStringLiteral("nss"), worker_record_fields::nssValue(m_nss->text())},
        {QStringLiteral("hire_date"), worker_record_fields::hireDateValue(m_hireDate->text())},
        {QStringLiteral("irg_regime"), worker_record_fields::irgRegimeValue(m_specialRegime->isChecked())},
        {QStringLiteral("prior_years"), *priorYears},
        {QStringLiteral("ccp_account"), account.stored},
        {QStringLiteral("payment_method"), chosenValue(m_payment)},
        {QStringLiteral("status"), chosenValue(m_status)},
    };
    // Read after the checks, so an open cell editor has already been committed, by problem() and
    // again by elements().
    const QList<RowMap> elements = worker_pay_rows::rowsOf(m_elements->elements());
    // The form is emptied only in the step given the new worker's id; the id itself is not used.
    whenReady(this, DBHelper().insertEmployee(row, elements), QStringLiteral("تعذّر حفظ العامل"), [this](qint64) {
        TransientMessage::show(this, QStringLiteral("✅ تم حفظ العامل بنجاح"));
        _clearFields();
    });
}

// Empties the form for the next worker; the loaded companies and branches stay on offer.
void WorkersPage::_clearFields()
{
    // The casts give the initializer list one element type for the date fields and the plain
    // outlined fields.
    for (OutlinedField *field : {m_matricule, m_name, m_position, static_cast<OutlinedField *>(m_birthDate), m_nss,
                                 static_cast<OutlinedField *>(m_hireDate), m_priorYears, m_salary})
        field->clear();
    m_account->clear();
    m_specialRegime->setChecked(false);
    m_elements->setElements({});
    // Companies stay loaded but none is chosen; payment and status go back to -1, which also runs
    // showPaymentMethod with no method.
    m_companies->reset();
    m_branches->reset();
    m_payment->setCurrentIndex(-1);
    m_status->setCurrentIndex(-1);
}
