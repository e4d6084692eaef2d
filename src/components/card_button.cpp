#include "components/card_button.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>

CardButton::CardButton(const QString &title, const QFont &font, int elevation, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(title);
    setAccessibleName(title);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(4.0 * elevation);
    shadow->setOffset(0, elevation);
    shadow->setColor(QColor(0, 0, 0, 64));
    setGraphicsEffect(shadow);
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
