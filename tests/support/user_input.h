#pragma once

// Header only: test_support itself does not link the widgets, the screen tests that use this do.

#include <QString>
#include <QtTest>

// Types any text, Arabic included (QTest::keyClicks takes Latin-1 only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
