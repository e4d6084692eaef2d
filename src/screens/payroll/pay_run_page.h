#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"
#include "payroll/element_salaire.h"
#include "payroll/pay_period.h"
#include "payroll/pay_run.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <memory>
#include <optional>

struct PayRunLine;
class PayRunModel;
class PayRunTotalsRow;
class PayRunView;
class PayTable;
class PayslipRunDocument;
class PeriodChooser;
class QComboBox;
class QFutureWatcherBase;
class QLabel;
class QProgressDialog;
class QPushButton;
class RowComboBox;

// "رواتب الشهر": the payslips of a whole company (or one of its branches) for a month, in one run.
// The user chooses the company, the branch ("كل الفروع" by default) and the month, edits a template
// of pay elements that applies to every worker (the payslip screen's pay table, whose base salary is
// each worker's own), checks the workers to pay (their bases may be corrected for this run), and
// issues: one PDF with a payslip page per worker, and the archive rows, all in one transaction.
class PayRunPage : public TitledPage {
    Q_OBJECT

public:
    explicit PayRunPage(QWidget *parent = nullptr);
    ~PayRunPage() override;

    RowComboBox *entrepriseChoice() const { return m_entreprise; }
    QComboBox *branchChoice() const { return m_branch; }
    PeriodChooser *periodChooser() const { return m_period; }
    PayTable *templateTable() const { return m_template; }
    PayRunModel *model() const { return m_model; }
    PayRunView *view() const { return m_view; }
    PayRunTotalsRow *totalsRow() const { return m_totals; }
    QLabel *noWorkersLine() const { return m_noWorkers; }
    QPushButton *issueButton() const { return m_issue; }
    // "تسبيق على الراتب": the advances of the worker of the table's current row.
    QPushButton *advancesButton() const { return m_advances; }
    const QList<ElementSalaire> &templateElements() const { return m_elements; }

private:
    void _loadEntreprises();
    void _loadBranches(qint64 entrepriseId);
    // The workers of the chosen company or branch, with the payslips already issued for the month.
    void _loadWorkers();
    // Which workers of the chosen company are already paid for the chosen month.
    void _loadPaidWorkers();
    // The company's workers' standing elements.
    void _loadStandingElements();
    // The advances on salary of the company's workers still to deduct, up to the end of the chosen
    // month.
    void _loadAdvances();
    // Opens the advances of the worker of the table's current row; they are read again once it closes.
    void _openAdvances();
    // What was typed in this company's run of the chosen month; the template and the workers' texts
    // become those saved, or the defaults when nothing was.
    void _loadDraft();
    // Keeps what is typed for the chosen company and month. While a save is under way, one more
    // follows it with what is typed by then.
    void _saveDraft();
    // The rules of the settings: the income-tax scheme, the absence divisor, the overtime rate, and
    // the minimum wages.
    void _loadRules();
    // A new template element, placed as the payslip screen places it (above the CNAS row while its
    // base is empty, directly below it once filled).
    void _addElement();
    void _removeElement(int index);
    // "إصدار كشوف الرواتب": asks first when a checked worker is already paid for the month.
    void _issuePayslips();
    // Builds the document and the archive rows off the interface thread, then writes the rows in one
    // transaction and opens the print preview.
    void _generateRun(const QList<PayRunLine> &lines);
    // Writes the archive rows, each with the advances its payslip deducts, in one transaction.
    void _saveRun(const QList<RowMap> &rows, const QList<QList<qint64>> &advanceIds,
                  const std::shared_ptr<const PayslipRunDocument> &document, const QString &fileName);

    void templateChanged();
    void templateEdited();
    void rebuildTemplate();
    void showWorkers(bool any);
    void closeProgress();
    void restoreTabOrder();
    std::optional<RowMap> selectedEntreprise() const;
    std::optional<qint64> selectedBranchId() const;
    RowMap branchOf(const RowMap &worker) const;

    QList<RowMap> m_entreprises;
    QList<RowMap> m_branches;
    std::optional<qint64> m_entrepriseId;
    QHash<qint64, QDateTime> m_paid; // of the chosen company and month
    QList<ElementSalaire> m_elements;
    PayRules m_rules;
    // The draft of the chosen company and month has been read: edits may be saved over it.
    bool m_draftLoaded = false;
    bool m_savingDraft = false;
    bool m_draftDirty = false;
    bool m_running = false;
    // The workers left out of the run under way because of their advances: named when it is done.
    QStringList m_heldByAdvances;

    RowComboBox *m_entreprise;
    QComboBox *m_branch;
    PeriodChooser *m_period;
    QPushButton *m_add;
    PayTable *m_template;
    QLabel *m_irgSchemeLine;
    PayRunModel *m_model;
    PayRunView *m_view;
    PayRunTotalsRow *m_totals;
    QLabel *m_noWorkers;
    QPushButton *m_issue;
    QPushButton *m_advances;
    QProgressDialog *m_progress = nullptr;
    QFutureWatcherBase *m_generation = nullptr;
};
