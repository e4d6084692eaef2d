#include "components/card_button.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QCache>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace {

// The shadows kept, in bytes: a few dozen card sizes.
constexpr qsizetype shadowCacheBytes = 8 * 1024 * 1024;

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

// A card's shadow, then its face in `face`.
void paintCard(QPainter &painter, const QRectF &face, const CardLook &look)
{
    paintShadowRings(painter, face, look.elevation, look.radius);
    QLinearGradient gradient(face.topLeft(), face.bottomRight());
    gradient.setColorAt(0, look.from);
    gradient.setColorAt(1, look.to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(face, look.radius, look.radius);
}

} // namespace

CardButton::CardButton(const QString &title, const QFont &font, const CardLook &look, QWidget *parent)
    : QAbstractButton(parent), m_look(look)
{
    setText(title);
    setAccessibleName(title);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void CardButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // Qt's raster engine hands a fill as large as a card's face or shadow to its global thread pool
    // in parts and waits for them, and starts the pool's threads when first asked: on the
    // dashboard's first paint its seven tiles spent more on that than on the fills. Drawn on a
    // thread of that pool, the fills are made whole there, while the window is being shown; the
    // paint copies the image. A paint that comes before it is ready draws the card itself.
    const QSize size = this->size();
    const qreal ratio = devicePixelRatioF();
    const QRectF face = raisedCardFace(rect(), m_look.elevation);
    m_drawn = QtConcurrent::run(QThreadPool::globalInstance(), [size, ratio, face, look = m_look] {
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintCard(painter, face, look);
        return image;
    });
}

QRectF CardButton::paintRaisedCard(QPainter &painter) const
{
    const QRectF face = raisedCardFace(rect(), m_look.elevation);
    const qreal ratio = devicePixelRatioF();
    const QImage drawn = m_drawn.isResultReadyAt(0) ? m_drawn.result() : QImage();
    painter.save();
    if (drawn.size() == (QSizeF(size()) * ratio).toSize() && drawn.devicePixelRatio() == ratio)
        painter.drawImage(0, 0, drawn);
    else
        paintCard(painter, face, m_look);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face, m_look.radius, m_look.radius);
    }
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
    // Rings rather than a blur effect, which would render every card off-screen once more. They
    // are drawn once for each size into a cached image, then copied: they are the largest fills
    // of a card, which Qt's raster engine hands to its global thread pool in parts and waits for,
    // and a list of cards paints every card again as it scrolls.
    const QPointF origin(std::floor(face.left() - elevation / 2.0), std::floor(face.top()));
    const QRectF local = face.translated(-origin);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                            .arg(local.x())
                            .arg(local.y())
                            .arg(local.width())
                            .arg(local.height())
                            .arg(elevation)
                            .arg(radius)
                            .arg(ratio);
    static QCache<QString, QImage> drawn(shadowCacheBytes); // used on the user-interface thread only
    if (const QImage *shadow = drawn.object(key)) {
        painter.drawImage(origin, *shadow);
        return;
    }
    const QSizeF size(std::ceil(local.right() + elevation / 2.0), std::ceil(local.bottom() + elevation));
    QImage shadow((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(ratio);
    shadow.fill(Qt::transparent);
    QPainter shadowPainter(&shadow);
    paintShadowRings(shadowPainter, local, elevation, radius);
    shadowPainter.end();
    painter.drawImage(origin, shadow);
    const qsizetype cost = qMax<qsizetype>(1, shadow.sizeInBytes());
    drawn.insert(key, new QImage(std::move(shadow)), cost); // one larger than the whole cache is dropped
}
