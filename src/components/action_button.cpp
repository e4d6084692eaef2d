/*
 * Makes the program's standard push button, sized and named from its text.
 */
#include "components/action_button.h"

#include "components/theme.h"

#include <QPushButton>

QPushButton *actionButton(const QString &text, char16_t icon)
{
    auto *button = new QPushButton(text);
    if (icon) {
        button->setIcon(theme::makeIcon(icon, theme::textColor));
        button->setIconSize(QSize(20, 20));
    }
    button->setMinimumHeight(44);
    // The minimum width is the natural width plus 32: a hint of 80 gives 112, leaving about 16 on
    // each side.
    button->setMinimumWidth(button->sizeHint().width() + 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(text);
    return button;
}
