#include "screens/cnas/das.h"

#include "components/coming_soon_strip.h"
#include "components/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor lightGrey {0xF5, 0xF5, 0xF5};

} // namespace

Das::Das(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("das"));
    theme::fillBackground(this, lightGrey);

    auto *notice = comingSoonStrip(QStringLiteral(" سيتوفر قريبًا - قيد التطوير"));
    notice->setObjectName(QStringLiteral("comingSoon"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(notice);
}
