#pragma once

#include "payroll/element_salaire.h"
#include "payroll/pay_calculation.h"

#include <QWidget>
#include <QList>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// The pay table of the payslip screen, laid out as real widgets in a grid so that every editor and
// button is reachable by keyboard and by assistive technology: a grey header, one row of editors
// per pay element, then the Total, Salaire and IRG rows. It shows a list the screen owns and tells
// the screen what the user edits. The amounts it shows are those of payroll/, for the list and totals
// the screen gives it.
//
// An element whose base is each worker's own (perWorker: the base salary of a month's run's template,
// and its CNAS row once marked) shows perWorkerText in its base, read-only. As such a template, the
// table has no Total, Salaire and IRG rows.
class PayTable : public QWidget {
    Q_OBJECT

public:
    enum class Use { Payslip, RunTemplate };
    // The fields of an element row that the user types into.
    enum class Field { Name, Base, Taux };
    inline static const QString perWorkerText = QStringLiteral("حسب العامل");

    explicit PayTable(Use use = Use::Payslip, QWidget *parent = nullptr);

    // Makes one row per element (after an element was added or removed).
    void setElements(const QList<ElementSalaire> &elements);
    // Writes every row's gain and deduction, the totals, the net before IRG and the IRG amount.
    void showAmounts(const QList<ElementSalaire> &elements, const PayTotals &totals, double irgAmount);
    // The template's amounts: each ordinary element's gain; the base salary and the CNAS deduction,
    // which are each worker's own, show "-".
    void showTemplateAmounts(const QList<ElementSalaire> &elements);
    // Shows a base text set by the program (the CNAS base).
    void showBase(int row, const QString &text);

    // The editors of the element rows, in reading order, for the screen's tab order.
    QList<QWidget *> focusChain() const;

signals:
    // The user typed into a row's name, base or rate: the text as it now stands.
    void elementEdited(int row, PayTable::Field field, const QString &text);
    void removeRequested(int row);
    void cnasRefreshRequested(int row);

private:
    struct ElementRow {
        QList<QWidget *> cells;
        QLineEdit *name = nullptr;
        QLineEdit *base = nullptr;
        QLineEdit *taux = nullptr; // none for the base salary
        QToolButton *refresh = nullptr; // the CNAS row's only
        QToolButton *remove = nullptr; // ordinary elements only
        QLabel *gain = nullptr;
        QLabel *deduction = nullptr;
    };

    void makeSummaryRows();
    ElementRow makeRow(int index, const ElementSalaire &element);
    void nameRow(ElementRow &row, int index, const QString &name);
    void placeRows();
    void showRowAmounts(const ElementRow &row, const GainDeduction &amounts);

    QGridLayout *m_grid = nullptr;
    QList<QWidget *> m_header;
    QList<ElementRow> m_rows;
    QList<QList<QWidget *>> m_summary; // Total, Salaire, IRG; none in a run's template
    QLabel *m_totalGains = nullptr;
    QLabel *m_totalDeductions = nullptr;
    QLabel *m_net = nullptr;
    QLabel *m_irg = nullptr;
};

// Writes what the user typed into a field of the table into the element of that row.
void applyEdit(ElementSalaire &element, PayTable::Field field, const QString &text);

