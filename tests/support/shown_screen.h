#pragma once

#include <QtTest>

#include <memory>

// Makes a screen in `slot`, shows it at `size` and waits until it is on screen.
template <typename Screen>
Screen *showScreen(std::unique_ptr<Screen> &slot, QSize size)
{
    slot = std::make_unique<Screen>();
    slot->resize(size);
    slot->show();
    if (!QTest::qWaitForWindowExposed(slot.get()))
        qFatal("the screen was not shown");
    return slot.get();
}
