#include "screens/company_management/entreprise_iep_dialog.h"

#include "components/outlined_field.h"
#include "components/theme.h"
#include "screens/company_management/iep_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

EntrepriseIepDialog::EntrepriseIepDialog(const QString &entrepriseName, const IepRule &rule, QWidget *parent)
    : QDialog(parent), m_fields(new IepFields), m_buttons(saveCancelButtons(this))
{
    const QString title = QStringLiteral("تعويض الخبرة");
    setObjectName(QStringLiteral("entrepriseIepDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    setAccessibleName(title);
    setAccessibleDescription(entrepriseName);
    resize(520, 300);

    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("iepTitle"));
    heading->setFont(theme::cairo(20, true));
    auto *company = new QLabel(entrepriseName);
    company->setObjectName(QStringLiteral("iepEntreprise"));
    company->setFont(theme::cairo(15));
    company->setWordWrap(true);

    m_fields->setRule(rule);
    for (OutlinedField *field : {m_fields->rateField(), m_fields->capField()})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, &EntrepriseIepDialog::saveRequested);

    connect(m_buttons.save, &QPushButton::clicked, this, &EntrepriseIepDialog::saveRequested);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(company);
    layout->addWidget(m_fields);
    layout->addStretch(1);
    layout->addLayout(m_buttons.row);
}
