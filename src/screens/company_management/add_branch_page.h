#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"

#include <QList>
#include <QWidget>

class OutlinedField;
class QPushButton;
class RowComboBox;

// Attaches a new branch to a company chosen from the drop-down list.
class AddBranchPage : public TitledPage {
    Q_OBJECT

public:
    explicit AddBranchPage(QWidget *parent = nullptr);

    RowComboBox *companyChoice() const { return m_companies; }
    OutlinedField *nameField() const { return m_name; }

private:
    void _loadEntreprises();
    void _addBranch();

    QList<RowMap> m_entreprises;
    RowComboBox *m_companies;
    OutlinedField *m_name;
    QPushButton *m_add;
};
