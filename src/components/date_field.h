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

    DateField(const QString &label, RangeProvider range, QWidget *parent = nullptr);

    // The text a date is written as.
    static QString format(QDate date);

    QToolButton *calendarButton() const { return m_calendar; }

    // Opens the picker, as a tap does.
    void pick();

signals:
    void datePicked(QDate date);

private:
    RangeProvider m_range;
    QToolButton *m_calendar;
};
