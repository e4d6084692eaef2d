#pragma once

#include "data/row_map.h"

#include <QList>
#include <QWidget>

class OutlinedField;
class QPushButton;
class RowComboBox;

// Attaches a new branch to a company chosen from the drop-down list.
class AddBranchPage : public QWidget {
    Q_OBJECT

public:
    explicit AddBranchPage(QWidget *parent = nullptr);

    RowComboBox *companyChoice() const { return m_companies; }
    OutlinedField *nameField() const { return m_name; }

    void _loadEntreprises();
    void _addBranch();

private:
    QList<RowMap> m_entreprises;
    RowComboBox *m_companies;
    OutlinedField *m_name;
    QPushButton *m_add;
};
