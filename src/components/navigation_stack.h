#pragma once

#include <QStackedWidget>

// The pages of the window, one above the other; only the top one is shown. Opening a page puts it
// on top; going back destroys the top page and shows the one below as it was left.
class NavigationStack : public QStackedWidget
{
    Q_OBJECT

public:
    explicit NavigationStack(QWidget *parent = nullptr);

    void push(QWidget *page);
    // Closes the top page; the home page (the first one) is never closed.
    void pop();
    // Closes every page above the home page.
    void popToFirst();
    int depth() const { return count(); }
    QWidget *top() const { return currentWidget(); }

    // The stack that holds `widget`, or nullptr when it is not on one.
    static NavigationStack *of(const QWidget *widget);

private:
    // Shows the page at index and destroys those above it.
    void closePagesAbove(int index);
};
