#pragma once

#include "components/title_bar.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

// A page with a title bar on top and a body below it, the shape of most pages of the program.
class TitledPage : public QWidget
{
    Q_OBJECT

public:
    explicit TitledPage(const QString &title, QWidget *parent = nullptr);
    TitledPage(const QString &title, TitlePlacement placement, QWidget *parent = nullptr);

    TitleBar *titleBar() const { return m_titleBar; }
    QVBoxLayout *body() const { return m_body; }
    // Makes the body one scrolling area holding `content`, edge to edge.
    QScrollArea *setScrollingBody(QWidget *content);

private:
    TitleBar *m_titleBar;
    QVBoxLayout *m_body;
};
