#pragma once

#include "components/titled_page.h"
#include "payroll/pay_calculation.h"

class OutlinedField;
class QComboBox;
class QLabel;
class QPushButton;

// The texts that name each income-tax scheme, on this page and on the payslip screen.
namespace irg_scheme_text {
// The entry of the settings page's list.
QString entry(IrgScheme scheme);
// The short name the payslip screen shows after "IRG: ".
QString shortName(IrgScheme scheme);
// The sentence under the list that says what the scheme does.
QString description(IrgScheme scheme);
} // namespace irg_scheme_text

// The settings of the file: how the income tax is worked out (a choice is saved at once), the rates
// of the employer's and the social-works fund's CNAS shares (a rate is saved when its edit is
// finished, and refused when the pay arithmetic cannot read it), and the file's backup and restore.
class SettingsPage : public TitledPage {
    Q_OBJECT

public:
    explicit SettingsPage(QWidget *parent = nullptr);

    QComboBox *irgSchemeChoice() const { return m_irgScheme; }
    QLabel *irgSchemeDescription() const { return m_irgDescription; }
    OutlinedField *employerRateField() const { return m_employerRate; }
    OutlinedField *socialWorksRateField() const { return m_socialWorksRate; }
    QPushButton *backUpButton() const { return m_backUp; }
    QPushButton *restoreButton() const { return m_restore; }

    void _loadSettings();
    void _saveIrgScheme(IrgScheme scheme);
    // Saves the rate typed in the field unless it is the one saved; refuses an unreadable one.
    void _saveRate(OutlinedField *field);
    // Asks where to save a copy of the whole file, then saves it and says so.
    void _backUp();
    // Asks for a backup, checks it, asks for confirmation, then puts its content in place of the
    // file's and goes back to the dashboard.
    void _restore();

private:
    void showIrgScheme(IrgScheme scheme);

    QComboBox *m_irgScheme;
    QLabel *m_irgDescription;
    OutlinedField *m_employerRate;
    OutlinedField *m_socialWorksRate;
    QPushButton *m_backUp;
    QPushButton *m_restore;
};
