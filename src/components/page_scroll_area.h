#pragma once

#include <QScrollArea>

// The scrolling body of a page: no frame, the content as wide as the view, and no Tab stop of its
// own. Tab moves through the controls inside and the view follows the focus; a scrolling container
// in the keyboard's round would be a silent stop for a screen reader.
class PageScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit PageScrollArea(QWidget *content = nullptr, QWidget *parent = nullptr);
};
