/*
 * SideBar builds one SideBarItem per item in a fixed-width column and keeps the selected index; a
 * click on an item calls setSelectedIndex(), which marks only that item as selected and emits
 * selectedIndexChanged. Each item paints itself: a rounded highlight when selected or focused, the
 * icon glyph at the start edge, and the label beside it, faded out at the far edge when it is too
 * long. Index 0 starts selected, without a signal.
 */
#include "components/side_bar.h"

#include "components/card_button.h"
#include "components/theme.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const QColor greyIconColor{0x9E, 0x9E, 0x9E};
const QColor selectedBackground{255, 255, 255, 40};
constexpr int glyphSize = 24;
constexpr int padding = 16;
constexpr int fadeWidth = 24;
} // namespace

SideBarItem::SideBarItem(const QString &label, char16_t icon, bool greyIcon, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_greyIcon(greyIcon)
{
    setText(label);
    setAccessibleName(label);
    // The selection lives in SideBar and reaches the item through setSelected(), not through the
    // button's checked state.
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(theme::cairo(14));
    setAttribute(Qt::WA_Hover);
}

void SideBarItem::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QSize SideBarItem::sizeHint() const
{
    return {SideBar::barWidth, 48};
}

void SideBarItem::keyPressEvent(QKeyEvent *event)
{
    // Keys that clickOnEnter() does not take get the button's usual handling.
    if (!clickOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

void SideBarItem::enterEvent(QEnterEvent *event)
{
    // Hover only changes the label colour, hence the repaint on entering and leaving.
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SideBarItem::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SideBarItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Focus shows the same highlight as selection, so keyboard users see which entry they are on.
    if (m_selected || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(selectedBackground);
        painter.drawRoundedRect(rect().adjusted(6, 2, -6, -2), 8, 8);
    }

    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    QRect iconRect(0, (height() - glyphSize) / 2, glyphSize, glyphSize);
    // The icon sits at the start edge: at width 180 it starts at x 16 left to right, and at 180 -
    // 16 - 24 = 140 right to left.
    iconRect.moveLeft(rightToLeft ? width() - padding - glyphSize : padding);
    // A grey icon stays grey in every state; otherwise it is amber when selected and white when
    // not.
    const QColor iconColor = m_greyIcon ? greyIconColor : m_selected ? theme::amber : QColor(Qt::white);
    painter.setFont(theme::iconFont(glyphSize));
    painter.setPen(iconColor);
    painter.drawText(iconRect, Qt::AlignCenter, QString(QChar(m_icon)));

    // The label runs from the icon to the far edge; a label too long for the bar fades out.
    QRect labelRect = rect().adjusted(padding + glyphSize + 12, 0, -padding, 0);
    if (rightToLeft)
        labelRect = rect().adjusted(padding, 0, -(padding + glyphSize + 12), 0);
    const QColor labelColor = (m_selected || m_hovered) ? QColor(Qt::white) : theme::textColor;
    painter.setFont(font());
    const int textWidth = painter.fontMetrics().horizontalAdvance(text());
    if (textWidth <= labelRect.width()) {
        painter.setPen(labelColor);
    } else {
        // The gradient covers the last 24 px before the far edge, opaque at its start and fully
        // transparent at the edge; the text itself is clipped there.
        const QPointF fadeEnd = rightToLeft ? labelRect.topLeft() : labelRect.topRight();
        const QPointF fadeStart = fadeEnd + QPointF(rightToLeft ? fadeWidth : -fadeWidth, 0);
        QLinearGradient fade(fadeStart, fadeEnd);
        fade.setColorAt(0, labelColor);
        QColor transparent = labelColor;
        transparent.setAlpha(0);
        fade.setColorAt(1, transparent);
        painter.setPen(QPen(QBrush(fade), 1));
    }
    // The clip keeps an overflowing label out of the icon and the padding.
    painter.setClipRect(labelRect);
    painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, text());
}

SideBar::SideBar(const QList<Item> &items, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sideBar"));
    setFixedWidth(barWidth);
    theme::fillBackground(this, theme::blueGrey);
    setAccessibleName(QStringLiteral("القائمة"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(8);
    for (int i = 0; i < items.size(); ++i) {
        auto *entry = new SideBarItem(items[i].label, items[i].icon, items[i].greyIcon);
        entry->setObjectName(QStringLiteral("sideBarItem%1").arg(i));
        // m_selected is 0 here, so the first item starts selected.
        entry->setSelected(i == m_selected);
        // `i` is captured by value, so each item selects its own index.
        connect(entry, &QAbstractButton::clicked, this, [this, i] { setSelectedIndex(i); });
        layout->addWidget(entry);
        m_items.append(entry);
    }
    layout->addStretch(1);
}

void SideBar::setSelectedIndex(int index)
{
    // Choosing the selected item again emits nothing; an out-of-range index is stored and emitted,
    // and it leaves no item marked.
    if (index == m_selected)
        return;
    m_selected = index;
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setSelected(i == index);
    emit selectedIndexChanged(index);
}
