#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"

#include <QList>

#include <optional>

class QLabel;
class QToolButton;
class RowComboBox;

// The CNAS total of a company: the sum of the CNAS bases of all its archived payslips, with a
// button that copies it.
class Dac : public TitledPage {
    Q_OBJECT

public:
    explicit Dac(QWidget *parent = nullptr);

    RowComboBox *companyChoice() const { return m_companies; }
    QLabel *totalLabel() const { return m_totalLabel; }
    QToolButton *copyButton() const { return m_copy; }
    double total() const { return m_total; }

private:
    void _loadEntreprises();
    void _calculateTotalCnas();

    void showTotal(double total);
    void copyTotal();

    QList<RowMap> m_entreprises;
    std::optional<qint64> m_entrepriseId;
    double m_total = 0;
    RowComboBox *m_companies;
    QLabel *m_totalLabel;
    QToolButton *m_copy;
};
