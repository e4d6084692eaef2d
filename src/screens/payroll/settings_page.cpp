/*
 * Builds the payroll settings page: the IRG scheme, the contribution and overtime rates, the
 * absence divisor, the table of minimum wages with a row for adding one, and the backup and
 * restore buttons. Every control that shows a stored value starts disabled and is enabled only by
 * the success callback of its own load, so nothing is saved over an unknown value. Each change is
 * written at once by its own _save method through whenReady, which shows a confirmation on
 * success; adding a minimum wage reloads the whole table. Restoring a backup is checked,
 * confirmed, applied, and then the navigation stack returns to its first page.
 */
#include "screens/payroll/settings_page.h"

#include "components/action_button.h"
#include "components/confirm_dialog.h"
#include "components/date_field.h"
#include "components/navigation_stack.h"
#include "components/outlined_field.h"
#include "components/theme.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "data/payroll_settings.h"
#include "payroll/money.h"
#include "platform/services.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// These are the IRG choices in combo order. Each item stores int(scheme) as its data, which
// _saveIrgScheme and showIrgScheme turn back into a scheme.
const IrgScheme offeredSchemes[] = {IrgScheme::Original, IrgScheme::FinanceLaw2022};

// This is the only file filter for backups: SQLite files with the db extension.
const QList<FileTypeGroup> backupFiles = {{QStringLiteral("SQLite"), {QStringLiteral("db")}}};

const QString backUpFailure = QStringLiteral("تعذّر حفظ النسخة الاحتياطية");
const QString restoreFailure = QStringLiteral("تعذّر استرجاع النسخة");

// The rate a field last saved (or loaded): an edit finished without a change saves nothing.
const char *const savedRateProperty = "savedRate";

const QString minimumWagesTitle = QStringLiteral("الأجر الوطني الأدنى المضمون");
// These are the column titles of the minimum wage table. The model's column count and each cell's
// accessible text come from this array, so its size sets both.
const char *const minimumWageColumns[] = {"ساري من", "المبلغ"};

// Takes the palette by value and returns the changed copy, so the widget it came from keeps its
// own palette until the copy is set on it.
QPalette greyText(QPalette palette)
{
    palette.setColor(QPalette::WindowText, theme::hintColor);
    return palette;
}

// Shows a loaded rate and lets it be edited.
void showRate(OutlinedField *field, const QString &rate)
{
    field->setText(rate);
    // Recording the loaded text as saved keeps the first focus loss without an edit from writing
    // the value back.
    field->setProperty(savedRateProperty, rate);
    field->setEnabled(true);
}

// The table as tall as its header and rows: the page scrolls, not the table.
void fitTableHeight(QTableView *table)
{
    // For example, with a header 30 high, three rows at the 34 set in buildMinimumWages and a
    // frame of 1, the height is 30 + 102 + 2 = 134.
    const int rows = table->model()->rowCount();
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height()
                          + rows * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth());
}

} // namespace

namespace irg_scheme_text {

QString entry(IrgScheme scheme)
{
    // Any scheme other than FinanceLaw2022 gets the original texts; all three functions make the
    // same test.
    return scheme == IrgScheme::FinanceLaw2022 ? QStringLiteral("قانون المالية 2022 (إعفاء حتى 30000 دج)")
                                               : QStringLiteral("الحساب الأصلي (بدون إعفاء)");
}

QString shortName(IrgScheme scheme)
{
    return scheme == IrgScheme::FinanceLaw2022 ? QStringLiteral("قانون المالية 2022")
                                               : QStringLiteral("الحساب الأصلي");
}

QString description(IrgScheme scheme)
{
    return scheme == IrgScheme::FinanceLaw2022
        ? QStringLiteral("قانون المالية 2022 (المادة 104 من قانون الضرائب المباشرة والرسوم المماثلة): لا ضريبة على "
                         "صافي حتى 30000 دج، وتخفيض 40% بين 1000 و1500 دج، وتلطيف فوق الإعفاء حتى 35000 دج (حتى "
                         "42500 دج للعامل المعاق أو المتقاعد).")
        : QStringLiteral("الجدول التصاعدي مع تخفيض 40% لا يتجاوز 1500 دج، كما حسبه البرنامج دائمًا: تُفرض الضريبة "
                         "ابتداءً من 20000 دج، دون إعفاء حتى 30000 دج.");
}

} // namespace irg_scheme_text

SettingsPage::SettingsPage(QWidget *parent)
    : TitledPage(QStringLiteral("الإعدادات"), TitlePlacement::Centre, parent), m_irgScheme(new QComboBox),
      m_irgDescription(new QLabel), m_employerRate(new OutlinedField(QStringLiteral("اشتراك صاحب العمل"))),
      m_socialWorksRate(new OutlinedField(QStringLiteral("حصة صندوق الخدمات الاجتماعية"))),
      m_absenceDivisor(new QComboBox), m_overtimeRate(new OutlinedField(QStringLiteral("نسبة الساعات الإضافية"))),
      m_minimumWagesModel(new QStandardItemModel(0, int(std::size(minimumWageColumns)), this)),
      m_minimumWages(new QTableView), m_wageDate(new DateField(QStringLiteral("تاريخ السريان"), {})),
      m_wageAmount(new OutlinedField(QStringLiteral("المبلغ الجديد (دج)"))),
      m_addWage(actionButton(QStringLiteral("إضافة"), theme::icon::add)),
      m_backUp(actionButton(QStringLiteral("حفظ نسخة احتياطية"))),
      m_restore(actionButton(QStringLiteral("استرجاع نسخة احتياطية")))
{
    setObjectName(QStringLiteral("settingsPage"));
    m_irgScheme->setObjectName(QStringLiteral("irgSchemeChoice"));
    m_irgScheme->setFrame(false);
    m_irgScheme->setFont(theme::cairo(16));
    for (const IrgScheme scheme : offeredSchemes)
        m_irgScheme->addItem(irg_scheme_text::entry(scheme), int(scheme));
    m_irgScheme->setEnabled(false); // until the stored choice is known
    // activated fires only on a user's choice, not on setCurrentIndex, so showing a loaded scheme
    // never saves it back.
    connect(m_irgScheme, &QComboBox::activated, this,
            [this](int index) { _saveIrgScheme(IrgScheme(m_irgScheme->itemData(index).toInt())); });
    auto *irgField = new OutlinedFrame(QStringLiteral("طريقة حساب IRG"), m_irgScheme);
    irgField->setObjectName(QStringLiteral("irgSchemeField"));

    m_irgDescription->setObjectName(QStringLiteral("irgSchemeDescription"));
    m_irgDescription->setWordWrap(true);
    m_irgDescription->setFont(theme::cairo(14));
    const QPalette grey = greyText(m_irgDescription->palette());
    m_irgDescription->setPalette(grey);

    m_employerRate->setObjectName(QStringLiteral("employerRateField"));
    m_socialWorksRate->setObjectName(QStringLiteral("socialWorksRateField"));
    m_overtimeRate->setObjectName(QStringLiteral("overtimeRateField"));
    for (OutlinedField *field : {m_employerRate, m_socialWorksRate, m_overtimeRate}) {
        field->lineEdit()->setFont(theme::cairo(16));
        field->setEnabled(false); // until the stored rates are known
        // editingFinished comes on Return or on losing focus; _saveRate compares the text with the
        // saved one, so an unchanged field writes nothing.
        connect(field->lineEdit(), &QLineEdit::editingFinished, this, [this, field] { _saveRate(field); });
    }
    auto *rates = new QHBoxLayout;
    rates->setSpacing(12);
    rates->addWidget(m_employerRate, 1);
    rates->addWidget(m_socialWorksRate, 1);
    auto *ratesSource = new QLabel(
        QStringLiteral("تُحسب بها التصريحات الشهرية على مجموع وعاء CNAS. المرسوم التنفيذي 06-339: العامل 9%، صاحب "
                       "العمل 25%، صندوق الخدمات الاجتماعية 0.5%، أي 34.5% في المجموع."));
    ratesSource->setObjectName(QStringLiteral("ratesSource"));
    ratesSource->setWordWrap(true);
    ratesSource->setFont(theme::cairo(14));
    ratesSource->setPalette(grey);

    m_absenceDivisor->setObjectName(QStringLiteral("absenceDivisorChoice"));
    m_absenceDivisor->setFrame(false);
    m_absenceDivisor->setFont(theme::cairo(16));
    // Each offered divisor is both the item's text and its data.
    for (const int days : payroll_settings::offeredAbsenceDivisors)
        m_absenceDivisor->addItem(QString::number(days), days);
    m_absenceDivisor->setEnabled(false); // until the stored choice is known
    connect(m_absenceDivisor, &QComboBox::activated, this,
            [this](int index) { _saveAbsenceDivisor(m_absenceDivisor->itemData(index).toInt()); });
    auto *divisorField = new OutlinedFrame(QStringLiteral("مقسوم أيام الغياب"), m_absenceDivisor);
    divisorField->setObjectName(QStringLiteral("absenceDivisorField"));
    auto *month = new QHBoxLayout;
    month->setSpacing(12);
    month->addWidget(divisorField, 1, Qt::AlignTop);
    month->addWidget(m_overtimeRate, 1, Qt::AlignTop);
    auto *monthSource = new QLabel(
        QStringLiteral("عن كل يوم غياب يُقتطع (الراتب الأساسي + تعويض الخبرة) ÷ المقسوم. وأجر الساعة الإضافية هو "
                       "الراتب الأساسي ÷ 173.33 × (1 + النسبة)، و50% أدنى نسبة يفرضها القانون."));
    monthSource->setObjectName(QStringLiteral("monthSource"));
    monthSource->setWordWrap(true);
    monthSource->setFont(theme::cairo(14));
    monthSource->setPalette(grey);

    m_backUp->setObjectName(QStringLiteral("backUpButton"));
    m_restore->setObjectName(QStringLiteral("restoreButton"));
    connect(m_backUp, &QPushButton::clicked, this, &SettingsPage::_backUp);
    connect(m_restore, &QPushButton::clicked, this, &SettingsPage::_restore);
    auto *backups = new QHBoxLayout;
    backups->setSpacing(12);
    backups->addWidget(m_backUp);
    backups->addWidget(m_restore);
    backups->addStretch(1);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("settingsContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(irgField);
    column->addSpacing(8);
    column->addWidget(m_irgDescription);
    column->addSpacing(24);
    column->addLayout(rates);
    column->addSpacing(8);
    column->addWidget(ratesSource);
    column->addSpacing(24);
    column->addLayout(month);
    column->addSpacing(8);
    column->addWidget(monthSource);
    column->addSpacing(24);
    // buildMinimumWages uses members set in the initialiser list, so it is called here in the
    // body, once they all exist.
    column->addWidget(buildMinimumWages());
    column->addSpacing(24);
    column->addLayout(backups);
    column->addStretch(1);
    setScrollingBody(content);

    // Shows a scheme and its description before the stored one arrives, so the label is never
    // empty; the combo stays disabled meanwhile.
    showIrgScheme(IrgScheme::Original);
    // Starts every load; the results come back asynchronously and each one enables its own
    // control.
    _loadSettings();
}

QWidget *SettingsPage::buildMinimumWages()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("minimumWagesSection"));
    auto *title = new QLabel(minimumWagesTitle);
    title->setObjectName(QStringLiteral("minimumWagesTitle"));
    title->setFont(theme::cairo(16, true));
    alignToStart(title);

    QStringList titles;
    for (const char *name : minimumWageColumns)
        titles.append(QString::fromUtf8(name));
    m_minimumWagesModel->setHorizontalHeaderLabels(titles);
    m_minimumWages->setObjectName(QStringLiteral("minimumWagesTable"));
    m_minimumWages->setAccessibleName(minimumWagesTitle);
    m_minimumWages->setModel(m_minimumWagesModel);
    m_minimumWages->setFont(theme::cairo(14));
    m_minimumWages->setTabKeyNavigation(false);
    m_minimumWages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_minimumWages->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_minimumWages->setSelectionMode(QAbstractItemView::SingleSelection);
    m_minimumWages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_minimumWages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_minimumWages->setFixedWidth(420);
    m_minimumWages->verticalHeader()->hide();
    m_minimumWages->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_minimumWages->verticalHeader()->setDefaultSectionSize(34);
    m_minimumWages->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_minimumWages->horizontalHeader()->setFont(theme::cairo(14, true));
    m_minimumWages->horizontalHeader()->setAccessibleName(QStringLiteral("عناوين أعمدة الأجر الوطني الأدنى"));

    m_wageDate->setObjectName(QStringLiteral("minimumWageDate"));
    // The picker opens at the typed date, held within its bounds, or at today when the text is not
    // an ISO date; the lambda reads the field's text at the moment DateField calls it.
    m_wageDate->setRange([this] {
        const QDate first(1990, 1, 1);
        const QDate last(2100, 12, 31);
        const QDate typed = QDate::fromString(m_wageDate->text(), Qt::ISODate);
        return DateField::PickerRange {typed.isValid() ? std::clamp(typed, first, last) : QDate::currentDate(), first,
                                       last};
    });
    m_wageAmount->setObjectName(QStringLiteral("minimumWageAmount"));
    m_wageAmount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly); // a hint only: nothing is filtered
    // Return in the amount field and the add button both lead to the same save.
    connect(m_wageAmount->lineEdit(), &QLineEdit::returnPressed, this, &SettingsPage::_saveMinimumWage);
    m_addWage->setObjectName(QStringLiteral("addMinimumWageButton"));
    connect(m_addWage, &QPushButton::clicked, this, &SettingsPage::_saveMinimumWage);
    auto *adding = new QHBoxLayout;
    adding->setSpacing(12);
    adding->addWidget(m_wageDate, 1, Qt::AlignTop);
    adding->addWidget(m_wageAmount, 1, Qt::AlignTop);
    adding->addWidget(m_addWage, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(title);
    column->addWidget(m_minimumWages, 0, Qt::AlignLeft);
    column->addLayout(adding);
    // Sets the height for the empty table; showMinimumWages sets it again after each load.
    fitTableHeight(m_minimumWages);
    return section;
}

void SettingsPage::_loadSettings()
{
    // The four settings are read by separate requests that may finish in any order, and each
    // failure shows the same message. Only a success callback enables its control.
    whenReady(this, payroll_settings::irgScheme(), QStringLiteral("تعذّر تحميل الإعدادات"), [this](IrgScheme scheme) {
        showIrgScheme(scheme);
        m_irgScheme->setEnabled(true);
    });
    whenReady(this, payroll_settings::contributionRates(), QStringLiteral("تعذّر تحميل الإعدادات"),
              [this](const ContributionRates &rates) {
                  showRate(m_employerRate, rates.employer);
                  showRate(m_socialWorksRate, rates.socialWorks);
              });
    whenReady(this, payroll_settings::absenceDivisor(), QStringLiteral("تعذّر تحميل الإعدادات"), [this](int days) {
        // findData gives -1 for a stored divisor that is not offered, and index -1 leaves the
        // combo with no selection.
        m_absenceDivisor->setCurrentIndex(m_absenceDivisor->findData(days));
        m_absenceDivisor->setEnabled(true);
    });
    whenReady(this, payroll_settings::overtimeRate(), QStringLiteral("تعذّر تحميل الإعدادات"),
              [this](const QString &rate) { showRate(m_overtimeRate, rate); });
    // The minimum wages load through their own method, which _saveMinimumWage reuses after adding
    // a wage.
    _loadMinimumWages();
}

void SettingsPage::_saveRate(OutlinedField *field)
{
    const QString rate = field->text();
    const QString saved = field->property(savedRateProperty).toString();
    // There is nothing to do when the text equals the last saved or loaded one.
    if (rate == saved)
        return;
    // An unreadable rate is refused with an error on the field and a passing message. The saved
    // text is kept, so finishing the same text again repeats the refusal.
    if (!isReadableRate(rate)) {
        const QString refusal = QStringLiteral("⚠️ نسبة غير مقروءة: اكتبها مثل 25% أو 0.5%");
        field->setError(refusal);
        TransientMessage::show(this, refusal);
        return;
    }
    // Clears any earlier refusal and records the text as saved before the write starts.
    field->setError(QString());
    field->setProperty(savedRateProperty, rate);
    QFuture<void> saving;
    // Only three fields are connected to this method, so any field other than the first two is the
    // overtime rate.
    if (field == m_employerRate)
        saving = payroll_settings::setEmployerRate(rate);
    else if (field == m_socialWorksRate)
        saving = payroll_settings::setSocialWorksRate(rate);
    else
        saving = payroll_settings::setOvertimeRate(rate);
    whenReady(this, saving, QStringLiteral("تعذّر حفظ الإعدادات"),
              [this] { TransientMessage::show(this, QStringLiteral("✅ تم حفظ الإعدادات")); });
}

void SettingsPage::_loadMinimumWages()
{
    whenReady(this, DBHelper().getMinimumWages(), QStringLiteral("تعذّر تحميل الإعدادات"),
              [this](const QList<RowMap> &rows) { showMinimumWages(rows); });
}

void SettingsPage::showMinimumWages(const QList<RowMap> &rows)
{
    // The rows are rebuilt from scratch on every load.
    m_minimumWagesModel->setRowCount(0);
    for (const RowMap &row : rows) {
        const QVariant storedDate = row.value(QStringLiteral("start_date"));
        const QDate date = QDate::fromString(storedDate.toString(), Qt::ISODate);
        const QVariant amount = row.value(QStringLiteral("amount"));
        // A date that parses as ISO is shown as day/month/year, and any other stored text is shown
        // as it is; a null amount gives an empty cell.
        const QString texts[] = {
            date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : storedDate.toString(),
            amount.isNull() ? QString() : formatAmount(amount.toDouble()) + QStringLiteral(" دج"),
        };
        QList<QStandardItem *> cells;
        for (int column = 0; column < int(std::size(texts)); ++column) {
            auto *cell = new QStandardItem(texts[column]);
            // Cells can be selected but not edited.
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setTextAlignment(Qt::AlignCenter);
            // Each cell's accessible text starts with its column title, so a screen reader names
            // the column a value belongs to.
            cell->setData(QString::fromUtf8(minimumWageColumns[column]) + QStringLiteral(": ") + texts[column],
                          Qt::AccessibleTextRole);
            cells.append(cell);
        }
        m_minimumWagesModel->appendRow(cells);
    }
    fitTableHeight(m_minimumWages);
}

void SettingsPage::_saveMinimumWage()
{
    // Both fields are checked before either refusal is shown, so each field gets its own error or
    // has it cleared.
    const QDate date = QDate::fromString(m_wageDate->text(), Qt::ISODate);
    const std::optional<double> amount = tryReadBase(m_wageAmount->text());
    const QString dateRefusal = date.isValid() ? QString() : QStringLiteral("⚠️ اختر تاريخ السريان (yyyy-MM-dd)");
    // The amount must read as a number greater than 0; zero, a negative number or unreadable text
    // is refused.
    const QString amountRefusal = amount && *amount > 0
        ? QString()
        : QStringLiteral("⚠️ اكتب المبلغ عددًا أكبر من 0، مثل 24000");
    m_wageDate->setError(dateRefusal);
    m_wageAmount->setError(amountRefusal);
    if (!dateRefusal.isEmpty() || !amountRefusal.isEmpty()) {
        // When both fields are wrong, the date's refusal is the one shown.
        TransientMessage::show(this, dateRefusal.isEmpty() ? amountRefusal : dateRefusal);
        return;
    }
    // On success the fields are emptied and the table is reloaded from the database, so the new
    // wage appears among the others.
    whenReady(this, DBHelper().setMinimumWage(DateField::format(date), *amount), QStringLiteral("تعذّر حفظ الإعدادات"),
              [this] {
                  m_wageDate->clear();
                  m_wageAmount->clear();
                  TransientMessage::show(this, QStringLiteral("✅ تم حفظ الإعدادات"));
                  _loadMinimumWages();
              });
}

void SettingsPage::_saveAbsenceDivisor(int days)
{
    whenReady(this, payroll_settings::setAbsenceDivisor(days), QStringLiteral("تعذّر حفظ الإعدادات"),
              [this] { TransientMessage::show(this, QStringLiteral("✅ تم حفظ الإعدادات")); });
}

void SettingsPage::_saveIrgScheme(IrgScheme scheme)
{
    // The description changes at once, before the write completes.
    showIrgScheme(scheme);
    whenReady(this, payroll_settings::setIrgScheme(scheme), QStringLiteral("تعذّر حفظ الإعدادات"),
              [this] { TransientMessage::show(this, QStringLiteral("✅ تم حفظ الإعدادات")); });
}

void SettingsPage::showIrgScheme(IrgScheme scheme)
{
    // findData matches the int stored with each combo item.
    m_irgScheme->setCurrentIndex(m_irgScheme->findData(int(scheme)));
    m_irgDescription->setText(irg_scheme_text::description(scheme));
}

void SettingsPage::_backUp()
{
    // The suggested name carries today's date in year-month-day order.
    const QString suggested
        = QStringLiteral("payroll-backup-%1.db").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    whenReady(this, services::filePicker().pickSaveFile(suggested, backupFiles), backUpFailure,
              [this](const std::optional<QString> &target) {
                  // An empty result from the picker ends here, with nothing saved and no message.
                  if (!target)
                      return;
                  // Only the file's name, not its full path, is captured for the confirmation.
                  whenReady(this, DBHelper().backUpTo(*target), backUpFailure, [this, name = QFileInfo(*target).fileName()] {
                      TransientMessage::show(this, QStringLiteral("✅ تم حفظ النسخة الاحتياطية: ") + name);
                  });
              });
}

void SettingsPage::_restore()
{
    whenReady(this, services::filePicker().pickFile(backupFiles), restoreFailure, [this](const std::optional<QString> &source) {
        if (!source)
            return;
        // The chosen file is checked before anything is asked: only a file that passes the check
        // reaches the confirmation, and the data is replaced only after the user accepts.
        whenReady(this, DBHelper().checkBackup(*source), restoreFailure, [this, path = *source] {
            ConfirmDialog::ask(this, QStringLiteral("سيتم استبدال كل البيانات الحالية بمحتوى النسخة المختارة. متابعة؟"),
                               QStringLiteral("استرجاع"), QStringLiteral("إلغاء"), [this, path] {
                                   whenReady(this, DBHelper().restoreBackup(path), restoreFailure, [this](const QString &) {
                                       // Every page above the dashboard may show rows of the replaced data.
                                       NavigationStack *stack = NavigationStack::of(this);
                                       TransientMessage::show(this, QStringLiteral("✅ تم استرجاع النسخة"));
                                       if (stack)
                                           stack->popToFirst();
                                   });
                               });
        });
    });
}
