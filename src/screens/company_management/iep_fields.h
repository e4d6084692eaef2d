#pragma once

#include "payroll/pay_run.h"

#include <QString>
#include <QWidget>

#include <optional>

class OutlinedField;

// A percentage of the seniority rule as typed: `accepted` when the text is empty (blanks only: no
// percentage) or a number from 0 to 100, read as a base is (a decimal point or comma, Arabic-Indic
// digits as digits), a '%' after it allowed.
struct TypedPercent {
    bool accepted = false;
    std::optional<double> percent;
};
TypedPercent readIepPercent(const QString &typed);

// The company's seniority rule as the add-company form and the company list's dialog show it: the
// rate per year of service and its cap, two optional percentages side by side, and a line saying
// what an empty rate means.
class IepFields : public QWidget {
    Q_OBJECT

public:
    static const QString rateLabel;
    static const QString capLabel;
    // What a field that holds no percentage from 0 to 100 says, under it and in the window's message.
    static const QString refusal;

    explicit IepFields(QWidget *parent = nullptr);

    OutlinedField *rateField() const { return m_rate; }
    OutlinedField *capField() const { return m_cap; }

    // Shows a stored rule, an empty field for what it does not have.
    void setRule(const IepRule &rule);
    // The rule typed, or nullopt when a field is refused: each refused field then says why, and the
    // others clear their error.
    std::optional<IepRule> typedRule();

private:
    OutlinedField *m_rate;
    OutlinedField *m_cap;
};
