/*
 * Chains three choice lists so that each answer loads the next list asynchronously through
 * whenReady, each load with its own failure text. The chosen ids are kept in three optional fields
 * apart from the lists, and the selected rows are looked up by id in the loaded rows. refresh is
 * the one place that shows or hides the lower lists and emits selectionChanged, so every change of
 * a choice or list passes through it.
 */
#include "components/worker_cascade.h"

#include "components/row_combo_box.h"
#include "components/when_ready.h"
#include "data/db_helper.h"

#include <QVBoxLayout>

namespace {

const QString noName = QStringLiteral("بدون اسم");

// The first match wins, so a duplicated id resolves to the earlier row.
std::optional<RowMap> rowWithId(const QList<RowMap> &rows, std::optional<qint64> id)
{
    if (!id)
        return std::nullopt;
    for (const RowMap &row : rows) {
        if (row.value(QStringLiteral("id")).toLongLong() == *id)
            return row;
    }
    return std::nullopt;
}

} // namespace

WorkerCascade::WorkerCascade(const Hints &hints, QWidget *parent)
    : QWidget(parent), m_entrepriseChoice(new RowComboBox(hints.entreprise, noName)),
      m_branchChoice(new RowComboBox(hints.branch, noName)), m_workerChoice(new RowComboBox(hints.worker, noName))
{
    m_entrepriseChoice->setObjectName(QStringLiteral("entrepriseChoice"));
    m_branchChoice->setObjectName(QStringLiteral("branchChoice"));
    m_workerChoice->setObjectName(QStringLiteral("workerChoice"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (RowComboBox *choice : {m_entrepriseChoice, m_branchChoice, m_workerChoice}) {
        choice->setMinimumHeight(44);
        layout->addWidget(choice);
    }

    // The id is stored and refresh runs before the branch load starts, so the old branch and
    // worker lists stay shown until the answer arrives.
    connect(m_entrepriseChoice, &RowComboBox::chosen, this, [this](qint64 id) {
        m_entrepriseId = id;
        refresh();
        _loadBranches(id);
    });
    connect(m_branchChoice, &RowComboBox::chosen, this, [this](qint64 id) {
        m_branchId = id;
        refresh();
        _loadWorkersByBranch(id);
    });
    connect(m_workerChoice, &RowComboBox::chosen, this, [this](qint64 id) {
        m_workerId = id;
        refresh();
    });

    refresh();
    _loadEntreprises();
}

std::optional<RowMap> WorkerCascade::selectedEntreprise() const
{
    return rowWithId(m_entreprises, m_entrepriseId);
}

std::optional<RowMap> WorkerCascade::selectedBranch() const
{
    return rowWithId(m_branches, m_branchId);
}

std::optional<RowMap> WorkerCascade::selectedWorker() const
{
    return rowWithId(m_workers, m_workerId);
}

void WorkerCascade::_loadEntreprises()
{
    whenReady(this, DBHelper().getEntreprises(), QStringLiteral("تعذّر تحميل الشركات"),
              [this](const QList<RowMap> &rows) {
                  m_entreprises = rows;
                  m_entrepriseChoice->setRows(rows);
                  // Reapplies the remembered company id to the new rows; the stored id itself is
                  // not changed here.
                  m_entrepriseChoice->selectId(m_entrepriseId);
                  refresh();
              });
}

void WorkerCascade::_loadBranches(qint64 entrepriseId)
{
    whenReady(this, DBHelper().getBranches(entrepriseId), QStringLiteral("تعذّر تحميل الفروع"),
              [this, entrepriseId](const QList<RowMap> &rows) {
                  m_branches = rows;
                  m_branchChoice->setRows(rows);
                  // The branch choice is cleared only once the answer arrives, and setWorkers
                  // clears the worker list and choice with it.
                  m_branchId.reset();
                  setWorkers({});
                  // With no branches, the workers are loaded for the whole company instead; the
                  // branch list stays hidden because refresh, called from setWorkers, sees it
                  // empty.
                  if (rows.isEmpty())
                      _loadWorkersByEntreprise(entrepriseId);
              });
}

void WorkerCascade::_loadWorkersByEntreprise(qint64 entrepriseId)
{
    whenReady(this, DBHelper().getEmployeesByEntreprise(entrepriseId), QStringLiteral("تعذّر تحميل موظفي الشركة"),
              [this](const QList<RowMap> &rows) { setWorkers(rows); });
}

void WorkerCascade::_loadWorkersByBranch(qint64 branchId)
{
    whenReady(this, DBHelper().getEmployeesByBranch(branchId), QStringLiteral("تعذّر تحميل موظفي الفرع"),
              [this](const QList<RowMap> &rows) { setWorkers(rows); });
}

void WorkerCascade::setWorkers(const QList<RowMap> &rows)
{
    m_workers = rows;
    m_workerChoice->setRows(rows);
    m_workerId.reset();
    refresh();
}

void WorkerCascade::refresh()
{
    m_branchChoice->setVisible(!m_branches.isEmpty());
    m_workerChoice->setVisible(!m_workers.isEmpty());
    emit selectionChanged();
}
