#pragma once

// Header only: test_support itself does not link the widgets, the screen tests that use this do.

#include <QAbstractItemView>
#include <QComboBox>
#include <QString>
#include <QtTest>

// Types any text, Arabic included (QTest::keyClicks takes Latin-1 only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Opens the drop-down list, moves to its entry `text` and presses Enter, as a keyboard user does (the
// entry already chosen can be chosen again this way).
inline void chooseEntry(QComboBox *combo, const QString &text)
{
    const int row = combo->findText(text);
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("no entry %1").arg(text)));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex entry = list->model()->index(row, combo->modelColumn(), list->rootIndex());
    list->setCurrentIndex(entry);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}
