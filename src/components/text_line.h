#pragma once

#include <Qt>

class QPainter;
class QRect;
class QString;

// Draws one line of text in `area`, vertically centred, at the start (Qt::AlignLeading) or the end
// (Qt::AlignTrailing) of the area as the layout runs. The text keeps its own direction, so a French
// address or an amount followed by " DA" reads left to right inside an Arabic page.
void drawTextLine(QPainter &painter, const QRect &area, const QString &text, Qt::LayoutDirection layout,
                  Qt::AlignmentFlag side = Qt::AlignLeading);
