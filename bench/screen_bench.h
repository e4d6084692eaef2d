#pragma once

// What the benchmarks of screens share: a window of the program's size, a choice made as a click
// makes it, and the moment an item view has finished painting its rows.

#include "support/bench_support.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

// Notes when the view has painted a list of `rows` rows: the paint event is run inside the filter,
// so the time taken is after the painting, not before it.
class PaintWatch : public QObject {
public:
    PaintWatch(QAbstractItemView *view, const bench::StallMeter &meter) : m_view(view), m_meter(meter)
    {
        view->viewport()->installEventFilter(this);
    }

    // The next paint of a list of that many rows; any rows at all when `rows` is -1.
    void expect(qsizetype rows)
    {
        m_rows = rows;
        paintedAt = -1;
    }

    double paintedAt = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_inside || !m_view->isVisible())
            return false;
        const int shown = m_view->model()->rowCount();
        if (shown == 0 || (m_rows >= 0 && shown != m_rows))
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        paintedAt = m_meter.elapsedMs();
        return true;
    }

private:
    QAbstractItemView *m_view;
    const bench::StallMeter &m_meter;
    qsizetype m_rows = -1;
    bool m_inside = false;
};

// Chooses an entry as the user's click does.
inline void choose(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// A window of the program's size holding one page at a time.
struct Window {
    QWidget widget;
    QVBoxLayout *layout = new QVBoxLayout(&widget);

    Window()
    {
        layout->setContentsMargins(0, 0, 0, 0);
        widget.resize(1100, 760);
        widget.show();
        settle(300);
    }

    static void settle(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};
