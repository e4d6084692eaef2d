/*
 * Each entry's Qt::UserRole data holds a row id; selectedId() reads the current entry's data and
 * selectId() searches for it. Index -1 means no entry is current and the hint shows.
 * selectedIdChanged follows every index change, while chosen follows only the user's activation of
 * an entry.
 */
#include "components/row_combo_box.h"

#include <QStandardItemModel>

RowComboBox::RowComboBox(const QString &hint, const QString &nullNameText, QWidget *parent)
    : QComboBox(parent), m_nullNameText(nullNameText)
{
    setObjectName(QStringLiteral("rowComboBox"));
    setPlaceholderText(hint);
    setAccessibleName(hint);
    setCurrentIndex(-1);
    // Also fires for selectId() and reset(), with nullopt when the index goes to -1.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit selectedIdChanged(selectedId()); });
    connect(this, &QComboBox::activated, this, [this](int index) { emit chosen(itemData(index).toLongLong()); });
}

void RowComboBox::setRows(const QList<RowMap> &rows)
{
    // Recorded before the rebuild, whose signals are blocked, so a single nullopt is emitted only
    // when a choice was actually lost.
    const bool hadChoice = currentIndex() >= 0;
    {
        const QSignalBlocker blocker(this);
        clear();
        QList<QStandardItem *> entries;
        entries.reserve(rows.size());
        for (const RowMap &row : rows) {
            const QVariant name = row.value(QStringLiteral("name"));
            auto *entry = new QStandardItem(name.isNull() ? m_nullNameText : name.toString());
            // A row without an "id" gets 0, since a null value converts to 0.
            entry->setData(row.value(QStringLiteral("id")).toLongLong(), Qt::UserRole);
            entries.append(entry);
        }
        // All at once: one insertion costs the list about as much as one entry, and a list of
        // 20,000 workers added one by one holds up the interface for tens of milliseconds.
        static_cast<QStandardItemModel *>(model())->invisibleRootItem()->insertRows(0, entries);
        // No entry is current after the rebuild, whatever the insertion left current.
        setCurrentIndex(-1);
    }
    if (hadChoice)
        emit selectedIdChanged(std::nullopt);
}

std::optional<qint64> RowComboBox::selectedId() const
{
    if (currentIndex() < 0)
        return std::nullopt;
    return currentData().toLongLong();
}

void RowComboBox::selectId(std::optional<qint64> id)
{
    // findData() gives -1 for an unknown id, which shows the hint; with duplicate ids the first
    // entry matches.
    setCurrentIndex(id ? findData(*id) : -1);
}

void RowComboBox::reset()
{
    setCurrentIndex(-1);
}
