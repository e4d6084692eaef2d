/*
 * Draws a red card button for the channel address that is fixed at build time; its tooltip shows
 * that address. A click runs openChannel, which asks the URL opener whether it can open the
 * address, opens it only on a yes and reports an error otherwise. sizeHint and paintEvent use the
 * same padding, glyph size and gap, so the drawn icon and text fit the size the card asks for.
 */
#include "screens/small_youtube_card.h"

#include "components/theme.h"
#include "components/when_ready.h"
#include "platform/services.h"

#include <QPainter>

namespace {
constexpr int glyphSize = 30;
constexpr int horizontalPadding = 16;
constexpr int verticalPadding = 10;
constexpr int gap = 8;
} // namespace

SmallYouTubeCard::SmallYouTubeCard()
    : CardButton(label, theme::cairo(16, true), {QColor(0xE5, 0x39, 0x35), QColor(0xEF, 0x9A, 0x9A), 12, 2})
{
    setObjectName(QStringLiteral("smallYouTubeCard"));
    setToolTip(channelUrl().toString());
    // Read after the name: what a press does, where the tooltip would give the raw web address.
    setAccessibleDescription(QStringLiteral("يفتح قناة البرنامج على يوتيوب في المتصفح"));
    connect(this, &QAbstractButton::clicked, this, &SmallYouTubeCard::openChannel);
}

QUrl SmallYouTubeCard::channelUrl()
{
    // QStringLiteral needs a string literal, so the build setting must expand to one.
    return QUrl(QStringLiteral(PAYROLL_CHANNEL_URL));
}

void SmallYouTubeCard::openChannel()
{
    const QUrl url = channelUrl();
    // The address is copied into the callback because the callback runs after openChannel has
    // returned.
    whenReady(this, services::urlOpener().canOpen(url), QStringLiteral("تعذّر فتح قناة يوتيوب"), [url](bool openable) {
        if (!openable) {
            reportUnhandledError(QStringLiteral("لا يمكن فتح الرابط ") + url.toString());
            return;
        }
        services::urlOpener().open(url);
    });
}

QSize SmallYouTubeCard::sizeHint() const
{
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    const int height = qMax(glyphSize, QFontMetrics(font()).height());
    // Example: text 100 wide in a font 28 high gives a face of 16 × 2 + 30 + 8 + 100 = 170 by 10 ×
    // 2 + 30 = 50, which sizeAroundFace grows to the whole widget.
    return sizeAroundFace({horizontalPadding * 2 + glyphSize + gap + textWidth, verticalPadding * 2 + height});
}

void SmallYouTubeCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect face = paintRaisedCard(painter).toRect();

    // Icon first, then the text, in reading order.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    QRect iconRect(0, face.top() + (face.height() - glyphSize) / 2, glyphSize, glyphSize);
    // right() is left + width − 1, hence the +1: on a face from 0 to 169, the icon starts at 170 −
    // 16 − 30 = 124 and ends 16 pixels from the right edge.
    iconRect.moveLeft(rightToLeft ? face.right() + 1 - horizontalPadding - glyphSize : face.left() + horizontalPadding);
    painter.setPen(Qt::white);
    painter.setFont(theme::iconFont(glyphSize));
    painter.drawText(iconRect, Qt::AlignCenter, QString(QChar(theme::icon::playCircleFilled)));
    // The text box leaves padding, glyph and gap on the icon's side and only padding on the other
    // side.
    QRect textRect = face.adjusted(horizontalPadding + glyphSize + gap, 0, -horizontalPadding, 0);
    if (rightToLeft)
        textRect = face.adjusted(horizontalPadding, 0, -(horizontalPadding + glyphSize + gap), 0);
    painter.setFont(font());
    painter.drawText(textRect, Qt::AlignCenter, text());
}
