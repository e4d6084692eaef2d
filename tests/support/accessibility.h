#pragma once

// Header only: test_support itself does not link the widgets, the screen tests that use this do.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>

// The controls under `root` (shown, or to be shown with it) that assistive technology would announce
// without a name, each as "class objectName". Scroll bars of scroll areas are left out.
inline bool isScrollAreaBar(const QWidget *widget)
{
    const QWidget *container = widget->parentWidget();
    return container && container->objectName().startsWith(QLatin1String("qt_scrollarea"));
}

inline QStringList unnamedControls(QWidget *root)
{
    QStringList unnamed;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
            || qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
            || qobject_cast<QTextEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget)
            || qobject_cast<QAbstractItemView *>(widget)
            || (qobject_cast<QAbstractSlider *>(widget) && !isScrollAreaBar(widget));
        if (!control || !widget->isVisibleTo(root))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(
                QStringLiteral("%1 %2").arg(QLatin1String(widget->metaObject()->className()), widget->objectName()));
    }
    return unnamed;
}
