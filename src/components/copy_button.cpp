/*
 * Makes a flat tool button with a grey copy icon; it has no parent and no click connection, which
 * the caller adds.
 */
#include "components/copy_button.h"

#include "components/theme.h"

#include <QToolButton>

QToolButton *copyButton(const QString &name)
{
    auto *button = new QToolButton;
    button->setIcon(theme::makeIcon(theme::icon::contentCopy, theme::grey));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
