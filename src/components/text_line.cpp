/*
 * Draws one unwrapped, vertically centred line whose side follows the layout while the text keeps
 * its own direction.
 */
#include "components/text_line.h"

#include <QPainter>
#include <QTextOption>

void drawTextLine(QPainter &painter, const QRect &area, const QString &text, Qt::LayoutDirection layout,
                  Qt::AlignmentFlag side)
{
    // Leading in a right-to-left layout, or trailing in a left-to-right one, means the right side;
    // AlignAbsolute keeps Qt from mirroring it again.
    const bool right = (layout == Qt::RightToLeft) != (side == Qt::AlignTrailing);
    QTextOption option(Qt::AlignAbsolute | Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(area, text, option);
}
