#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFuture>
#include <QImage>

class QPainter;

// How a raised card looks: its face, a diagonal gradient from `from` to `to` with corners of
// `radius`, and how far it stands out of the page.
struct CardLook {
    QColor from;
    QColor to;
    qreal radius;
    int elevation;
};

// A raised card that reacts to a click, Enter or Space as a whole; its accessible name is its
// visible title. Subclasses paint the card's content over its face.
class CardButton : public QAbstractButton
{
    Q_OBJECT

public:
    CardButton(const QString &title, const QFont &font, const CardLook &look, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Draws the card: a soft shadow under it, then its face, with a white ring while it has the
    // keyboard focus. Gives the face's rectangle.
    QRectF paintRaisedCard(QPainter &painter) const;

    // The size of the whole card for a face of `face`: the face plus the room of its shadow.
    QSize sizeAroundFace(QSize face) const { return face + QSize(2 * m_look.elevation, 2 * m_look.elevation); }

private:
    CardLook m_look;
    // The shadow and face drawn at the card's size, on Qt's thread pool (see resizeEvent).
    QFuture<QImage> m_drawn;
};

// Enter and Return press a button as Space does: what keyboard users expect of cards and items.
bool clickOnEnter(QAbstractButton *button, QKeyEvent *event);

// The face of a raised card drawn in `area`: the area less the room its shadow takes.
QRectF raisedCardFace(const QRectF &area, int elevation);

// The soft shadow of a raised card under `face`: a few translucent rings that widen downwards.
// The face is to be painted over it, opaque: the shadow leaves the inside of the face unpainted.
void paintCardShadow(QPainter &painter, const QRectF &face, int elevation, qreal radius);
