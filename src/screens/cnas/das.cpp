#include "screens/cnas/das.h"

#include "components/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor lightGrey {0xF5, 0xF5, 0xF5};

void fill(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace

Das::Das(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("das"));
    fill(this, lightGrey);

    auto *notice = new QLabel(QStringLiteral(" سيتوفر قريبًا - قيد التطوير"));
    notice->setObjectName(QStringLiteral("comingSoon"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setFixedHeight(50);
    QFont font = theme::cairo(16);
    font.setWeight(QFont::DemiBold);
    notice->setFont(font);
    fill(notice, theme::lightTeal);
    QPalette palette = notice->palette();
    palette.setColor(QPalette::WindowText, theme::teal);
    notice->setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(notice);
}
