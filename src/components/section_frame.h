#pragma once

#include "components/side_bar.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

// A section of the program: the side bar along the start edge and, beside it, the page of the
// selected item. Choosing another item discards the shown page (with its unsaved input) and builds
// the new one afresh; choosing the selected item again changes nothing.
class SectionFrame : public QWidget
{
    Q_OBJECT

public:
    struct Item
    {
        SideBar::Item entry;
        std::function<QWidget *()> makePage;
    };

    explicit SectionFrame(const QList<Item> &items, QWidget *parent = nullptr);

    int selectedIndex() const { return m_sideBar->selectedIndex(); }
    void select(int index) { m_sideBar->setSelectedIndex(index); }
    SideBar *sideBar() const { return m_sideBar; }
    QWidget *contentPage() const { return m_page; }

private:
    void showPage(int index);

    QList<Item> m_items;
    SideBar *m_sideBar;
    QVBoxLayout *m_content;
    QWidget *m_page = nullptr;
};
