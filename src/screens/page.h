#pragma once

#include <QWidget>

// The dashboard: the program's home page.
class PinterestPage : public QWidget
{
    Q_OBJECT

public:
    PinterestPage();
};
