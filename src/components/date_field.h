#pragma once

#include "components/outlined_field.h"

#include <QDate>

#include <functional>

class QToolButton;

// A read-only outlined field holding a date as "yyyy-MM-dd" (Western digits whatever the locale).
// A tap anywhere on it, or on its calendar icon, opens the platform's date picker; a confirmed date
// replaces the text, a cancelled picker leaves it.
class DateField : public OutlinedField {
    Q_OBJECT

public:
    struct PickerRange {
        QDate initial;
        QDate first;
        QDate last;
    };
    // Asked each time the picker opens, so that a form can start it on today or on its own text.
    using RangeProvider = std::function<PickerRange()>;
    // Gives the message refusing a picked date, or an empty text when the date is taken.
    using DateCheck = std::function<QString(QDate)>;

    DateField(const QString &label, RangeProvider range, QWidget *parent = nullptr);

    // The text a date is written as.
    static QString format(QDate date);

    QToolButton *calendarButton() const { return m_calendar; }

    // Replaces how the picker's dates are chosen (for a range that follows the field's own text).
    void setRange(RangeProvider range) { m_range = std::move(range); }
    // A refused date leaves the text as it was and shows the refusal as a transient message.
    void setDateCheck(DateCheck check) { m_check = std::move(check); }

    // Opens the picker, as a tap does.
    void pick();

private:
    RangeProvider m_range;
    DateCheck m_check;
    QToolButton *m_calendar;
};
