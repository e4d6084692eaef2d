#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QStyledItemDelegate>

#include <optional>
#include <utility>

class QLabel;
class QListView;
class QPushButton;
class RowComboBox;

// What the card of one archive row shows: the worker, the company and five lines of a label and
// its value.
struct ArchiveCard {
    QString name;
    QString company;
    QList<std::pair<QString, QString>> details;

    // The whole card in one text, for assistive technology.
    QString spokenText() const;
};

Q_DECLARE_METATYPE(ArchiveCard)

ArchiveCard archiveCardOf(const RowMap &row);

// The archive rows as a list: one item per row. An item's texts are made when they are asked for
// (to paint the card, or by assistive technology), so a long list costs nothing per row up front.
class ArchiveModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int CardRole = Qt::UserRole + 1; // the ArchiveCard

    explicit ArchiveModel(QObject *parent = nullptr);
    ~ArchiveModel() override;

    const QList<RowMap> &rows() const { return m_rows; }
    void setRows(const QList<RowMap> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<RowMap> m_rows;
};

// Paints an archive item as a white card with rounded corners and a slight shadow.
class ArchiveCardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The issued payslips, newest first, narrowed by worker, month and year of issue.
class ArchivePage : public TitledPage {
    Q_OBJECT

public:
    explicit ArchivePage(QWidget *parent = nullptr);

    RowComboBox *workerChoice() const { return m_workers; }
    RowComboBox *monthChoice() const { return m_months; }
    RowComboBox *yearChoice() const { return m_years; }
    QPushButton *clearFiltersButton() const { return m_clearFilters; }
    QListView *archiveList() const { return m_list; }
    ArchiveModel *archiveModel() const { return m_model; }
    QLabel *emptyText() const { return m_empty; }

private:
    void _loadEmployees();
    void _loadArchives();

    void chooseFilters();
    void clearFilters();
    void showArchives(const QList<RowMap> &rows);

    QList<RowMap> m_employees;
    std::optional<qint64> m_employeeId;
    std::optional<int> m_month;
    std::optional<int> m_year;
    RowComboBox *m_workers;
    RowComboBox *m_months;
    RowComboBox *m_years;
    QPushButton *m_clearFilters;
    QLabel *m_empty;
    QListView *m_list;
    ArchiveModel *m_model;
};
