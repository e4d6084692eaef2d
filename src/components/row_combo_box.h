#pragma once

#include "data/row_map.h"

#include <QComboBox>
#include <QList>

#include <optional>

// A drop-down list of database rows: each entry's value is the row's "id" and its text the row's
// "name" (a null name shows the null-name text, an empty name an empty entry). While nothing is
// chosen it shows its hint. Its accessible name is the hint until a label names it.
class RowComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit RowComboBox(const QString &hint, const QString &nullNameText = {}, QWidget *parent = nullptr);

    // Replaces the entries; nothing is chosen afterwards.
    void setRows(const QList<RowMap> &rows);

    // The "id" of the chosen entry, or nullopt while the hint shows.
    std::optional<qint64> selectedId() const;
    // Chooses the entry whose value is `id`; an unknown id shows the hint.
    void selectId(std::optional<qint64> id);
    // Back to the hint; the entries stay.
    void reset();

signals:
    // A choice made by the user or by selectId(); nullopt when the hint shows again.
    void selectedIdChanged(std::optional<qint64> id);
    // The user chose an entry, with the mouse or the keyboard, even the one already chosen.
    void chosen(qint64 id);

private:
    QString m_nullNameText;
};
