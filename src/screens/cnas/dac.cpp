/*
 * Shows one company's CNAS total: a combo box filled with the companies, a bold blue selectable
 * total in dinars, and a copy button. Choosing a company stores its id and queries the total
 * asynchronously. The result updates the label and its accessible name and is announced to
 * assistive technology. m_total keeps the last number shown, and the copy button puts it on the
 * clipboard without the currency suffix.
 */
#include "screens/cnas/dac.h"

#include "components/accessibility.h"
#include "components/copy_button.h"
#include "components/outlined_field.h"
#include "components/row_combo_box.h"
#include "components/theme.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "payroll/money.h"
#include "platform/services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString resultCaption = QStringLiteral("مجموع CNAS لهذه الشركة:");

QString totalText(double total)
{
    // The " دج" suffix is only for display; copyTotal copies the bare formatted amount.
    return formatAmount(total) + QStringLiteral(" دج");
}

QLabel *captionLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(theme::cairo(18));
    return label;
}

} // namespace

Dac::Dac(QWidget *parent)
    : TitledPage(QStringLiteral("إجمالي CNAS حسب الشركة"), TitlePlacement::Centre, parent),
      m_companies(new RowComboBox({}, QStringLiteral("بدون اسم"))), m_totalLabel(new QLabel),
      m_copy(::copyButton(QStringLiteral("نسخ النتيجة")))
{
    setObjectName(QStringLiteral("dac"));
    m_companies->setObjectName(QStringLiteral("companyChoice"));
    m_companies->setFrame(false);
    m_companies->setFont(theme::cairo(16));
    // Every choice counts, the company already chosen included: payslips may have been issued since.
    connect(m_companies, &RowComboBox::chosen, this, [this](qint64 id) {
        m_entrepriseId = id;
        _calculateTotalCnas();
    });
    auto *companyField = new OutlinedFrame(QStringLiteral("الشركة"), m_companies);
    companyField->setObjectName(QStringLiteral("companyField"));

    m_totalLabel->setObjectName(QStringLiteral("totalLabel"));
    QFont totalFont = theme::cairo(18, true);
    m_totalLabel->setFont(totalFont);
    QPalette blue = m_totalLabel->palette();
    blue.setColor(QPalette::WindowText, theme::blue);
    m_totalLabel->setPalette(blue);
    // The focus policy together with keyboard selection lets keyboard users reach the total and
    // select it.
    m_totalLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_totalLabel->setFocusPolicy(Qt::StrongFocus);

    m_copy->setObjectName(QStringLiteral("copyButton"));
    connect(m_copy, &QToolButton::clicked, this, &Dac::copyTotal);

    auto *result = new QHBoxLayout;
    result->setSpacing(0);
    result->addWidget(captionLabel(resultCaption));
    result->addSpacing(10);
    result->addWidget(m_totalLabel);
    result->addSpacing(8);
    result->addWidget(m_copy);
    result->addStretch(1);

    body()->setContentsMargins(20, 20, 20, 20);
    body()->setSpacing(0);
    body()->addWidget(captionLabel(QStringLiteral("اختر الشركة:")));
    body()->addSpacing(10);
    body()->addWidget(companyField);
    body()->addSpacing(30);
    body()->addLayout(result);
    body()->addStretch(1);

    // Showing 0 at once gives the label and its accessible name a value before any company is
    // chosen.
    showTotal(m_total);
    _loadEntreprises();
}

void Dac::_loadEntreprises()
{
    whenReady(this, DBHelper().getEntreprisesInTableOrder(), QStringLiteral("تعذّر تحميل الشركات"),
              [this](const QList<RowMap> &rows) {
                  // The rows are kept on the page and also fill the combo box.
                  m_entreprises = rows;
                  m_companies->setRows(m_entreprises);
              });
}

void Dac::_calculateTotalCnas()
{
    // Without a chosen company nothing is queried.
    if (!m_entrepriseId)
        return;
    whenReady(this, DBHelper().getTotalCnas(*m_entrepriseId), QStringLiteral("تعذّر حساب مجموع CNAS لهذه الشركة"),
              [this](double total) {
                  showTotal(total);
                  // The announcement reuses the accessible name, so the caption and the amount
                  // with "دج" are spoken together after each recalculation.
                  Announcement::announce(this, m_totalLabel->accessibleName());
              });
}

void Dac::showTotal(double total)
{
    m_total = total;
    m_totalLabel->setText(totalText(m_total));
    // The accessible name is the caption, a space and the label's text, so a screen reader hears
    // what the number is.
    m_totalLabel->setAccessibleName(resultCaption + QLatin1Char(' ') + m_totalLabel->text());
}

void Dac::copyTotal()
{
    // Only the formatted number is copied, so it pastes without the currency; a short confirmation
    // follows.
    services::clipboard().setText(formatAmount(m_total));
    TransientMessage::show(this, QStringLiteral("✅ تم نسخ المجموع إلى الحافظة"));
}
