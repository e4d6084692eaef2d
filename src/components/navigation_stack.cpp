/*
 * A stacked widget used as the page history: push adds a page on top and shows it, pop and
 * popToFirst show a lower page and destroy all pages above it. Each change calls focusTitle on the
 * page then shown.
 */
#include "components/navigation_stack.h"

#include "components/accessibility.h"

NavigationStack::NavigationStack(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigationStack"));
}

void NavigationStack::push(QWidget *page)
{
    setCurrentIndex(addWidget(page));
    focusTitle(page);
}

void NavigationStack::pop()
{
    closePagesAbove(count() - 2);
}

void NavigationStack::popToFirst()
{
    closePagesAbove(0);
}

void NavigationStack::closePagesAbove(int index)
{
    // Nothing happens when no page lies above index, so pop with only the home page left does
    // nothing.
    if (index < 0 || index >= count() - 1)
        return;
    setCurrentIndex(index);
    while (count() > index + 1) {
        QWidget *page = widget(count() - 1);
        removeWidget(page);
        page->deleteLater();
    }
    focusTitle(currentWidget());
}

NavigationStack *NavigationStack::of(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *stack = qobject_cast<NavigationStack *>(w))
            return stack;
    }
    return nullptr;
}
