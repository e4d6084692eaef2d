#pragma once

#include "components/titled_page.h"
#include "payroll/pay_calculation.h"

class QComboBox;
class QLabel;

// The texts that name each income-tax scheme, on this page and on the payslip screen.
namespace irg_scheme_text {
// The entry of the settings page's list.
QString entry(IrgScheme scheme);
// The short name the payslip screen shows after "IRG: ".
QString shortName(IrgScheme scheme);
// The sentence under the list that says what the scheme does.
QString description(IrgScheme scheme);
} // namespace irg_scheme_text

// The settings of the file: how the income tax is worked out. A choice is saved at once.
class SettingsPage : public TitledPage {
    Q_OBJECT

public:
    explicit SettingsPage(QWidget *parent = nullptr);

    QComboBox *irgSchemeChoice() const { return m_irgScheme; }
    QLabel *irgSchemeDescription() const { return m_irgDescription; }

    void _loadSettings();
    void _saveIrgScheme(IrgScheme scheme);

private:
    void showIrgScheme(IrgScheme scheme);

    QComboBox *m_irgScheme;
    QLabel *m_irgDescription;
};
