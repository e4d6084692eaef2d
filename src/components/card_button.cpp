#include "components/card_button.h"

#include <QGraphicsDropShadowEffect>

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
