#pragma once

#include <QAbstractButton>

// A raised card that reacts to a click, Enter or Space as a whole; its accessible name is its
// visible title. Subclasses paint the card.
class CardButton : public QAbstractButton
{
    Q_OBJECT

public:
    CardButton(const QString &title, const QFont &font, int elevation, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Enter and Return press a button as Space does: what keyboard users expect of cards and items.
bool clickOnEnter(QAbstractButton *button, QKeyEvent *event);
