/*
 * Shows a text in a label laid over the bottom of a window, hidden again by a single-shot timer.
 * Each display restarts the timer, so a newer text replaces the older one and gets the full time.
 * While the label is visible, an event filter on its window makes it follow that window's resizes.
 */
#include "components/transient_message.h"

#include "components/accessibility.h"
#include "components/theme.h"

#include <QEvent>
#include <QTimer>

TransientMessage::TransientMessage(QWidget *window) : QLabel(window), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("transientMessage"));
    setFont(theme::cairo(15));
    setStyleSheet(QStringLiteral("QLabel#transientMessage { background: #323232; color: white;"
                                 " border-radius: 6px; padding: 12px 16px; }"));
    setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
    hide();
}

void TransientMessage::show(QWidget *anyWidget, const QString &text)
{
    windowChild<TransientMessage>(anyWidget, [](QWidget *window) {
        return new TransientMessage(window);
    })->display(text);
}

TransientMessage *TransientMessage::current(QWidget *anyWidget)
{
    // Looks only among the window's direct children, where the constructor puts the label.
    auto *message = anyWidget->window()->findChild<TransientMessage *>(QString(), Qt::FindDirectChildrenOnly);
    return message && message->isVisible() ? message : nullptr;
}

// Assistive technology hears the message itself, as a notification that turns visible.
void TransientMessage::display(const QString &text)
{
    setText(text);
    place();
    showAsNotification(this, text);
    raise();
    m_timer->start(displayMilliseconds);
}

void TransientMessage::place()
{
    const QWidget *window = parentWidget();
    const int margin = 12;
    const int width = window->width() - 2 * margin;
    // A 300-pixel window gives a 276-pixel label; a window narrower than 124 pixels still gets a
    // 100-pixel label, which then overflows it.
    setFixedWidth(qMax(width, 100));
    adjustSize();
    // Sits 12 pixels above the window's bottom edge, using the height that adjustSize just gave.
    move(margin, window->height() - height() - margin);
}

bool TransientMessage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(watched, event);
}
