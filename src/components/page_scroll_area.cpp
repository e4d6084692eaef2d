/*
 * A frameless scroll area whose content is resized to the view and which never takes the focus
 * itself.
 */
#include "components/page_scroll_area.h"

PageScrollArea::PageScrollArea(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    if (content)
        setWidget(content);
}
