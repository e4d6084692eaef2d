#include "screens/payroll/settings_page.h"

#include "components/action_button.h"
#include "components/confirm_dialog.h"
#include "components/navigation_stack.h"
#include "components/outlined_field.h"
#include "components/theme.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "data/payroll_settings.h"
#include "platform/services.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const IrgScheme offeredSchemes[] = {IrgScheme::Original, IrgScheme::FinanceLaw2022};

const QList<FileTypeGroup> backupFiles = {{QStringLiteral("SQLite"), {QStringLiteral("db")}}};

const QString backUpFailure = QStringLiteral("تعذّر حفظ النسخة الاحتياطية");
const QString restoreFailure = QStringLiteral("تعذّر استرجاع النسخة");

// The rate a field last saved (or loaded): an edit finished without a change saves nothing.
const char *const savedRateProperty = "savedRate";

} // namespace

namespace irg_scheme_text {

QString entry(IrgScheme scheme)
{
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
    connect(m_irgScheme, &QComboBox::activated, this,
            [this](int index) { _saveIrgScheme(IrgScheme(m_irgScheme->itemData(index).toInt())); });
    auto *irgField = new OutlinedFrame(QStringLiteral("طريقة حساب IRG"), m_irgScheme);
    irgField->setObjectName(QStringLiteral("irgSchemeField"));

    m_irgDescription->setObjectName(QStringLiteral("irgSchemeDescription"));
    m_irgDescription->setWordWrap(true);
    m_irgDescription->setFont(theme::cairo(14));
    QPalette grey = m_irgDescription->palette();
    grey.setColor(QPalette::WindowText, theme::hintColor);
    m_irgDescription->setPalette(grey);

    m_employerRate->setObjectName(QStringLiteral("employerRateField"));
    m_socialWorksRate->setObjectName(QStringLiteral("socialWorksRateField"));
    auto *rates = new QHBoxLayout;
    rates->setSpacing(12);
    for (OutlinedField *field : {m_employerRate, m_socialWorksRate}) {
        field->lineEdit()->setFont(theme::cairo(16));
        field->setEnabled(false); // until the stored rates are known
        connect(field->lineEdit(), &QLineEdit::editingFinished, this, [this, field] { _saveRate(field); });
        rates->addWidget(field, 1);
    }
    auto *ratesSource = new QLabel(
        QStringLiteral("تُحسب بها التصريحات الشهرية على مجموع وعاء CNAS. المرسوم التنفيذي 06-339: العامل 9%، صاحب "
                       "العمل 25%، صندوق الخدمات الاجتماعية 0.5%، أي 34.5% في المجموع."));
    ratesSource->setObjectName(QStringLiteral("ratesSource"));
    ratesSource->setWordWrap(true);
    ratesSource->setFont(theme::cairo(14));
    ratesSource->setPalette(grey);

    body()->setContentsMargins(20, 20, 20, 20);
    body()->setSpacing(0);
    body()->addWidget(irgField);
    body()->addSpacing(8);
    body()->addWidget(m_irgDescription);
    body()->addSpacing(24);
    body()->addLayout(rates);
    body()->addSpacing(8);
    body()->addWidget(ratesSource);

    m_backUp->setObjectName(QStringLiteral("backUpButton"));
    m_restore->setObjectName(QStringLiteral("restoreButton"));
    connect(m_backUp, &QPushButton::clicked, this, &SettingsPage::_backUp);
    connect(m_restore, &QPushButton::clicked, this, &SettingsPage::_restore);
    auto *backups = new QHBoxLayout;
    backups->setSpacing(12);
    backups->addWidget(m_backUp);
    backups->addWidget(m_restore);
    backups->addStretch(1);
    body()->addSpacing(24);
    body()->addLayout(backups);
    body()->addStretch(1);

    showIrgScheme(IrgScheme::Original);
    _loadSettings();
}

void SettingsPage::_loadSettings()
{
    whenReady(this, payroll_settings::irgScheme(), QStringLiteral("تعذّر تحميل الإعدادات"), [this](IrgScheme scheme) {
        showIrgScheme(scheme);
        m_irgScheme->setEnabled(true);
    });
    whenReady(this, payroll_settings::contributionRates(), QStringLiteral("تعذّر تحميل الإعدادات"),
              [this](const ContributionRates &rates) {
                  for (const auto &[field, rate] :
                       {std::pair {m_employerRate, rates.employer}, std::pair {m_socialWorksRate, rates.socialWorks}}) {
                      field->setText(rate);
                      field->setProperty(savedRateProperty, rate);
                      field->setEnabled(true);
                  }
              });
}

void SettingsPage::_saveRate(OutlinedField *field)
{
    const QString rate = field->text();
    const QString saved = field->property(savedRateProperty).toString();
    if (rate == saved)
        return;
    if (!isReadableRate(rate)) {
        const QString refusal = QStringLiteral("⚠️ نسبة غير مقروءة: اكتبها مثل 25% أو 0.5%");
        field->setError(refusal);
        TransientMessage::show(this, refusal);
        return;
    }
    field->setError(QString());
    field->setProperty(savedRateProperty, rate);
    const QFuture<void> saving = field == m_employerRate ? payroll_settings::setEmployerRate(rate)
                                                         : payroll_settings::setSocialWorksRate(rate);
    whenReady(this, saving, QStringLiteral("تعذّر حفظ الإعدادات"),
              [this] { TransientMessage::show(this, QStringLiteral("✅ تم حفظ الإعدادات")); });
}

void SettingsPage::_saveIrgScheme(IrgScheme scheme)
{
    showIrgScheme(scheme);
    whenReady(this, payroll_settings::setIrgScheme(scheme), QStringLiteral("تعذّر حفظ الإعدادات"),
              [this] { TransientMessage::show(this, QStringLiteral("✅ تم حفظ الإعدادات")); });
}

void SettingsPage::showIrgScheme(IrgScheme scheme)
{
    m_irgScheme->setCurrentIndex(m_irgScheme->findData(int(scheme)));
    m_irgDescription->setText(irg_scheme_text::description(scheme));
}

void SettingsPage::_backUp()
{
    const QString suggested
        = QStringLiteral("payroll-backup-%1.db").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    whenReady(this, services::filePicker().pickSaveFile(suggested, backupFiles), backUpFailure,
              [this](const std::optional<QString> &target) {
                  if (!target)
                      return;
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
