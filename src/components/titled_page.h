#pragma once

#include <QWidget>

class QVBoxLayout;
class TitleBar;

// A page with a title bar on top and a body below it, the shape of most pages of the program.
class TitledPage : public QWidget
{
    Q_OBJECT

public:
    explicit TitledPage(const QString &title, bool centredTitle = false, QWidget *parent = nullptr);

    TitleBar *titleBar() const { return m_titleBar; }
    QVBoxLayout *body() const { return m_body; }

private:
    TitleBar *m_titleBar;
    QVBoxLayout *m_body;
};
