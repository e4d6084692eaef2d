#pragma once

// Header only: test_support itself does not link the widgets, the screen tests that use this do.

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

// Chooses the entry showing `text` as a user does: opens the list, moves to the entry and presses
// Enter. Like a user's choice it counts even when the entry is the one already chosen.
inline bool chooseEntry(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index < 0 || !combo->isVisible())
        return false;
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    view->setCurrentIndex(view->model()->index(index, combo->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
    return combo->currentIndex() == index;
}
