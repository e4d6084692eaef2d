#pragma once

#include "documents/payroll_papers.h"
#include "screens/payroll/paper_page.h"
#include "screens/payroll/paper_table.h"

class QLabel;

// "التصريح السنوي DAS": the annual declaration of salaries of a company, one line per worker paid in
// the year with the CNAS base of each quarter and of the year. A worker without a social-security
// number is flagged in red (the CNAS refuses such a line), and their count stands above the table.
// Exported as a CSV file or a PDF (A4 landscape).
class Das : public PaperPage {
    Q_OBJECT

public:
    explicit Das(QWidget *parent = nullptr);

    PaperTableView *table() const { return m_table; }
    PaperTableModel *tableModel() const { return m_model; }
    QLabel *missingNssLabel() const { return m_missingNss; }

protected:
    void _loadPaper() override;
    void exportPdf() override;
    void exportCsv() override;

private:
    // A declaration and the texts of its table.
    struct Shown {
        Shown() = default;
        explicit Shown(AnnualDeclaration made);
        AnnualDeclaration declaration;
        PaperTableModel::Content table;
    };

    void showDeclaration(const Shown &shown);

    AnnualDeclaration m_declaration;
    int m_shownYear = 0;
    QLabel *m_missingNss;
    PaperTableModel *m_model;
    PaperTableView *m_table;
};
