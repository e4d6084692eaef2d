#pragma once

#include <QString>

class QPushButton;

// The program's action button: 44 high, the text with room around it, an optional icon of the icon
// font before it, the pointing-hand cursor, and the text as its accessible name.
QPushButton *actionButton(const QString &text, char16_t icon = 0);
