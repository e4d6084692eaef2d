/*
 * Builds the add-branch form: a company drop-down filled from the database when the page is made,
 * a branch-name field and a button. The button and Return in the name field both run _addBranch.
 * That method needs a chosen company and a non-blank name, writes one branch row, and then empties
 * the form for the next branch.
 */
#include "screens/company_management/add_branch_page.h"

#include "components/action_button.h"
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/theme.h"
#include "components/titled_page.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A bold caption tied to `buddy`, which also takes the caption's text as its accessible name, so
// the field is announced by its caption.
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
    : TitledPage(QStringLiteral("إضافة فرع جديد"), parent), m_companies(new RowComboBox(QStringLiteral("اختر شركة"), QStringLiteral("بدون اسم"))),
      m_name(new OutlinedField({}, QStringLiteral("أدخل اسم الفرع"))),
      m_add(actionButton(QStringLiteral("إضافة فرع"), theme::icon::add))
{
    setObjectName(QStringLiteral("addBranchPage"));
    m_companies->setObjectName(QStringLiteral("companyChoice"));
    m_companies->setMinimumHeight(44);
    m_name->setObjectName(QStringLiteral("branchName"));
    m_add->setObjectName(QStringLiteral("addBranchButton"));
    connect(m_add, &QPushButton::clicked, this, &AddBranchPage::_addBranch);
    connect(m_name->lineEdit(), &QLineEdit::returnPressed, this, &AddBranchPage::_addBranch);

    QVBoxLayout *form = body();
    form->setSpacing(10);
    form->addWidget(makeLabel(QStringLiteral("اختر الشركة:"), m_companies));
    form->addWidget(m_companies);
    form->addSpacing(10);
    form->addWidget(makeLabel(QStringLiteral("اسم الفرع:"), m_name->lineEdit()));
    form->addWidget(m_name);
    form->addSpacing(10);
    form->addWidget(m_add, 0, Qt::AlignHCenter);
    form->addStretch(1);

    // The list is read asynchronously; until it arrives the drop-down has no rows, and _addBranch
    // refuses for want of a company.
    _loadEntreprises();
}

void AddBranchPage::_loadEntreprises()
{
    whenReady(this, DBHelper().getEntreprises(), QStringLiteral("تعذّر تحميل الشركات"),
              [this](const QList<RowMap> &rows) {
                  // Kept alongside the rows handed to the drop-down.
                  m_entreprises = rows;
                  m_companies->setRows(m_entreprises);
              });
}

void AddBranchPage::_addBranch()
{
    // Surrounding spaces are dropped, so a name of only spaces counts as empty.
    const QString name = m_name->text().trimmed();
    const std::optional<qint64> entrepriseId = m_companies->selectedId();
    if (name.isEmpty() || !entrepriseId) {
        TransientMessage::show(this, QStringLiteral("الرجاء اختيار شركة وكتابة اسم الفرع"));
        return;
    }
    // The new row links the branch to its company by the company's id.
    const RowMap row {{QStringLiteral("name"), name}, {QStringLiteral("entreprise_id"), *entrepriseId}};
    whenReady(this, DBHelper().insertBranch(row), QStringLiteral("تعذّر حفظ الفرع"), [this](qint64) {
        TransientMessage::show(this, QStringLiteral("✅ تم إضافة الفرع بنجاح"));
        // The form is reset only after a successful write; on failure the typed name and the
        // chosen company stay for another try.
        m_name->clear();
        m_companies->reset();
    });
}
