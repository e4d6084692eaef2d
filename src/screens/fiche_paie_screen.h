#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"
#include "payroll/element_salaire.h"
#include "payroll/pay_calculation.h"
#include "payroll/pay_run.h"

#include <QList>

#include <optional>

class OutlinedField;
class PayTable;
class QLabel;
class QPushButton;
class WorkerCascade;

// The payslip screen: the user chooses a company, a branch and a worker, edits the pay elements,
// computes the totals and the income tax, and issues the payslip, which is archived and opened in
// the print and preview dialog.
//
// Choosing a worker brings the worker's own rows into the table: the seniority pay (IEP) of the
// company's rule right after the base salary, whose base it follows as the user types; the worker's
// standing elements inside the CNAS base above the CNAS row, those outside it at the end. A base
// salary the user has not typed takes the worker's recorded salary. The user may still change or
// remove any of them; choosing another worker replaces them, never the rows the user added. A worker
// paid below the national minimum wage in force this month is flagged under the worker line.
class FichePaieScreen : public TitledPage {
    Q_OBJECT

public:
    FichePaieScreen();

    WorkerCascade *cascade() const { return m_cascade; }
    PayTable *payTable() const { return m_table; }
    OutlinedField *netField() const { return m_netField; }
    // The line under the net field naming the income-tax scheme in force ("IRG: قانون المالية 2022").
    QLabel *irgSchemeLine() const { return m_irgSchemeLine; }
    // "⚠️ أقل من الأجر الوطني الأدنى المضمون (24000 دج)", shown while the chosen worker's base salary
    // and standing elements inside the CNAS base come to less than the minimum wage in force.
    QLabel *minimumWageFlag() const { return m_minimumWageFlag; }
    // "تسبيقات للاقتطاع: 5000.00 DA", shown while the chosen worker has advances on salary still to
    // deduct up to the end of this month; the payslip deducts them.
    QLabel *advancesLine() const { return m_advancesLine; }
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
    // Issues the payslip of the chosen worker: archives it with the advances on salary it deducts
    // (those still to deduct up to the end of this month, read afresh), then opens the document in
    // the print and preview dialog. Advances larger than the net salary are refused with a message,
    // nothing written. Without a chosen worker it does nothing.
    void _generatePdf();
    // The chosen worker's advances still to deduct, shown under the worker line.
    void _loadAdvances(qint64 workerId);
    // Adds the worker's standing elements once they arrive, unless another worker was chosen meanwhile.
    void _loadWorkerElements(qint64 workerId);
    void _loadMinimumWages();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    // Where a row of the table comes from: the user (the base salary and CNAS rows included), or the
    // chosen worker.
    enum class RowSource { Typed, Iep, StandingInsideCnas, StandingOutsideCnas };

    void setCnasBase(int index);
    void refreshSelectionLines();
    void followChosenWorker();
    void removeWorkerRows();
    void fillBaseSalary(const std::optional<RowMap> &worker);
    void insertIepRow(const RowMap &worker, const RowMap &entreprise);
    void insertStandingRows(const QList<StandingElement> &standing);
    void followBaseSalary(const QString &text);
    void refreshMinimumWageFlag();
    void showAdvances(const QList<RowMap> &pending);
    qsizetype baseSalaryIndex() const;
    void rebuildTable();
    QList<QWidget *> tabRound() const;

    QList<ElementSalaire> m_elements;
    QList<RowSource> m_sources; // one per element
    std::optional<qint64> m_workerId; // the worker whose rows the table holds
    int m_workerChoices = 0; // counts the choices, so that a late answer for an earlier one is dropped
    std::optional<QString> m_filledBaseSalary; // the salary the worker's choice wrote in the base salary
    QList<MinimumWage> m_minimumWages;
    PayTotals m_totals;
    double m_irgAmount = 0;
    bool m_calculated = false;
    IrgScheme m_irgScheme = IrgScheme::Original; // until the stored choice is read

    QPushButton *m_add;
    WorkerCascade *m_cascade;
    QLabel *m_entrepriseLine;
    QLabel *m_branchLine;
    QLabel *m_workerLine;
    QLabel *m_minimumWageFlag;
    QLabel *m_advancesLine;
    PayTable *m_table;
    OutlinedField *m_netField;
    QLabel *m_irgSchemeLine;
    QPushButton *m_calculer;
    QPushButton *m_pdf;
};
