/*
 * Draws a spinning three-quarter arc. A looping animation runs from 0 to 360 over one second and
 * repaints the widget on each value; showing the widget starts it and hiding stops it.
 */
#include "components/busy_indicator.h"

#include "components/theme.h"

#include <QPainter>
#include <QVariantAnimation>

BusyIndicator::BusyIndicator(QWidget *parent) : QWidget(parent), m_turn(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("busyIndicator"));
    setAccessibleName(QStringLiteral("جارٍ التحميل"));
    setFixedSize(sizeHint());
    m_turn->setStartValue(0);
    m_turn->setEndValue(360);
    m_turn->setDuration(1000);
    // A loop count of -1 repeats until hideEvent stops it.
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = 4;
    painter.setPen(QPen(theme::dashboardBlue, pen, Qt::SolidLine, Qt::RoundCap));
    // The circle is inset by the pen width so the 4-pixel round-capped stroke stays inside the
    // 40×40 widget.
    const QRectF circle = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    // Angles in sixteenths of a degree, counter-clockwise: a three-quarter arc turning clockwise.
    painter.drawArc(circle, -m_turn->currentValue().toInt() * 16, 270 * 16);
}

void BusyIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void BusyIndicator::hideEvent(QHideEvent *event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}
