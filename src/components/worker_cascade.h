#pragma once

#include "data/row_map.h"

#include <QList>
#include <QWidget>

#include <optional>

class RowComboBox;

// The choice of a worker in three drop-down lists, one above the other: company, then branch, then
// worker. Choosing a company (even the one already chosen) loads its branches; once they arrive the
// branch and worker choices are cleared and the branch list shows only if there are branches. A
// company without branches offers its current workers at once; a branch offers all its workers,
// archived included. Until an answer arrives the lists keep what they show. The worker list shows
// only while there are workers to offer.
class WorkerCascade : public QWidget {
    Q_OBJECT

public:
    struct Hints {
        QString entreprise;
        QString branch;
        QString worker;
    };

    // Loads the companies at once.
    explicit WorkerCascade(const Hints &hints, QWidget *parent = nullptr);

    RowComboBox *entrepriseChoice() const { return m_entrepriseChoice; }
    RowComboBox *branchChoice() const { return m_branchChoice; }
    RowComboBox *workerChoice() const { return m_workerChoice; }

    const QList<RowMap> &entrepriseRows() const { return m_entreprises; }
    const QList<RowMap> &branchRows() const { return m_branches; }
    const QList<RowMap> &workerRows() const { return m_workers; }

    std::optional<qint64> selectedEntrepriseId() const { return m_entrepriseId; }
    std::optional<qint64> selectedBranchId() const { return m_branchId; }
    std::optional<qint64> selectedWorkerId() const { return m_workerId; }

    // The first loaded row whose "id" is the selected one; nullopt when none is selected or none matches.
    std::optional<RowMap> selectedEntreprise() const;
    std::optional<RowMap> selectedBranch() const;
    std::optional<RowMap> selectedWorker() const;

signals:
    // A choice or a list changed: what the screen shows about the selection may have to follow.
    void selectionChanged();

private:
    void _loadEntreprises();
    void _loadBranches(qint64 entrepriseId);
    void _loadWorkersByEntreprise(qint64 entrepriseId);
    void _loadWorkersByBranch(qint64 branchId);
    void setWorkers(const QList<RowMap> &rows);
    void refresh();

    QList<RowMap> m_entreprises;
    QList<RowMap> m_branches;
    QList<RowMap> m_workers;
    std::optional<qint64> m_entrepriseId;
    std::optional<qint64> m_branchId;
    std::optional<qint64> m_workerId;
    RowComboBox *m_entrepriseChoice;
    RowComboBox *m_branchChoice;
    RowComboBox *m_workerChoice;
};
