#pragma once

#include "payroll/pay_period.h"
#include "payroll/pay_register.h"
#include "screens/payroll/paper_page.h"

#include <QList>

class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;

// "التصريحات الشهرية": what a company owes for a month ("شهري") or a quarter ("فصلي"): the workers
// paid, the CNAS base, the worker's, the employer's and the social-works fund's shares (at the rates
// of the settings), the total due to the CNAS and the income tax withheld (the G50 line). Each figure
// has a copy button; "تصدير PDF" prints a one-page summary.
class MonthlyDeclarationsPage : public PaperPage {
    Q_OBJECT

public:
    explicit MonthlyDeclarationsPage(QWidget *parent = nullptr);

    QComboBox *kindChoice() const { return m_kind; }
    // The figures as shown, in order: workers, CNAS base, worker's share, employer's share,
    // social-works fund's share, total due, IRG.
    QList<QLabel *> figureLabels() const { return m_values; }
    QList<QLabel *> captionLabels() const { return m_captions; }
    QList<QToolButton *> copyButtons() const { return m_copies; }

protected:
    void _loadPaper() override;
    void exportPdf() override;

private:
    struct Declaration {
        DeclarationFigures figures;
        ContributionRates rates;
    };

    void showDeclaration(const Declaration &declaration);
    void copyFigure(int index);

    Declaration m_declaration;
    PayPeriodRange m_shownRange;
    QComboBox *m_kind;
    QList<QLabel *> m_captions;
    QList<QLabel *> m_values;
    QList<QToolButton *> m_copies;
};
