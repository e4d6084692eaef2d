#pragma once

#include <QLabel>

class QTimer;

// A one-line message at the bottom of the window, shown for 4 seconds. A new message replaces the
// one on show.
class TransientMessage : public QLabel
{
    Q_OBJECT

public:
    static constexpr int displayMilliseconds = 4000;

    // Shows `text` at the bottom of the window that holds `anyWidget`.
    static void show(QWidget *anyWidget, const QString &text);

    // The message on show in that window, or nullptr.
    static TransientMessage *current(QWidget *anyWidget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TransientMessage(QWidget *window);
    void display(const QString &text);
    void place();

    QTimer *m_timer;
};
