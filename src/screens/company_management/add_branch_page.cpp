#include "screens/company_management/add_branch_page.h"

#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/theme.h"
#include "components/title_bar.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *makeLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setFont(theme::cairo(16, true));
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

AddBranchPage::AddBranchPage(QWidget *parent)
    : QWidget(parent), m_companies(new RowComboBox(QStringLiteral("اختر شركة"), QStringLiteral("بدون اسم"))),
      m_name(new OutlinedField({}, QStringLiteral("أدخل اسم الفرع"))),
      m_add(new QPushButton(theme::makeIcon(theme::icon::add, theme::textColor), QStringLiteral("إضافة فرع")))
{
    setObjectName(QStringLiteral("addBranchPage"));
    m_companies->setObjectName(QStringLiteral("companyChoice"));
    m_companies->setMinimumHeight(44);
    m_name->setObjectName(QStringLiteral("branchName"));
    m_add->setObjectName(QStringLiteral("addBranchButton"));
    m_add->setAccessibleName(m_add->text());
    m_add->setIconSize(QSize(20, 20));
    m_add->setMinimumHeight(44);
    m_add->setMinimumWidth(m_add->sizeHint().width() + 32);
    m_add->setCursor(Qt::PointingHandCursor);
    connect(m_add, &QPushButton::clicked, this, &AddBranchPage::_addBranch);
    connect(m_name->lineEdit(), &QLineEdit::returnPressed, this, &AddBranchPage::_addBranch);

    auto *form = new QVBoxLayout;
    form->setContentsMargins(16, 16, 16, 16);
    form->setSpacing(10);
    form->addWidget(makeLabel(QStringLiteral("اختر الشركة:"), m_companies));
    form->addWidget(m_companies);
    form->addSpacing(10);
    form->addWidget(makeLabel(QStringLiteral("اسم الفرع:"), m_name->lineEdit()));
    form->addWidget(m_name);
    form->addSpacing(10);
    form->addWidget(m_add, 0, Qt::AlignHCenter);
    form->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TitleBar(QStringLiteral("إضافة فرع جديد")));
    layout->addLayout(form, 1);

    _loadEntreprises();
}

void AddBranchPage::_loadEntreprises()
{
    whenReady(this, DBHelper().getEntreprises(), QStringLiteral("تعذّر تحميل الشركات"),
              [this](const QList<RowMap> &rows) {
                  m_entreprises = rows;
                  m_companies->setRows(m_entreprises);
              });
}

void AddBranchPage::_addBranch()
{
    const QString name = m_name->text().trimmed();
    const std::optional<qint64> entrepriseId = m_companies->selectedId();
    if (name.isEmpty() || !entrepriseId) {
        TransientMessage::show(this, QStringLiteral("الرجاء اختيار شركة وكتابة اسم الفرع"));
        return;
    }
    const RowMap row {{QStringLiteral("name"), name}, {QStringLiteral("entreprise_id"), *entrepriseId}};
    whenReady(this, DBHelper().insertBranch(row), QStringLiteral("تعذّر حفظ الفرع"), [this](qint64) {
        TransientMessage::show(this, QStringLiteral("✅ تم إضافة الفرع بنجاح"));
        m_name->clear();
        m_companies->reset();
    });
}
