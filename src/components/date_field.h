#pragma once

#include "components/outlined_field.h"

#include <QDate>

#include <functional>

class QToolButton;

// An outlined field holding a date as "yyyy-MM-dd" (Western digits whatever the locale). The date is
// typed in that format or chosen in the platform's date picker, which its calendar button (a Tab
// stop after the field) or Alt+Down in the field opens. A typed date follows the picker's rules: one
// outside the picker's range, or refused by the form, is refused with a transient message and the
// field goes back to the text it had; a confirmed pick replaces the text, a cancelled one leaves it.
class DateField : public OutlinedField {
    Q_OBJECT

public:
    struct PickerRange {
        QDate initial;
        QDate first;
        QDate last;
    };
    // Asked each time the picker opens or a date is typed, so that a form can start it on today or on
    // its own text.
    using RangeProvider = std::function<PickerRange()>;
    // Gives the message refusing a date, or an empty text when the date is taken.
    using DateCheck = std::function<QString(QDate)>;

    DateField(const QString &label, RangeProvider range, QWidget *parent = nullptr);
    ~DateField() override;

    // The text a date is written as.
    static QString format(QDate date);

    QToolButton *calendarButton() const { return m_calendar; }

    // Replaces how the picker's dates are chosen (for a range that follows the field's own text).
    void setRange(RangeProvider range) { m_range = std::move(range); }
    void setDateCheck(DateCheck check) { m_check = std::move(check); }

    // Opens the picker, as the calendar button does.
    void pick();

signals:
    // A date was picked or typed and taken.
    void datePicked(QDate date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString refusalOf(QDate date) const;
    void takeTypedText();

    RangeProvider m_range;
    DateCheck m_check;
    QToolButton *m_calendar;
    QString m_takenText; // the text as it was before the user started typing
};
