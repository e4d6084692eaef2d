#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"
#include "payroll/pay_calculation.h"

#include <QList>

class DateField;
class OutlinedField;
class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The texts that name each income-tax scheme, on this page and on the payslip screen.
namespace irg_scheme_text {
// The entry of the settings page's list.
QString entry(IrgScheme scheme);
// The short name the payslip screen shows after "IRG: ".
QString shortName(IrgScheme scheme);
// The sentence under the list that says what the scheme does.
QString description(IrgScheme scheme);
} // namespace irg_scheme_text

// The settings of the file: how the income tax is worked out and the days a day of absence divides
// the month by (a choice is saved at once), the rates of the employer's and the social-works fund's
// CNAS shares and of overtime (a rate is saved when its edit is finished, and refused when the pay
// arithmetic cannot read it), the national minimum wage by date (a later value is added below its
// table), and the file's backup and restore. The page scrolls.
class SettingsPage : public TitledPage {
    Q_OBJECT

public:
    explicit SettingsPage(QWidget *parent = nullptr);

    QComboBox *irgSchemeChoice() const { return m_irgScheme; }
    QLabel *irgSchemeDescription() const { return m_irgDescription; }
    OutlinedField *employerRateField() const { return m_employerRate; }
    OutlinedField *socialWorksRateField() const { return m_socialWorksRate; }
    QComboBox *absenceDivisorChoice() const { return m_absenceDivisor; }
    OutlinedField *overtimeRateField() const { return m_overtimeRate; }
    QTableView *minimumWagesTable() const { return m_minimumWages; }
    DateField *minimumWageDateField() const { return m_wageDate; }
    OutlinedField *minimumWageAmountField() const { return m_wageAmount; }
    QPushButton *addMinimumWageButton() const { return m_addWage; }
    QPushButton *backUpButton() const { return m_backUp; }
    QPushButton *restoreButton() const { return m_restore; }

    void _loadSettings();
    void _saveIrgScheme(IrgScheme scheme);
    void _saveAbsenceDivisor(int days);
    // Saves the rate typed in the field unless it is the one saved; refuses an unreadable one.
    void _saveRate(OutlinedField *field);
    void _loadMinimumWages();
    // Saves the amount typed as the minimum wage from the date typed (in place of the amount of a date
    // already recorded); refuses a missing date and an amount that is not a number above 0.
    void _saveMinimumWage();
    // Asks where to save a copy of the whole file, then saves it and says so.
    void _backUp();
    // Asks for a backup, checks it, asks for confirmation, then puts its content in place of the
    // file's and goes back to the dashboard.
    void _restore();

private:
    void showIrgScheme(IrgScheme scheme);
    QWidget *buildMinimumWages();
    void showMinimumWages(const QList<RowMap> &rows);

    QComboBox *m_irgScheme;
    QLabel *m_irgDescription;
    OutlinedField *m_employerRate;
    OutlinedField *m_socialWorksRate;
    QComboBox *m_absenceDivisor;
    OutlinedField *m_overtimeRate;
    QStandardItemModel *m_minimumWagesModel;
    QTableView *m_minimumWages;
    DateField *m_wageDate;
    OutlinedField *m_wageAmount;
    QPushButton *m_addWage;
    QPushButton *m_backUp;
    QPushButton *m_restore;
};
