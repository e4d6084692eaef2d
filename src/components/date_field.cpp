/*
 * Extends the outlined text field with a calendar button and checks typed dates in yyyy-MM-dd.
 * Picking goes through the platform date picker within the range the provider gives, and a chosen
 * date is written in if the optional extra check passes. Typed text is checked when editing
 * finishes: against the format, the range and the check. A refused entry brings back the text the
 * field held when it took the focus. An event filter on the line edit records that text and opens
 * the picker on Alt+Down.
 */
#include "components/date_field.h"

#include "components/theme.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "platform/services.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
} // namespace

DateField::DateField(const QString &label, RangeProvider range, QWidget *parent)
    : OutlinedField(label, dateFormat, parent), m_range(std::move(range)), m_calendar(new QToolButton)
{
    setObjectName(QStringLiteral("dateField"));
    m_calendar->setObjectName(QStringLiteral("calendarButton"));
    m_calendar->setIcon(theme::makeIcon(theme::icon::calendarToday, theme::hintColor));
    m_calendar->setIconSize(QSize(22, 22));
    m_calendar->setAutoRaise(true);
    m_calendar->setCursor(Qt::PointingHandCursor);
    m_calendar->setFocusPolicy(Qt::StrongFocus);
    m_calendar->setToolTip(label);
    m_calendar->setAccessibleName(label + QStringLiteral(" — التقويم"));
    addTrailing(m_calendar);
    connect(m_calendar, &QToolButton::clicked, this, &DateField::pick);
    // editingFinished fires on Enter or when the focus leaves, and each time it runs the
    // typed-text check.
    connect(lineEdit(), &QLineEdit::editingFinished, this, &DateField::takeTypedText);
}

// The text field outlives this part of the object: losing the focus as it goes, it would still
// report a finished edit to a field half destroyed.
DateField::~DateField()
{
    disconnect(lineEdit(), nullptr, this, nullptr);
}

QString DateField::format(QDate date)
{
    return date.toString(dateFormat);
}

void DateField::pick()
{
    // The range is asked for on every pick, so it can follow values elsewhere on the page.
    const PickerRange range = m_range();
    whenReady(this, services::datePicker().pickDate(range.initial, range.first, range.last),
              QStringLiteral("تعذّر فتح نافذة اختيار التاريخ"), [this](const std::optional<QDate> &date) {
                  // An empty result leaves the field as it is.
                  if (!date)
                      return;
                  if (const QString refusal = m_check ? m_check(*date) : QString(); !refusal.isEmpty()) {
                      TransientMessage::show(this, refusal);
                      return;
                  }
                  setText(format(*date));
              });
}

QString DateField::refusalOf(QDate date) const
{
    // fromString gives an invalid date for text not in the format, such as "5/3/2024".
    if (!date.isValid())
        return QStringLiteral("❌ اكتب التاريخ بالشكل ") + dateFormat;
    const PickerRange range = m_range();
    // The bounds are inclusive: the first and last dates themselves pass.
    if (date < range.first || date > range.last)
        return QStringLiteral("❌ التاريخ خارج المدى المسموح: من %1 إلى %2")
            .arg(format(range.first), format(range.last));
    return m_check ? m_check(date) : QString();
}

// Runs when the user leaves the field or presses Enter in it, after typing.
void DateField::takeTypedText()
{
    QLineEdit *edit = lineEdit();
    // Only text the user has typed counts as modified. Clearing the flag stops a second
    // editingFinished, such as Enter and then leaving the field, from checking the same text
    // twice.
    if (!edit->isModified())
        return;
    edit->setModified(false);
    const QString typed = edit->text().trimmed();
    // A blank entry empties the field and emits no date.
    if (typed.isEmpty()) {
        edit->clear();
        return;
    }
    const QDate date = QDate::fromString(typed, dateFormat);
    if (const QString refusal = refusalOf(date); !refusal.isEmpty()) {
        // Puts back the text saved at focus-in, so a refused entry leaves the previous date in
        // place.
        setText(m_takenText);
        TransientMessage::show(this, refusal);
        return;
    }
    setText(typed);
    emit datePicked(date);
}

bool DateField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        // Saved on every focus-in; this is the text takeTypedText puts back on refusal.
        if (event->type() == QEvent::FocusIn)
            m_takenText = text();
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Alt+Down opens the picker, as it opens a drop-down list, and the key press is
            // consumed.
            if (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier) {
                pick();
                return true;
            }
        }
    }
    return OutlinedField::eventFilter(watched, event);
}
