#pragma once

// Header only: test_support itself does not link the widgets, the screen tests that use this do.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>

#include <optional>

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

// Records what a screen reader's bridge is told, the way the AT-SPI bridge tells it: a widget that
// turns visible (the bridge's "showing" change, which Orca speaks for a notification) and a widget
// that takes the focus, each with the role and the name its accessible interface gives at that
// moment. Qt's own accessibility events cannot be caught here: the offscreen platform has no
// accessibility backend, so QAccessible stays inactive (setActive(true) changes nothing) and
// updateAccessibility() drops every event before an update handler sees it. Qt sends those events
// from the same show and focus changes that this spy watches.
class AccessibleEventSpy : public QObject
{
public:
    struct Event {
        QEvent::Type type; // QEvent::Show or QEvent::FocusIn
        QPointer<QObject> object;
        QAccessible::Role role;
        QString name;
    };

    static AccessibleEventSpy &instance()
    {
        static AccessibleEventSpy spy;
        return spy;
    }

    static void start() { qApp->installEventFilter(&instance()); }
    static QList<Event> &events() { return instance().m_events; }

    // The texts of the notifications that turned visible, in order: what Orca speaks of them.
    static QStringList notifications() { return names(QEvent::Show, QAccessible::Notification); }

    // The names of the objects that took the focus, in order.
    static QStringList focused() { return names(QEvent::FocusIn); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::FocusIn) && watched->isWidgetType()) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(watched);
            m_events.append({event->type(), watched, accessible ? accessible->role() : QAccessible::NoRole,
                             accessible ? accessible->text(QAccessible::Name) : QString()});
        }
        return false;
    }

private:
    static QStringList names(QEvent::Type type, std::optional<QAccessible::Role> role = std::nullopt)
    {
        QStringList texts;
        for (const Event &event : events()) {
            if (event.type == type && (!role || event.role == *role))
                texts.append(event.name);
        }
        return texts;
    }

    QList<Event> m_events;
};
