#pragma once

#include "components/titled_page.h"
#include "payroll/element_salaire.h"
#include "payroll/pay_calculation.h"

#include <QList>

class OutlinedField;
class PayTable;
class QLabel;
class QPushButton;
class WorkerCascade;

// The payslip screen: the user chooses a company, a branch and a worker, edits the pay elements,
// computes the totals and the income tax, and issues the payslip, which is archived and opened in
// the print and preview dialog.
class FichePaieScreen : public TitledPage {
    Q_OBJECT

public:
    FichePaieScreen();

    WorkerCascade *cascade() const { return m_cascade; }
    PayTable *payTable() const { return m_table; }
    OutlinedField *netField() const { return m_netField; }
    // The line under the net field naming the income-tax scheme in force ("IRG: قانون المالية 2022").
    QLabel *irgSchemeLine() const { return m_irgSchemeLine; }
    const QList<ElementSalaire> &elements() const { return m_elements; }
    const PayTotals &totals() const { return m_totals; }
    double irgAmount() const { return m_irgAmount; }
    bool isCalculated() const { return m_calculated; }

private:
    // Refreshes the totals and the net before IRG from the element texts; the net field shows the
    // net before IRG. The IRG amount stays as it is.
    void _calculate();
    // "Calculer": the CNAS base worked out afresh (as its refresh button does), the totals, then the
    // income tax on the net before IRG, by the scheme of the settings and the chosen worker's
    // regime; the net field shows the net pay and the IRG, and the PDF button appears.
    void _calculateIncomeTax();
    // A new element "Nouvel élément", above the CNAS row while its base is empty, directly below it
    // once it is filled (at the end when there is no CNAS row).
    void _addElement();
    // Removes an ordinary element; the base salary and the CNAS element stay.
    void _removeElement(int index);
    // Fills the base of the CNAS element at `index` with the CNAS base of the elements above it,
    // when that base is greater than 0, and empties it otherwise.
    void _fillCnasBase(int index);
    // Issues the payslip of the chosen worker: archives it, then opens the document in the print and
    // preview dialog. Without a chosen worker it does nothing.
    void _generatePdf();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void setCnasBase(int index);
    void refreshSelectionLines();
    void rebuildTable();
    QList<QWidget *> tabRound() const;

    QList<ElementSalaire> m_elements;
    PayTotals m_totals;
    double m_irgAmount = 0;
    bool m_calculated = false;
    IrgScheme m_irgScheme = IrgScheme::Original; // until the stored choice is read

    QPushButton *m_add;
    WorkerCascade *m_cascade;
    QLabel *m_entrepriseLine;
    QLabel *m_branchLine;
    QLabel *m_workerLine;
    PayTable *m_table;
    OutlinedField *m_netField;
    QLabel *m_irgSchemeLine;
    QPushButton *m_calculer;
    QPushButton *m_pdf;
};
