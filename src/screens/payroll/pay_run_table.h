#pragma once

#include "data/row_map.h"
#include "payroll/pay_calculation.h"
#include "payroll/pay_run.h"
#include "payroll/pay_run_draft.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QTableView>

#include <optional>

// One worker of a month's run: the worker's row, what the user typed for this run (the base salary,
// the recorded one until edited here, the worker's record unchanged; the month's variables), and the
// payslip it gives.
struct PayRunLine {
    RowMap worker;
    QString baseText;
    QString absenceText; // days
    QString overtimeText; // hours
    QString bonusText; // an amount
    bool readable = false; // the base and the three variables read as numbers (an empty variable is 0)
    bool wanted = false; // the check the user chose, or the default one
    std::optional<QDateTime> paidAt; // the latest issue of this worker's payslip for the month
    WorkerMonth month;
    WorkerPay pay;
    std::optional<double> minimumWage; // the minimum wage in force when the worker is paid below it
    // The worker's advances on salary still to deduct up to the end of the month: their ids and sum.
    QList<qint64> advanceIds;
    double advances = 0;

    // The payslip's net salary less the advances.
    double netAfterAdvances() const { return pay.netPay() - advances; }
    // Advances larger than the net salary: the payslip cannot be issued.
    bool advancesTooLarge() const;
    // A worker is paid when checked, with readable texts, a net pay above 0 and advances it covers.
    bool canBePaid() const { return readable && pay.netPay() > 0 && !advancesTooLarge(); }
    bool isChecked() const { return wanted && canBePaid(); }
};

// "⚠️ أقل من الأجر الوطني الأدنى المضمون (24000 دج)", with the amount in force.
QString minimumWageFlag(double minimumWage);

// "⚠️ التسبيقات أكبر من صافي الراتب": why a worker's payslip cannot be issued.
QString advancesTooLargeFlag();

// The workers of a month's run, one row each in the order given: a check box ("دفع " + the name for
// assistive technology), matricule, name, position, base salary, days of absence, overtime hours and
// bonus (these four editable; an unreadable one in red, "مبلغ غير مقروء"), gains, CNAS deduction, net
// before IRG, IRG, net pay (the payslip's net salary), the advances on salary it deducts, the net
// to pay after them, and the state ("صدر في dd/MM/yyyy" for a worker already paid for the month,
// otherwise the worker's status; then the minimum-wage flag of a worker paid below it, and the
// advances' flag of one whose advances are larger than the net salary, who cannot be paid). Every
// figure is worked out afresh when the template, a text, the rules or what a worker brings changes.
//
// A worker is checked by default when "Actif" and not paid yet; one whose texts cannot be read, or
// whose net pay is 0 or less, cannot be checked until corrected. What the user types is kept in the
// run's drafts, by worker id, and given back to the same workers when they are shown again.
class PayRunModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Pay,
        Matricule,
        Name,
        Position,
        BaseSalary,
        AbsenceDays,
        OvertimeHours,
        Bonus,
        Gains,
        CnasDeduction,
        NetBeforeIrg,
        Irg,
        NetPay,
        Advances,
        NetAfterAdvances,
        State,
        ColumnCount
    };

    struct Totals {
        int workers = 0;
        double baseSalary = 0;
        double gains = 0;
        double cnasDeduction = 0;
        double netBeforeIrg = 0;
        double irg = 0;
        double netPay = 0;
        double advances = 0;
        double netAfterAdvances = 0;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the workers; `paid` gives each paid worker's latest issue time, by worker id. The
    // drafts of these workers apply.
    void setWorkers(const QList<RowMap> &workers, const QHash<qint64, QDateTime> &paid);
    // Marks the workers paid for the month. A worker newly marked, or no longer marked, gets its
    // default check back.
    void setPaid(const QHash<qint64, QDateTime> &paid);
    void setTemplate(const QList<ElementSalaire> &elements);
    void setRules(const PayRules &rules);
    // The company's seniority rule and its workers' standing elements, by worker id.
    void setEntrepriseRules(const IepRule &iepRule, const QHash<qint64, QList<StandingElement>> &standing);
    // The month paid: the seniority and the minimum wage are those of that month.
    void setPeriod(PayPeriod period);
    void setMinimumWages(const QList<MinimumWage> &wages);
    // What was typed for the run, by worker id, in place of what the model holds.
    void setDrafts(const QHash<qint64, WorkerDraft> &drafts);
    const QHash<qint64, WorkerDraft> &drafts() const { return m_drafts; }
    // The advances still to deduct, as the store gives them (id, employee_id, amount), in place of
    // those the model holds.
    void setAdvances(const QList<RowMap> &pending);

    // The checked workers, in table order.
    QList<PayRunLine> checkedLines() const;
    // The workers the user would pay but whose advances are larger than their net salary.
    QList<PayRunLine> linesHeldByAdvances() const;
    // The worker of a row; nullopt for no row.
    std::optional<RowMap> workerAt(int row) const;
    // The checked workers' count and the sums of their amounts.
    Totals totals() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The user changed a worker's text or check: the drafts hold it.
    void draftEdited();
    // A typed value was refused (negative days or hours, more days than the divisor): the message.
    void refused(const QString &message);

private:
    void compute(PayRunLine &line) const;
    void recomputeAll();
    void applyDraft(PayRunLine &line) const;
    WorkerDraft &draftOf(const PayRunLine &line);
    std::optional<QString> refusal(int column, const QString &text) const;

    QList<PayRunLine> m_lines;
    QList<ElementSalaire> m_template;
    PayRules m_rules;
    IepRule m_iepRule;
    QHash<qint64, QList<StandingElement>> m_standing;
    PayPeriod m_period = PayPeriod::of(QDate::currentDate());
    QList<MinimumWage> m_minimumWages;
    QHash<qint64, WorkerDraft> m_drafts;
    QHash<qint64, QList<RowMap>> m_advances; // by worker id
};

// The table of a run's workers: Space on a check box checks it, typing or F2 on a base edits it;
// Tab leaves the table instead of walking its cells.
class PayRunView : public QTableView {
    Q_OBJECT

public:
    explicit PayRunView(PayRunModel *model, QWidget *parent = nullptr);
};

// The totals of the checked workers, pinned under the table and aligned with its columns: the count
// under the name, each sum under its column. Assistive technology reads it as one sentence.
class PayRunTotalsRow : public QLabel {
    Q_OBJECT

public:
    PayRunTotalsRow(PayRunView *view, PayRunModel *model, QWidget *parent = nullptr);

    // "المجموع: N عامل، الراتب الأساسي … DA، …، الصافي للدفع … DA، تسبيقات … DA، الصافي بعد التسبيقات … DA"
    QString sentence() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    QString cellText(int column) const;

    PayRunView *m_view;
    PayRunModel *m_model;
    PayRunModel::Totals m_totals;
};
