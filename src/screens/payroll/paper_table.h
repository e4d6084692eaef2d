#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>

// The lines of a paper as a table: one row per line, then the totals line in bold. A line can be
// flagged: the text of its flagged column is then red.
class PaperTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Content {
        QStringList columnTitles;
        QList<QStringList> lines;
        QList<bool> flagged; // per line; empty: none
        int flaggedColumn = 0;
        QStringList totals;
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setContent(Content content);
    // Keeps the column titles, drops the lines and the totals.
    void clear();
    const Content &content() const { return m_content; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Content m_content;
};

// A read-only view of a paper's table: rows of one height, columns sized to their titles and texts,
// Tab leaving the table instead of walking its cells.
class PaperTableView : public QTableView {
    Q_OBJECT

public:
    explicit PaperTableView(PaperTableModel *model, QWidget *parent = nullptr);

private:
    // Sizes each column to its title or to the longest text (in characters) of its first lines and
    // of the totals line, whichever is wider. Only that one text is laid out per column: measuring
    // every cell of a year's lines held the interface up for a third of a second.
    void fitColumns();
};
