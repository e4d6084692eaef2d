#pragma once

#include "documents/payment_papers.h"
#include "payroll/pay_period.h"
#include "screens/payroll/paper_page.h"
#include "screens/payroll/paper_table.h"

class QLabel;
class QPushButton;
class QWidget;

// "الدفع": how a company's month is paid, from its issued payslips (the latest of each worker): the
// list of the CCP transfers, that of the bank transfers and the cash sheet signed by each worker,
// each with its count and total, and apart the workers whose account must be corrected. "أمر
// بالتحويل" prints the order of transfer with the two transfer lists; each list has its CSV file, the
// cash sheet its PDF.
class PaymentPage : public PaperPage {
    Q_OBJECT

public:
    explicit PaymentPage(QWidget *parent = nullptr);

    PaperTableView *table(MonthPayments::List list) const { return m_tables[list]; }
    PaperTableModel *tableModel(MonthPayments::List list) const { return m_models[list]; }
    QLabel *caption(MonthPayments::List list) const { return m_captions[list]; }
    // nullptr for the accounts to correct.
    QPushButton *csvButton(MonthPayments::List list) const { return m_csvButtons[list]; }
    QPushButton *cashPdfButton() const { return m_cashPdf; }
    QLabel *monthTotalLabel() const { return m_monthTotal; }

protected:
    void _loadPaper() override;
    void exportPdf() override;

private:
    void showPayments(const MonthPayments &payments);
    void exportListCsv(MonthPayments::List list);
    void exportCashPdf();

    MonthPayments m_payments;
    PayPeriod m_shownPeriod;
    qint64 m_shownEntreprise = 0;
    QLabel *m_monthTotal;
    QWidget *m_sections[MonthPayments::ListCount];
    QLabel *m_captions[MonthPayments::ListCount];
    PaperTableModel *m_models[MonthPayments::ListCount];
    PaperTableView *m_tables[MonthPayments::ListCount];
    QPushButton *m_csvButtons[MonthPayments::ListCount] = {};
    QPushButton *m_cashPdf;
};
