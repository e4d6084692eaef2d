/*
 * Builds a centred label, 50 high, in demi-bold Cairo 16 with teal text on light teal, with no
 * parent; the caller places it.
 */
#include "components/coming_soon_strip.h"

#include "components/theme.h"

#include <QLabel>

QLabel *comingSoonStrip(const QString &text)
{
    auto *strip = new QLabel(text);
    strip->setAlignment(Qt::AlignCenter);
    strip->setFixedHeight(50);
    QFont font = theme::cairo(16);
    font.setWeight(QFont::DemiBold);
    strip->setFont(font);
    theme::fillBackground(strip, theme::lightTeal);
    QPalette colours = strip->palette();
    colours.setColor(QPalette::WindowText, theme::teal);
    strip->setPalette(colours);
    return strip;
}
