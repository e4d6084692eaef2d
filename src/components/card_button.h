#pragma once

#include <QAbstractButton>

class QPainter;

// A raised card that reacts to a click, Enter or Space as a whole; its accessible name is its
// visible title. Subclasses paint the card.
class CardButton : public QAbstractButton
{
    Q_OBJECT

public:
    CardButton(const QString &title, const QFont &font, int elevation, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

    // Draws the card: a soft shadow under it, then its face, a diagonal gradient from `from` to
    // `to`, with a white ring while it has the keyboard focus. Gives the face's rectangle.
    QRectF paintRaisedCard(QPainter &painter, const QColor &from, const QColor &to, qreal radius) const;

    // The size of the whole card for a face of `face`: the face plus the room of its shadow.
    QSize sizeAroundFace(QSize face) const { return face + QSize(2 * m_elevation, 2 * m_elevation); }

private:
    int m_elevation;
};

// Enter and Return press a button as Space does: what keyboard users expect of cards and items.
bool clickOnEnter(QAbstractButton *button, QKeyEvent *event);

// The face of a raised card drawn in `area`: the area less the room its shadow takes.
QRectF raisedCardFace(const QRectF &area, int elevation);

// The soft shadow of a raised card under `face`: a few translucent rings that widen downwards.
// The face is to be painted over it, opaque: the shadow leaves the inside of the face unpainted.
void paintCardShadow(QPainter &painter, const QRectF &face, int elevation, qreal radius);
