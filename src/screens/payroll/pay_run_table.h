#pragma once

#include "data/row_map.h"
#include "payroll/pay_calculation.h"
#include "payroll/pay_run.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QTableView>

#include <optional>

// One worker of a month's run: the worker's row, the base salary of this run (the recorded salary
// until the user edits it here; the worker's record is not changed), and the payslip it gives.
struct PayRunLine {
    RowMap worker;
    QString baseText;
    bool baseReadable = false;
    bool wanted = false; // the check the user chose, or the default one
    std::optional<QDateTime> paidAt; // the latest issue of this worker's payslip for the month
    WorkerPay pay;

    // A worker is paid when checked, with a readable base and a net pay above 0.
    bool canBePaid() const { return baseReadable && pay.netPay() > 0; }
    bool isChecked() const { return wanted && canBePaid(); }
};

// The workers of a month's run, one row each in the order given: a check box ("دفع " + the name for
// assistive technology), matricule, name, position, base salary (editable; an unreadable one in red,
// "مبلغ غير مقروء"), gains, CNAS deduction, net before IRG, IRG, net pay, and the state ("صدر في
// dd/MM/yyyy" for a worker already paid for the month, otherwise the worker's status). Every figure
// is worked out afresh when the template, a base or the income-tax scheme changes.
//
// A worker is checked by default when "Actif" and not paid yet; one whose base cannot be read, or
// whose net pay is 0 or less, cannot be checked until the base is corrected.
class PayRunModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Pay,
        Matricule,
        Name,
        Position,
        BaseSalary,
        Gains,
        CnasDeduction,
        NetBeforeIrg,
        Irg,
        NetPay,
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
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the workers; `paid` gives each paid worker's latest issue time, by worker id.
    void setWorkers(const QList<RowMap> &workers, const QHash<qint64, QDateTime> &paid);
    // Marks the workers paid for the month. A worker newly marked is unchecked; one no longer marked
    // gets its default check back.
    void setPaid(const QHash<qint64, QDateTime> &paid);
    void setTemplate(const QList<ElementSalaire> &elements);
    void setIrgScheme(IrgScheme scheme);

    // The checked workers, in table order.
    QList<PayRunLine> checkedLines() const;
    // The checked workers' count and the sums of their amounts.
    Totals totals() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void compute(PayRunLine &line) const;
    void recomputeAll();

    QList<PayRunLine> m_lines;
    QList<ElementSalaire> m_template;
    IrgScheme m_scheme = IrgScheme::Original;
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

    // "المجموع: N عامل، الراتب الأساسي … DA، …"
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
