#pragma once

#include "components/dialog_buttons.h"
#include "payroll/pay_run.h"

#include <QDialog>

class IepFields;
class QPushButton;

// Changes a company's seniority rule: its two percentages, filled with the stored ones. "حفظ" asks
// the screen to check and write them; "إلغاء" (or Escape) closes without writing.
class EntrepriseIepDialog : public QDialog {
    Q_OBJECT

public:
    EntrepriseIepDialog(const QString &entrepriseName, const IepRule &rule, QWidget *parent = nullptr);

    IepFields *fields() const { return m_fields; }
    QPushButton *saveButton() const { return m_buttons.save; }
    QPushButton *cancelButton() const { return m_buttons.cancel; }

signals:
    void saveRequested();

private:
    IepFields *m_fields;
    DialogButtons m_buttons;
};
