#pragma once

// Header only: test_support itself does not link the widgets, the screen tests that use this do.

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QString>
#include <QtTest>

// Types any text, Arabic included (QTest::keyClicks takes Latin-1 only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Pastes a text into the widget as a user does with the paste keys: quicker than typing a long text
// one key at a time.
inline void pasteText(QWidget *widget, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(widget, QKeySequence::Paste);
}
