#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// What Qt 6.4 tells screen readers on Linux does not always say what our controls are. Start-up
// installs accessible interfaces that fix it for every screen:
// - a transient message or an announcement is a notification: the AT-SPI bridge forwards no alert
//   event, but Orca speaks a notification, once, each time one turns visible;
// - a drop-down list is named by its question and its value ("اختر الشركة: Sarl Atlas"), where Qt
//   names it by its value alone and leaves the question to a label relation.
void installAccessibleInterfaces();

// The one `Child` placed directly in the window that holds `anyWidget` (a message, an announcement),
// made by `make(window)` the first time it is asked for.
template <typename Child, typename Make> Child *windowChild(QWidget *anyWidget, Make make)
{
    QWidget *window = anyWidget->window();
    auto *child = window->findChild<Child *>(QString(), Qt::FindDirectChildrenOnly);
    return child ? child : make(window);
}

// An invisible notification that tells assistive technology a short text without moving the focus:
// the result of a press, the number of rows a search leaves. Texts given in quick succession are
// told once, the last one.
class Announcement : public QWidget {
    Q_OBJECT

public:
    static constexpr int settleMilliseconds = 300;

    // Tells `text` on behalf of the window that holds `anyWidget`.
    static void announce(QWidget *anyWidget, const QString &text);

private:
    explicit Announcement(QWidget *window);
    void tell();

    QString m_text;
    QTimer *m_settle;
    QTimer *m_silence;
};

// Notifies assistive technology that `widget` shows `text` anew: it turns visible again (hidden
// first when it was already visible), which Orca speaks for a notification, and Qt's alert event
// goes out for the bridges that do take it.
void showAsNotification(QWidget *widget, const QString &text);

// Makes `title` the title a screen reader reads when its page opens: it can take the focus from the
// program (and from a click), never from Tab.
void markAsPageTitle(QLabel *title);

// Moves the keyboard focus to the first title of `page` marked as such, so that a screen reader reads
// it. Without one the focus stays where it is, unless it is nowhere to be seen: then the page takes it.
void focusTitle(QWidget *page);
