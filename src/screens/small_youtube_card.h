#pragma once

#include "components/card_button.h"
#include <QUrl>

// The dashboard's small red card that opens the publisher's video channel in the web browser.
class SmallYouTubeCard : public CardButton
{
    Q_OBJECT

public:
    static inline const QString label = QStringLiteral("شاهد الفيديو");

    SmallYouTubeCard();

    // The channel's address, a build setting.
    static QUrl channelUrl();

    // Asks the URL opener whether the channel can be opened and, if so, opens it.
    void openChannel();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
