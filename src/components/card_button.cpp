#include "components/card_button.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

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
    const QRectF face = raisedCardFace(rect(), m_elevation);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardShadow(painter, face, m_elevation, radius);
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

QRectF raisedCardFace(const QRectF &area, int elevation)
{
    const qreal e = elevation;
    return area.adjusted(e, e / 2, -e, -1.5 * e);
}

void paintCardShadow(QPainter &painter, const QRectF &face, int elevation, qreal radius)
{
    // Rings rather than a blur effect: a blur renders every card off-screen once more, which costs
    // the dashboard a good part of its first paint. Each ring leaves out the face less its edge
    // pixels, which the opaque face covers whole: only the pixels that show are blended.
    QPainterPath underFace;
    const qreal faceRadius = qMax(0.0, radius - 2);
    underFace.addRoundedRect(face.adjusted(2, 2, -2, -2), faceRadius, faceRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 22));
    for (int ring = elevation; ring >= 1; --ring) {
        QPainterPath shadow;
        shadow.addRoundedRect(face.adjusted(-ring / 2.0, 0, ring / 2.0, ring), radius + ring / 2.0,
                              radius + ring / 2.0);
        shadow.addPath(underFace); // a hole, under the odd-even rule
        painter.drawPath(shadow);
    }
    painter.restore();
}
