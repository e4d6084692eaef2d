#include "components/date_field.h"

#include "components/theme.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "platform/services.h"

#include <QLineEdit>
#include <QToolButton>

DateField::DateField(const QString &label, RangeProvider range, QWidget *parent)
    : OutlinedField(label, {}, parent), m_range(std::move(range)), m_calendar(new QToolButton)
{
    setObjectName(QStringLiteral("dateField"));
    setTapAction(true);
    m_calendar->setObjectName(QStringLiteral("calendarButton"));
    m_calendar->setIcon(theme::makeIcon(theme::icon::calendarToday, theme::hintColor));
    m_calendar->setIconSize(QSize(22, 22));
    m_calendar->setAutoRaise(true);
    m_calendar->setCursor(Qt::PointingHandCursor);
    // Keyboard users open the picker from the field itself; the icon is for the mouse and for
    // assistive technology, which can press it by its name.
    m_calendar->setFocusPolicy(Qt::NoFocus);
    m_calendar->setToolTip(label);
    m_calendar->setAccessibleName(label + QStringLiteral(" — التقويم"));
    addTrailing(m_calendar);
    connect(m_calendar, &QToolButton::clicked, this, &DateField::pick);
    connect(this, &OutlinedField::tapped, this, &DateField::pick);
}

QString DateField::format(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void DateField::pick()
{
    const PickerRange range = m_range();
    whenReady(this, services::datePicker().pickDate(range.initial, range.first, range.last),
              QStringLiteral("تعذّر فتح نافذة اختيار التاريخ"), [this](const std::optional<QDate> &date) {
                  if (!date)
                      return;
                  if (const QString refusal = m_check ? m_check(*date) : QString(); !refusal.isEmpty()) {
                      TransientMessage::show(this, refusal);
                      return;
                  }
                  setText(format(*date));
              });
}
