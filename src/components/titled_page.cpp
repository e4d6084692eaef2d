/*
 * Stacks a title bar over a body layout that takes all the height the bar leaves, with no gap
 * between them.
 */
#include "components/titled_page.h"

#include "components/page_scroll_area.h"
#include "components/title_bar.h"

#include <QVBoxLayout>

TitledPage::TitledPage(const QString &title, QWidget *parent) : TitledPage(title, TitlePlacement::Start, parent)
{
}

TitledPage::TitledPage(const QString &title, TitlePlacement placement, QWidget *parent)
    : QWidget(parent), m_titleBar(new TitleBar(title, placement)), m_body(new QVBoxLayout)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    m_body->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(m_body, 1);
}

QScrollArea *TitledPage::setScrollingBody(QWidget *content)
{
    auto *scroll = new PageScrollArea(content);
    // Drops the body's 16-pixel margins so the scroll area runs edge to edge.
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->addWidget(scroll);
    return scroll;
}
