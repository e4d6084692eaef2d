#include "components/card_button.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

CardButton::CardButton(const QString &title, const QFont &font, int elevation, QWidget *parent)
    : QAbstractButton(parent), m_elevation(elevation)
{
    setText(title);
    setAccessibleName(title);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QRectF CardButton::paintRaisedCard(QPainter &painter, const QColor &from, const QColor &to, qreal radius) const
{
    // The shadow is a few translucent rings that widen downwards: a blur effect would render every
    // card off-screen once more, which costs the dashboard a good part of its first paint.
    const qreal e = m_elevation;
    const QRectF face = QRectF(rect()).adjusted(e, e / 2, -e, -1.5 * e);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int ring = m_elevation; ring >= 1; --ring) {
        painter.setBrush(QColor(0, 0, 0, 22));
        painter.drawRoundedRect(face.adjusted(-ring / 2.0, 0, ring / 2.0, ring), radius + ring / 2.0,
                                radius + ring / 2.0);
    }
    QLinearGradient gradient(face.topLeft(), face.bottomRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.setBrush(gradient);
    painter.setPen(hasFocus() ? QPen(Qt::white, 2) : Qt::NoPen);
    painter.drawRoundedRect(face, radius, radius);
    painter.restore();
    return face;
}

void CardButton::keyPressEvent(QKeyEvent *event)
{
    if (!clickOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

bool clickOnEnter(QAbstractButton *button, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    button->click();
    return true;
}
