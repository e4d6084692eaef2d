#include "components/card_button.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <cmath>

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

namespace {

// The rings of a card's shadow: each a whole rounded rectangle widening downwards, less the face
// but its 2-pixel edge, which the opaque face covers whole.
void paintShadowRings(QPainter &painter, const QRectF &face, int elevation, qreal radius)
{
    QPainterPath underFace;
    const qreal faceRadius = qMax(0.0, radius - 2);
    underFace.addRoundedRect(face.adjusted(2, 2, -2, -2), faceRadius, faceRadius);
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
}

} // namespace

void paintCardShadow(QPainter &painter, const QRectF &face, int elevation, qreal radius)
{
    // Rings rather than a blur effect, which would render every card off-screen once more. They
    // are drawn once for each size into a cached image, then copied: they are the largest fills
    // of a card, and Qt's raster engine splits a fill of that size across the global thread pool
    // and waits for it, which on the dashboard's first paint starts the pool's threads and costs
    // far more than the copy.
    const QPointF origin(std::floor(face.left() - elevation / 2.0), std::floor(face.top()));
    const QRectF local = face.translated(-origin);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("cardShadow %1 %2 %3 %4 %5 %6 %7")
                            .arg(local.x())
                            .arg(local.y())
                            .arg(local.width())
                            .arg(local.height())
                            .arg(elevation)
                            .arg(radius)
                            .arg(ratio);
    QPixmap shadow;
    if (!QPixmapCache::find(key, &shadow)) {
        const QSizeF size(std::ceil(local.right() + elevation / 2.0), std::ceil(local.bottom() + elevation));
        QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter imagePainter(&image);
        paintShadowRings(imagePainter, local, elevation, radius);
        imagePainter.end();
        shadow = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, shadow);
    }
    painter.drawPixmap(origin, shadow);
}
