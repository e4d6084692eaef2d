#include "components/title_bar.h"

#include "components/accessibility.h"
#include "components/navigation_stack.h"
#include "components/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TitleBar::TitleBar(const QString &title, QWidget *parent) : TitleBar(title, TitlePlacement::Start, parent)
{
}

TitleBar::TitleBar(const QString &title, TitlePlacement placement, QWidget *parent) : QWidget(parent)
{
    m_title = new QLabel(title);
    m_title->setObjectName(QStringLiteral("titleBarTitle"));
    m_title->setFont(theme::cairo(20, false));
    markAsPageTitle(m_title);
    build(m_title, placement == TitlePlacement::Centre);
}

TitleBar::TitleBar(QWidget *content, bool centred, QWidget *parent) : QWidget(parent)
{
    build(content, centred);
}

void TitleBar::build(QWidget *content, bool centred)
{
    setObjectName(QStringLiteral("titleBar"));
    setMinimumHeight(56);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 16, 4);
    m_layout->setSpacing(8);

    m_back = new QToolButton;
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setAccessibleName(QStringLiteral("رجوع"));
    m_back->setToolTip(QStringLiteral("رجوع"));
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(24, 24));
    m_back->setFixedSize(48, 48);
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (NavigationStack *stack = NavigationStack::of(this))
            stack->pop();
    });
    m_layout->addWidget(m_back);
    if (centred) {
        m_layout->addStretch(1);
        m_layout->addWidget(content);
        m_layout->addStretch(1);
        m_layout->addSpacing(48); // balances the back control so the content stays centred
    } else {
        m_layout->addWidget(content, 1);
    }
    // Reading order: the back control at the start of the bar, then the title, then the page; Tab
    // from a title that took the focus goes on into the page.
    setTabOrder(m_back, content);
    setBackground(Qt::white);
    setForeground(theme::textColor);
    refreshBack();
}

void TitleBar::setBackground(const QColor &color)
{
    theme::fillBackground(this, color);
}

void TitleBar::setForeground(const QColor &color)
{
    m_foreground = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    setPalette(p);
    // The arrow points towards the start of the line, which is on the right in Arabic.
    m_back->setIcon(theme::makeIcon(layoutDirection() == Qt::RightToLeft ? theme::icon::arrowForward
                                                                         : theme::icon::arrowBack,
                                    color));
}

void TitleBar::setShowsBack(bool shows)
{
    m_showsBack = shows ? 1 : 0;
    refreshBack();
}

void TitleBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setForeground(m_foreground);
    refreshBack();
}

void TitleBar::refreshBack()
{
    bool shows = m_showsBack == 1;
    if (m_showsBack < 0) {
        // Back is offered on every page but the first one of the stack.
        const NavigationStack *stack = NavigationStack::of(this);
        const QWidget *page = this;
        while (stack && page && page->parentWidget() != stack)
            page = page->parentWidget();
        shows = stack && page && stack->indexOf(const_cast<QWidget *>(page)) > 0;
    }
    m_back->setVisible(shows);
}
