#pragma once

#include <QWidget>

// The DAS declaration: not available yet. An empty grey page with a strip along its bottom that
// says so.
class Das : public QWidget {
    Q_OBJECT

public:
    explicit Das(QWidget *parent = nullptr);
};
