#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

// One entry of a side bar: an icon and a one-line label, the whole entry clickable.
class SideBarItem : public QAbstractButton
{
    Q_OBJECT

public:
    SideBarItem(const QString &label, char16_t icon, bool greyIcon, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    char16_t m_icon;
    bool m_greyIcon;
    bool m_selected = false;
    bool m_hovered = false;
};

// The navigation bar of a section: a fixed-width blue-grey column of items, one of them selected.
class SideBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barWidth = 180;

    struct Item
    {
        QString label;
        char16_t icon;
        bool greyIcon = false; // drawn grey in every state instead of white/amber
    };

    explicit SideBar(const QList<Item> &items, QWidget *parent = nullptr);

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    SideBarItem *item(int index) const { return m_items.value(index); }

signals:
    void selectedIndexChanged(int index);

private:
    QList<SideBarItem *> m_items;
    int m_selected = 0;
};
