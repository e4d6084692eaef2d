/*
 * Shows every company as a card in a scrolling column, or a text when there are none. CardColumn
 * positions the hand-painted cards at one fixed height, and the screen makes them in small timed
 * batches so a long list does not block the window. A card's logo is read only when the card is
 * first painted, and one read of a file serves every card showing it. Deleting reloads the list
 * and keeps the cards still in order. Editing payment data and the seniority rule goes through
 * EntrepriseIepDialog, writes twice, then refreshes that company's row.
 */
#include "screens/company_management/entreprises_list_screen.h"

#include "components/card_button.h"
#include "components/confirm_dialog.h"
#include "components/image_loading.h"
#include "components/outlined_field.h"
#include "components/page_scroll_area.h"
#include "components/text_line.h"
#include "components/theme.h"
#include "components/transient_message.h"
#include "components/when_ready.h"
#include "data/db_helper.h"
#include "data/worker_pay_rows.h"
#include "screens/company_management/entreprise_iep_dialog.h"
#include "screens/company_management/iep_fields.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor deleteRed {0xF4, 0x43, 0x36};
const QColor buildingGrey {0x9E, 0x9E, 0x9E};

constexpr int shadowMargin = 3; // room around the card for its shadow
constexpr int padding = 16; // inside the card, at both ends
// Above and below the texts, inside the card.
constexpr int verticalPadding = 10;
constexpr int cardRadius = 8;
constexpr int shadowElevation = 2; // fits in shadowMargin below the card
constexpr int listMargin = 12;
constexpr int cardSpacing = 10;
constexpr int buttonSize = 40;
constexpr int buttonSpacing = 4;
// Making cards stops after this many milliseconds; the rest follow on the next turn of the event loop.
constexpr int cardMakingBudgetMs = 8;

QFont titleFont()
{
    return theme::cairo(18, true);
}

QFont subtitleFont()
{
    return theme::cairo(14);
}

// Every card has the same height: the taller of the logo and the two text lines, plus vertical
// padding and shadow room top and bottom. For example, lines of 30 and 24 pixels with a shorter
// logo give 54 + 20 + 6 = 80.
int cardHeight()
{
    const int texts = QFontMetrics(titleFont()).height() + QFontMetrics(subtitleFont()).height();
    return qMax(EntrepriseCard::logoSize.height(), texts) + 2 * verticalPadding + 2 * shadowMargin;
}

// A NULL column reads as an empty string.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// The picture starts as the building icon when the row has no logo path, and as Loading otherwise;
// no file is read here.
EntrepriseCard::EntrepriseCard(const RowMap &row, QWidget *parent)
    : QAbstractButton(parent), m_row(row), m_title(textOf(row.value(QStringLiteral("name")))),
      m_subtitle(textOf(row.value(QStringLiteral("address")))), m_logoPath(textOf(row.value(QStringLiteral("logo")))),
      m_picture(m_logoPath.isEmpty() ? Picture::BuildingIcon : Picture::Loading), m_iep(new QToolButton(this)),
      m_delete(new QToolButton(this))
{
    setObjectName(QStringLiteral("entrepriseCard"));
    // A company without a name shows an empty title; assistive technology still needs a word for it.
    const QString spokenName = m_title.isEmpty() ? QStringLiteral("بدون اسم") : m_title;
    setAccessibleName(spokenName);
    setAccessibleDescription(m_subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The width follows the column; the height is fixed to cardHeight so CardColumn can compute
    // each card's slot.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(cardHeight());

    m_iep->setObjectName(QStringLiteral("iepButton"));
    m_iep->setIcon(theme::makeIcon(theme::icon::work, theme::dashboardBlue));
    m_iep->setIconSize(QSize(24, 24));
    m_iep->setFixedSize(buttonSize, buttonSize);
    m_iep->setAutoRaise(true);
    m_iep->setToolTip(QStringLiteral("تعويض الخبرة"));
    m_iep->setAccessibleName(QStringLiteral("تعويض الخبرة ") + spokenName);
    // The card only relays the request; the screen opens the dialog.
    connect(m_iep, &QToolButton::clicked, this, &EntrepriseCard::iepRequested);

    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setIcon(theme::makeIcon(theme::icon::deleteBin, deleteRed));
    m_delete->setIconSize(QSize(24, 24));
    m_delete->setFixedSize(buttonSize, buttonSize);
    m_delete->setAutoRaise(true);
    m_delete->setToolTip(QStringLiteral("حذف"));
    m_delete->setAccessibleName(QStringLiteral("حذف ") + spokenName);
    connect(m_delete, &QToolButton::clicked, this, &EntrepriseCard::deleteRequested);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, 0, padding, 0);
    layout->setSpacing(buttonSpacing);
    // The stretch pushes both buttons to the far end; the picture and texts are painted in the
    // space left, not laid out.
    layout->addStretch(1);
    layout->addWidget(m_iep, 0, Qt::AlignVCenter);
    layout->addWidget(m_delete, 0, Qt::AlignVCenter);
}

qint64 EntrepriseCard::id() const
{
    return m_row.value(QStringLiteral("id")).toLongLong();
}

// Marks the logo as asked, so painting never requests it again; a null image leaves the picture
// blank rather than showing the building icon.
void EntrepriseCard::setLogo(const QImage &image)
{
    m_logoAsked = true;
    m_logo = image;
    m_picture = image.isNull() ? Picture::Blank : Picture::Logo;
    update();
}

void EntrepriseCard::keyPressEvent(QKeyEvent *event)
{
    // Keys first go to clickOnEnter; only those it does not take reach the button's own handling.
    if (!clickOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

void EntrepriseCard::paintEvent(QPaintEvent *)
{
    if (m_picture == Picture::Loading && !m_logoAsked) {
        m_logoAsked = true;
        emit logoWanted(); // only cards that get painted read their logo
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card sits 3 pixels in from each side, 2 from the top and 4 from the bottom, leaving the
    // extra room below for the shadow.
    const QRectF card = QRectF(rect()).adjusted(shadowMargin, shadowMargin - 1, -shadowMargin, -shadowMargin - 1);
    paintCardShadow(painter, card, shadowElevation, cardRadius);
    painter.setPen(Qt::NoPen);
    QColor background = Qt::white;
    // Pressed takes precedence over hover; otherwise the card stays white.
    if (isDown())
        background = QColor(0xE8, 0xEA, 0xED);
    else if (underMouse())
        background = QColor(0xF5, 0xF6, 0xF8);
    painter.setBrush(background);
    // The outline is drawn only while the card has focus; otherwise the rounded rectangle has no
    // pen.
    if (hasFocus())
        painter.setPen(QPen(theme::dashboardBlue, 2));
    painter.drawRoundedRect(card, cardRadius, cardRadius);

    const Qt::LayoutDirection direction = layoutDirection();
    const int inner = card.toRect().left() + padding;
    // Computed left to right and then mirrored by visualRect under right to left, so the picture
    // sits at the start edge either way.
    const QRect pictureArea
        = QStyle::visualRect(direction, rect(), QRect(QPoint(inner, (height() - logoSize.height()) / 2), logoSize));
    if (m_picture == Picture::BuildingIcon) {
        painter.setPen(buildingGrey);
        painter.setFont(theme::iconFont(40));
        painter.drawText(pictureArea, Qt::AlignCenter, QString(QChar(theme::icon::business)));
    } else if (m_picture == Picture::Logo) {
        drawCentred(painter, pictureArea, m_logo);
    }

    const int textStart = inner + logoSize.width() + padding;
    // The text stops before both buttons with 8 pixels to spare. With 40-pixel buttons, a
    // 500-pixel card ends its text at 500 − 16 − 40 − 4 − 40 − 8 = 392.
    const int textEnd = width() - padding - m_iep->width() - buttonSpacing - m_delete->width() - 8;
    // A narrow card gives zero width rather than a negative one.
    const int textWidth = qMax(0, textEnd - textStart);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics subtitleMetrics(subtitleFont());
    // The two lines are centred together vertically.
    const int top = (height() - titleMetrics.height() - subtitleMetrics.height()) / 2;
    const QRect titleArea
        = QStyle::visualRect(direction, rect(), QRect(textStart, top, textWidth, titleMetrics.height()));
    const QRect subtitleArea = QStyle::visualRect(
        direction, rect(), QRect(textStart, top + titleMetrics.height(), textWidth, subtitleMetrics.height()));
    painter.setPen(theme::textColor);
    painter.setFont(titleFont());
    // A title too long for the width ends in an ellipsis; the subtitle below is handled the same
    // way.
    drawTextLine(painter, titleArea, titleMetrics.elidedText(m_title, Qt::ElideRight, textWidth), direction);
    painter.setPen(theme::hintColor);
    painter.setFont(subtitleFont());
    drawTextLine(painter, subtitleArea, subtitleMetrics.elidedText(m_subtitle, Qt::ElideRight, textWidth), direction);
}

CardColumn::CardColumn(QWidget *parent) : QWidget(parent), m_cardHeight(cardHeight())
{
    setObjectName(QStringLiteral("entreprisesList"));
}

EntrepriseCard *CardColumn::addCard(const RowMap &row)
{
    auto *card = new EntrepriseCard(row, this);
    m_cards.append(card);
    // The new card takes the slot after the last one.
    place(m_cards.size() - 1);
    card->show();
    return card;
}

void CardColumn::setCardCount(qsizetype count)
{
    // The total count includes rows whose cards are not made yet, so the column's height and the
    // scroll range are right from the start.
    m_cardCount = count;
    updateGeometry();
}

void CardColumn::keep(const QList<EntrepriseCard *> &kept)
{
    // Cards not in `kept` are deleted, which also drops their connections; the kept ones move to
    // their new slots.
    const QSet<EntrepriseCard *> staying(kept.begin(), kept.end());
    for (EntrepriseCard *card : std::as_const(m_cards)) {
        if (!staying.contains(card))
            delete card;
    }
    m_cards = kept;
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        place(i);
}

QSize CardColumn::sizeHint() const
{
    const int count = int(m_cardCount);
    // For three cards 80 pixels high: 3 × 80 + 2 × 10 = 260, plus 24 of margins gives 284.
    const int height = count == 0 ? 0 : count * m_cardHeight + (count - 1) * cardSpacing;
    return {2 * listMargin, 2 * listMargin + height};
}

QSize CardColumn::minimumSizeHint() const
{
    // Equal to sizeHint, so the column is never squeezed shorter than the full list.
    return sizeHint();
}

void CardColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Card slots depend only on the width, so a change of height alone needs no re-placing.
    if (event->size().width() != event->oldSize().width()) {
        for (qsizetype i = 0; i < m_cards.size(); ++i)
            place(i);
    }
}

void CardColumn::place(qsizetype index)
{
    // Slot i starts at 12 + i × (card height + 10); every card spans the width less both margins.
    m_cards[index]->setGeometry(listMargin, listMargin + int(index) * (m_cardHeight + cardSpacing),
                                width() - 2 * listMargin, m_cardHeight);
}

EntreprisesListScreen::EntreprisesListScreen(QWidget *parent)
    : QWidget(parent), m_empty(new QLabel(QStringLiteral("🚫 لا توجد شركات في الوقت الحالي"))),
      m_scroll(new PageScrollArea), m_column(new CardColumn), m_cardMaker(new QTimer(this))
{
    setObjectName(QStringLiteral("entreprisesListScreen"));
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(theme::cairo(18));

    m_scroll->setObjectName(QStringLiteral("entreprisesScroll"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_column);
    // Hidden until rows arrive; the empty text shows meanwhile.
    m_scroll->hide();

    // A zero-interval single shot runs makePendingCards on the next turn of the event loop.
    m_cardMaker->setSingleShot(true);
    m_cardMaker->setInterval(0);
    connect(m_cardMaker, &QTimer::timeout, this, &EntreprisesListScreen::makePendingCards);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both take the same share of space; showEntreprises makes exactly one of them visible.
    layout->addWidget(m_empty, 1);
    layout->addWidget(m_scroll, 1);

    _loadEntreprises();
}

void EntreprisesListScreen::_loadEntreprises()
{
    whenReady(this, DBHelper().getEntreprises(), QStringLiteral("تعذّر تحميل الشركات"),
              [this](const QList<RowMap> &rows) { showEntreprises(rows); });
}

void EntreprisesListScreen::_deleteEntreprise(qint64 id)
{
    // After a deletion the whole list is read again; showEntreprises then keeps the cards that
    // still match.
    whenReady(this, DBHelper().deleteEntreprise(id), QStringLiteral("تعذّر حذف الشركة"), [this] { _loadEntreprises(); });
}

void EntreprisesListScreen::showEntreprises(const QList<RowMap> &rows)
{
    m_entreprises = rows;
    m_empty->setVisible(rows.isEmpty());
    m_scroll->setVisible(!rows.isEmpty());

    // Cards that already show the first rows, in order, stay (after a deletion that is all of them,
    // so the list keeps its scroll position); the others go, and the remaining rows get new cards.
    QList<EntrepriseCard *> kept;
    // For example, with cards A, B and C and B deleted, the rows are A, C: A matches row 0, B does
    // not match row 1 and is dropped, C matches row 1, and nothing is left pending.
    for (EntrepriseCard *card : m_column->cards()) {
        if (kept.size() < rows.size() && card->row() == rows.at(kept.size()))
            kept.append(card);
    }
    m_column->keep(kept);
    m_column->setCardCount(rows.size());
    // Rows beyond the kept cards still need cards.
    m_pendingRows = rows.mid(kept.size());
    // On the next turn of the event loop: the column takes its new height first, while it has the
    // fewest children.
    if (!m_pendingRows.isEmpty())
        m_cardMaker->start();
}

void EntreprisesListScreen::makePendingCards()
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The budget is checked before each card, so every batch makes at least one card.
    while (!m_pendingRows.isEmpty() && elapsed.elapsed() < cardMakingBudgetMs) {
        EntrepriseCard *card = m_column->addCard(m_pendingRows.takeFirst());
        // The lambdas hold the card pointer; since the card is also the sender, deleting it drops
        // these connections.
        connect(card, &EntrepriseCard::iepRequested, this, [this, card] { _editEntrepriseIep(card); });
        connect(card, &EntrepriseCard::deleteRequested, this, [this, card] { confirmDeletion(card); });
        // Queued: the card asks while it paints, and the answer may come at once from what was read
        // before. The card is the context, so that a card deleted meanwhile is not asked.
        connect(
            card, &EntrepriseCard::logoWanted, card, [this, card] { provideLogo(card); }, Qt::QueuedConnection);
    }
    // Leftover rows wait for the next turn of the event loop, so painting and input are handled
    // between batches.
    if (!m_pendingRows.isEmpty())
        m_cardMaker->start();
}

void EntreprisesListScreen::confirmDeletion(const EntrepriseCard *card)
{
    // Only the id is captured, since the list may be rebuilt and the card deleted while the
    // question is open.
    const qint64 id = card->id();
    ConfirmDialog::ask(this, QStringLiteral("حذف الشركة «%1»؟").arg(card->title()), QStringLiteral("حذف"),
                       QStringLiteral("إلغاء"), [this, id] { _deleteEntreprise(id); });
}

void EntreprisesListScreen::_editEntrepriseIep(const EntrepriseCard *card)
{
    const qint64 id = card->id();
    // The accessible name stands in for an empty company name, so the dialog never shows a blank
    // company line.
    auto *dialog = new EntrepriseIepDialog(card->accessibleName(), worker_pay_rows::iepRuleOf(card->row()), this);
    dialog->setPayment(card->row().value(QStringLiteral("bank_account")).toString(),
                       card->row().value(QStringLiteral("paying_institution")).toString());
    // The id is captured rather than the card, which a reload may delete while the dialog is open.
    connect(dialog, &EntrepriseIepDialog::saveRequested, this, [this, dialog, id] { _saveEntrepriseIep(dialog, id); });
    dialog->open();
    // Focus goes to the rate field, the first of the seniority percentages.
    dialog->fields()->rateField()->setFocus();
}

// The dialog stays open while the payment data and the rule are written; a refused percentage or a
// failed write leaves it open. The card then takes the row as stored.
void EntreprisesListScreen::_saveEntrepriseIep(EntrepriseIepDialog *dialog, qint64 id)
{
    // A refused percentage is reported over the dialog itself, which stays open for correction.
    const std::optional<IepRule> rule = dialog->fields()->typedRule();
    if (!rule) {
        TransientMessage::show(dialog, IepFields::refusal);
        return;
    }
    // The dialog deletes itself when closed, so it is held by a guarded pointer; if it was closed
    // during the writes, the pointer is null when they finish.
    const QPointer<EntrepriseIepDialog> open(dialog);
    // Copied, so the later writes do not read the dialog again.
    const IepRule typed = *rule;
    whenReady(this, DBHelper().updateEntreprisePayment(id, dialog->bankAccount(), dialog->payingInstitution()),
              QStringLiteral("تعذّر حفظ بيانات الدفع"), [this, open, id, typed] {
                  // The rule is written only after the payment data has been saved; a failure in
                  // either write leaves the dialog open.
                  whenReady(this, DBHelper().updateEntrepriseIep(id, typed.ratePerYear, typed.cap),
                            QStringLiteral("تعذّر حفظ تعويض الخبرة"), [this, open, id] {
                                if (open)
                                    open->accept();
                                TransientMessage::show(this, QStringLiteral("✅ تم حفظ تعويض الخبرة"));
                                // The row is read back so the card, and the next dialog opened
                                // from it, start from what was stored.
                                whenReady(this, DBHelper().getEntrepriseById(id),
                                          QStringLiteral("تعذّر تحميل الشركات"),
                                          [this](const std::optional<RowMap> &row) {
                                              // No row means the company is gone; nothing is
                                              // updated.
                                              if (row)
                                                  takeRow(*row);
                                          });
                            });
              });
}

void EntreprisesListScreen::takeRow(const RowMap &row)
{
    // The row is replaced by id in all three places (the screen's list, the made cards and the
    // rows still waiting), so cards made later and comparisons in showEntreprises use the stored
    // values.
    const QVariant id = row.value(QStringLiteral("id"));
    for (RowMap &shown : m_entreprises) {
        if (shown.value(QStringLiteral("id")) == id)
            shown = row;
    }
    for (EntrepriseCard *card : m_column->cards()) {
        if (card->row().value(QStringLiteral("id")) == id)
            card->setRow(row);
    }
    for (RowMap &pending : m_pendingRows) {
        if (pending.value(QStringLiteral("id")) == id)
            pending = row;
    }
}

void EntreprisesListScreen::provideLogo(EntrepriseCard *card)
{
    const QString path = card->logoPath();
    // A path already read gives its image at once.
    if (const auto known = m_logos.constFind(path); known != m_logos.constEnd()) {
        card->setLogo(*known);
        return;
    }
    if (m_logosReading.contains(path))
        return; // the card gets it with the others that show the same file
    m_logosReading.insert(path);
    // One read per path; when it ends, every made card showing that file gets the image, including
    // cards that asked while it ran.
    whenReady(this, loadImageScaled(path, EntrepriseCard::logoSize, devicePixelRatioF()),
              QStringLiteral("تعذّر قراءة شعار الشركة"), [this, path](const QImage &image) {
                  m_logosReading.remove(path);
                  // Cached by path, so cards made later for the same file are served without
                  // reading it again.
                  m_logos.insert(path, image);
                  for (EntrepriseCard *shown : m_column->cards()) {
                      if (shown->logoPath() == path)
                          shown->setLogo(image);
                  }
              });
}
