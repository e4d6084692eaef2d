/*
 * Builds the add-company form as one scrolling column: a logo picker with a small preview,
 * fourteen fields set two per row from fieldSpecs, the paying-institution choice, the seniority
 * fields and a save button. Each field is found again by its column name through field(), which
 * also reaches the two seniority percentages. Saving checks the name and the seniority rule, then
 * gathers every field into one row keyed by column. It adds the rule, the institution and the logo
 * path and writes that row; the logo file is read here only to show its preview.
 */
#include "screens/company_management/add_entreprise_screen.h"

#include "components/action_button.h"
#include "components/date_field.h"
#include "components/image_loading.h"
#include "components/outlined_field.h"
#include "components/theme.h"
#include "components/titled_page.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "platform/services.h"
#include "screens/company_management/company_payment_fields.h"
#include "screens/company_management/iep_fields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pairs a field's caption with the column it is saved under; the column also becomes the field's
// objectName.
struct FieldSpec {
    const char *label;
    const char *column;
};

// The fields in the order of the table's columns; the form shows them two by two in this order.
const FieldSpec fieldSpecs[] = {
    {"Nom de la société", "name"},
    {"Adresse", "address"},
    {"Activité", "activity"},
    {"Sigle", "sigle"},
    {"Capital", "capital"},
    {"N° Register", "register_number"},
    {"Date RC", "register_date"},
    {"NIF", "nif"},
    {"NIS", "nis"},
    {"N° compte", "bank_account"},
    {"FAX", "fax"},
    {"PHONE", "phone"},
    {"EMAIL", "email"},
    {"N° Adhérent", "adherent_number"},
};

// The preview label is fixed at this size, and the chosen logo is read scaled to it.
const QSize previewSize(60, 60);

OutlinedField *makeField(const FieldSpec &spec)
{
    const QString label = QString::fromUtf8(spec.label);
    OutlinedField *field = nullptr;
    // The one date column gets a date picker; every other column is a plain text field.
    if (QLatin1String(spec.column) == QLatin1String("register_date")) {
        // The range is computed when the picker asks for it, so today's date is taken at that
        // moment rather than when the form was built.
        field = new DateField(label, [] {
            return DateField::PickerRange {QDate::currentDate(), QDate(1900, 1, 1), QDate(2100, 1, 1)};
        });
    } else {
        field = new OutlinedField(label);
    }
    field->setObjectName(QLatin1String(spec.column));
    return field;
}

} // namespace

AddEntrepriseScreen::AddEntrepriseScreen(QWidget *parent) : TitledPage(QStringLiteral("إضافة شركة جديدة"), parent)
{
    setObjectName(QStringLiteral("addEntrepriseScreen"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    // Top to bottom: logo, the paired fields, the paying institution, the seniority fields, then
    // the save button; the final stretch keeps them packed at the top.
    column->addWidget(buildLogoBlock());
    column->addWidget(buildForm());
    m_payingInstitution = company_payment::makePayingInstitutionChoice();
    column->addWidget(m_payingInstitution);
    m_iep = new IepFields;
    column->addWidget(m_iep);

    m_save = actionButton(QStringLiteral("Enregistrer"));
    m_save->setObjectName(QStringLiteral("saveButton"));
    connect(m_save, &QPushButton::clicked, this, &AddEntrepriseScreen::_saveEntreprise);
    column->addWidget(m_save);
    column->addStretch(1);

    setScrollingBody(content);
}

QWidget *AddEntrepriseScreen::buildLogoBlock()
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *caption = new QLabel(QStringLiteral("Logo de la société"));
    caption->setObjectName(QStringLiteral("logoCaption"));
    caption->setFont(theme::cairo(16, true));
    alignToStart(caption);
    column->addWidget(caption);

    auto *choose
        = new QPushButton(theme::makeIcon(theme::icon::image, theme::textColor), QStringLiteral("Choisir Logo"));
    choose->setObjectName(QStringLiteral("chooseLogoButton"));
    choose->setAccessibleName(choose->text());
    choose->setIconSize(QSize(20, 20));
    choose->setMinimumSize(choose->sizeHint().width() + 24, 40);
    choose->setCursor(Qt::PointingHandCursor);
    connect(choose, &QPushButton::clicked, this, &AddEntrepriseScreen::_chooseLogo);

    m_preview = new QLabel;
    m_preview->setObjectName(QStringLiteral("logoPreview"));
    m_preview->setFixedSize(previewSize);
    m_preview->setAlignment(Qt::AlignCenter);
    // Hidden until a logo is chosen, so no empty box stands beside the button.
    m_preview->hide();

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(choose);
    row->addWidget(m_preview);
    row->addStretch(1);
    column->addLayout(row);
    return block;
}

QWidget *AddEntrepriseScreen::buildForm()
{
    auto *form = new QWidget;
    auto *rows = new QVBoxLayout(form);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    // The row being filled; a new one starts whenever the current one holds two fields, so the
    // fourteen specs give seven rows.
    QHBoxLayout *pair = nullptr;
    for (const FieldSpec &spec : fieldSpecs) {
        OutlinedField *field = makeField(spec);
        // Recorded under its column name in table order; _saveEntreprise reads the fields back in
        // this order.
        m_fields.append({field->objectName(), field});
        if (!pair || pair->count() == 2) {
            pair = new QHBoxLayout;
            pair->setSpacing(16);
            rows->addLayout(pair);
        }
        // Both fields of a row keep equal widths; under right to left the first one is on the right.
        pair->addWidget(field, 1, Qt::AlignTop);
    }
    return form;
}

OutlinedField *AddEntrepriseScreen::field(const QString &column) const
{
    // Linear search by column. For example "nif" returns the eighth field; the two seniority
    // columns are not in m_fields and come from the seniority fields below; any other name gives
    // nullptr.
    for (const auto &[name, field] : m_fields) {
        if (name == column)
            return field;
    }
    if (column == QLatin1String("iep_rate"))
        return m_iep->rateField();
    if (column == QLatin1String("iep_cap"))
        return m_iep->capField();
    return nullptr;
}

QComboBox *AddEntrepriseScreen::payingInstitutionChoice() const
{
    return company_payment::choiceOf(m_payingInstitution);
}

void AddEntrepriseScreen::_chooseLogo()
{
    // Only image files with these extensions are offered.
    const QList<FileTypeGroup> groups {{QStringLiteral("images"), {"jpg", "jpeg", "png"}}};
    whenReady(this, services::filePicker().pickFile(groups), QStringLiteral("تعذّر فتح نافذة اختيار الملف"),
              [this](const std::optional<QString> &path) {
                  // No path means the picker was dismissed; the current logo stays.
                  if (path)
                      setLogo(*path);
              });
}

// Remembers the file and shows its preview once it has been read; an empty path forgets the logo.
void AddEntrepriseScreen::setLogo(const QString &path)
{
    m_logoPath = path;
    m_preview->clear();
    // Cleared first, so the previous picture never shows while the new file is being read.
    m_preview->setVisible(!path.isEmpty());
    if (path.isEmpty())
        return;
    m_preview->setAccessibleName(QStringLiteral("Logo de la société"));
    whenReady(this, loadImageScaled(path, previewSize, devicePixelRatioF()), QStringLiteral("تعذّر قراءة شعار الشركة"),
              [this, path](const QImage &image) {
                  if (path == m_logoPath) // a later choice (or a save) has replaced this one
                      m_preview->setPixmap(QPixmap::fromImage(image));
              });
}

void AddEntrepriseScreen::_saveEntreprise()
{
    // A company needs a name; the error stays on the field and the field takes the focus.
    OutlinedField *name = field(QStringLiteral("name"));
    if (name->text().isEmpty()) {
        name->setError(QStringLiteral("Entrez le nom de la société"));
        name->setFocus();
        return;
    }
    // Clears an error left from an earlier refused save.
    name->setError({});
    // No rule means one of the typed percentages was refused; nothing is written.
    const std::optional<IepRule> iep = m_iep->typedRule();
    if (!iep) {
        TransientMessage::show(this, IepFields::refusal);
        return;
    }

    RowMap row;
    // Each text is stored trimmed; an empty field is stored as an empty string, unlike the
    // institution and the logo below, which become NULL.
    for (const auto &[column, field] : m_fields)
        row.insert(column, field->text().trimmed());
    // An absent percentage becomes a null QVariant, so its column is written as NULL rather than
    // zero.
    const auto number = [](std::optional<double> percent) { return percent ? QVariant(*percent) : QVariant(); };
    row.insert(QStringLiteral("iep_rate"), number(iep->ratePerYear));
    row.insert(QStringLiteral("iep_cap"), number(iep->cap));
    row.insert(QStringLiteral("paying_institution"),
               company_payment::trimmedValue(payingInstitutionChoice()->currentText()));
    // Only the file's path is stored; no logo is written as NULL.
    row.insert(QStringLiteral("logo"), m_logoPath.isEmpty() ? QVariant() : QVariant(m_logoPath));

    whenReady(this, DBHelper().insertEntreprise(row), QStringLiteral("تعذّر حفظ الشركة"), [this](qint64) {
        TransientMessage::show(this, QStringLiteral("✅ تم إضافة الشركة بنجاح"));
        // After the write, only the name, the address and the logo are reset.
        field(QStringLiteral("name"))->clear();
        field(QStringLiteral("address"))->clear();
        setLogo({});
    });
}
