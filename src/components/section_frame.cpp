#include "components/section_frame.h"

#include "components/accessibility.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QList<SideBar::Item> entriesOf(const QList<SectionFrame::Item> &items)
{
    QList<SideBar::Item> entries;
    for (const SectionFrame::Item &item : items)
        entries.append(item.entry);
    return entries;
}

} // namespace

SectionFrame::SectionFrame(const QList<Item> &items, QWidget *parent)
    : QWidget(parent), m_items(items), m_sideBar(new SideBar(entriesOf(items))), m_content(new QVBoxLayout)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sideBar);
    m_content->setContentsMargins(0, 0, 0, 0);
    row->addLayout(m_content, 1);
    showPage(m_sideBar->selectedIndex());
    // A page chosen in the side bar takes the focus on its title, which a screen reader then reads.
    connect(m_sideBar, &SideBar::selectedIndexChanged, this, [this](int index) {
        showPage(index);
        m_page->show();
        focusTitle(m_page);
    });
}

void SectionFrame::showPage(int index)
{
    if (m_page) {
        m_content->removeWidget(m_page);
        m_page->hide(); // at once: until it is deleted it would still count for the keyboard
        m_page->deleteLater();
    }
    if (index >= 0 && index < m_items.size()) {
        m_page = m_items[index].makePage();
    } else {
        auto *placeholder = new QLabel(QStringLiteral("اختر من القائمة"));
        placeholder->setAlignment(Qt::AlignCenter);
        m_page = placeholder;
    }
    m_content->addWidget(m_page);
}
