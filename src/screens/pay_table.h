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
class PayTable : public QWidget {
    Q_OBJECT

public:
    explicit PayTable(QWidget *parent = nullptr);

    // Makes one row per element (after an element was added or removed).
    void setElements(const QList<ElementSalaire> &elements);
    // Writes every row's gain and deduction, the totals, the net before IRG and the IRG amount.
    void showAmounts(const QList<ElementSalaire> &elements, const PayTotals &totals, double irgAmount);
    // Shows a base text set by the program (the CNAS base).
    void showBase(int row, const QString &text);

    // The editors of the element rows, in reading order, for the screen's tab order.
    QList<QWidget *> focusChain() const;

signals:
    void nameEdited(int row, const QString &text);
    void baseEdited(int row, const QString &text);
    void tauxEdited(int row, const QString &text);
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

    ElementRow makeRow(int index, const ElementSalaire &element);
    void nameRow(ElementRow &row, int index, const QString &name);
    void placeRows();

    QGridLayout *m_grid = nullptr;
    QList<QWidget *> m_header;
    QList<ElementRow> m_rows;
    QList<QList<QWidget *>> m_summary; // Total, Salaire, IRG
    QLabel *m_totalGains;
    QLabel *m_totalDeductions;
    QLabel *m_net;
    QLabel *m_irg;
};
