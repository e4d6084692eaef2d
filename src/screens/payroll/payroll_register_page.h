#pragma once

#include "documents/payroll_papers.h"
#include "screens/payroll/paper_page.h"
#include "screens/payroll/paper_table.h"

// "سجل الأجور": the payroll register of a company for a month, one line per archived payslip and a
// totals line, exported as a PDF (A4 landscape) or a CSV file.
class PayrollRegisterPage : public PaperPage {
    Q_OBJECT

public:
    explicit PayrollRegisterPage(QWidget *parent = nullptr);

    PaperTableView *table() const { return m_table; }
    PaperTableModel *tableModel() const { return m_model; }

protected:
    void _loadPaper() override;
    void exportPdf() override;
    void exportCsv() override;

private:
    // A register and the texts of its table.
    struct Shown {
        Shown() = default;
        explicit Shown(PayrollRegister made);
        PayrollRegister payrollRegister;
        PaperTableModel::Content table;
    };

    void showRegister(const Shown &shown);

    PayrollRegister m_register;
    PayPeriod m_shownPeriod;
    PaperTableModel *m_model;
    PaperTableView *m_table;
};
