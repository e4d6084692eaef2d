/*
 * Shows a PDF one page per view width in a horizontal row, turned by keys, wheel, drag or the
 * scroll bar; each way ends in setCurrentPage, which settles the scroll bar on a whole page.
 * PdfPages loads the document and renders pages, reporting through the two callbacks given at
 * load. Only one render is asked for at a time, and each image that arrives triggers the next
 * wanted page. Images are kept only for the current page, its neighbours and the pages in view,
 * and are asked for again when the needed size changes.
 */
#include "components/pdf_page_row.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int pagePadding = 16;
// A drag of more than this share of the view's width turns the page.
constexpr double turningShare = 0.2;
constexpr int wheelNotch = 120;

} // namespace

PdfPageRow::PdfPageRow(QWidget *parent) : QAbstractScrollArea(parent), m_status(new QLabel)
{
    setObjectName(QStringLiteral("pdfPageRow"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Window);

    m_status->setObjectName(QStringLiteral("pdfStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    auto *statusLayout = new QVBoxLayout(viewport());
    statusLayout->addWidget(m_status);

    // m_pages may be null; open checks for that and shows the error state.
    m_pages = PdfPages::load({[this](PdfPages::Status status) { documentStatusChanged(status); },
                              [this](int page, QSize size, const QImage &image) { pageRendered(page, size, image); }});
    // Letting go of the slider settles on the nearest whole page.
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, &PdfPageRow::snapToNearestPage);
    setState(State::Loading);
}

PdfPageRow::~PdfPageRow() = default;

void PdfPageRow::open(const QString &path)
{
    m_images.clear();
    m_pageSizes.clear();
    m_currentPage = 0;
    setState(State::Loading);
    if (!m_pages) {
        setState(State::Error);
        return;
    }
    m_pages->open(path); // may finish at once: the listener tells either way
}

void PdfPageRow::documentStatusChanged(PdfPages::Status status)
{
    // Page sizes are read only once the document is ready, and a ready document without pages
    // counts as an error.
    if (status == PdfPages::Status::Ready)
        m_pageSizes = m_pages->pageSizes();
    if (status == PdfPages::Status::Error || (status == PdfPages::Status::Ready && m_pageSizes.isEmpty())) {
        setState(State::Error);
        return;
    }
    if (status != PdfPages::Status::Ready)
        return;
    setState(State::Ready);
    updateScrollRange();
    announcePage();
    renderNextPage();
    viewport()->update();
}

void PdfPageRow::setState(State state)
{
    m_state = state;
    if (state == State::Loading)
        m_status->setText(QStringLiteral("جارٍ فتح المستند…"));
    else if (state == State::Error)
        m_status->setText(QStringLiteral("⚠️ تعذر فتح المستند"));
    m_status->setVisible(state != State::Ready);
    // The open hand shows that the pages can be dragged; mousePressEvent starts a drag only in the
    // Ready state.
    viewport()->setCursor(state == State::Ready ? Qt::OpenHandCursor : Qt::ArrowCursor);
    // While not ready, the status text is the widget's accessible name; once ready, announcePage
    // names it.
    if (state != State::Ready)
        setAccessibleName(m_status->text());
}

void PdfPageRow::updateScrollRange()
{
    const int width = viewport()->width();
    QScrollBar *bar = horizontalScrollBar();
    const QSignalBlocker blocker(bar); // the page stays what it was, whatever the new width
    // One view width of scrolling per page: 5 pages in a 600-wide view give a range of 0 to 2400,
    // with the third page at 1200.
    bar->setRange(0, qMax(0, pageCount() - 1) * width);
    bar->setPageStep(width);
    bar->setSingleStep(width);
    bar->setValue(m_currentPage * width);
}

void PdfPageRow::setCurrentPage(int page)
{
    if (m_state != State::Ready)
        return;
    // Clamped, so keys at either end and a drag past the last page stay on a real page.
    page = qBound(0, page, pageCount() - 1);
    const bool moved = page != m_currentPage;
    m_currentPage = page;
    scrollToPage(page);
    if (moved)
        announcePage();
    renderNextPage();
}

void PdfPageRow::announcePage()
{
    setAccessibleName(QStringLiteral("صفحة %1 من %2").arg(m_currentPage + 1).arg(pageCount()));
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void PdfPageRow::scrollToPage(int page)
{
    horizontalScrollBar()->setValue(page * viewport()->width());
    viewport()->update();
}

void PdfPageRow::snapToNearestPage()
{
    const int width = viewport()->width();
    // A value of 1500 in a 600-wide view is 2.5, which lround makes page index 3. A zero width is
    // skipped, since it would divide by zero.
    if (width > 0)
        setCurrentPage(int(std::lround(double(horizontalScrollBar()->value()) / width)));
}

void PdfPageRow::scrollContentsBy(int, int)
{
    viewport()->update();
    // A scroll that is not from a drag or a held slider, such as a click on the bar, settles on
    // the nearest page at once.
    if (!m_dragStart && !horizontalScrollBar()->isSliderDown())
        snapToNearestPage();
    renderNextPage();
}

void PdfPageRow::keyPressEvent(QKeyEvent *event)
{
    // In a right-to-left row the next page lies to the left, so Left adds one page and Right takes
    // one away; left to right it is the other way round.
    const int towardsLeft = layoutDirection() == Qt::RightToLeft ? 1 : -1; // the next page's side
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentPage(m_currentPage + towardsLeft);
        break;
    case Qt::Key_Right:
        setCurrentPage(m_currentPage - towardsLeft);
        break;
    case Qt::Key_PageDown:
        setCurrentPage(m_currentPage + 1);
        break;
    case Qt::Key_PageUp:
        setCurrentPage(m_currentPage - 1);
        break;
    case Qt::Key_Home:
        setCurrentPage(0);
        break;
    case Qt::Key_End:
        setCurrentPage(pageCount() - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PdfPageRow::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if ((delta > 0) != (m_wheelDelta > 0))
        m_wheelDelta = 0; // the wheel turned back
    m_wheelDelta += delta;
    // A notch away from the reader (down) turns to the next page; small steps add up to a notch.
    const int pages = m_wheelDelta / wheelNotch;
    // Integer division truncates toward zero, so the remainder keeps its sign: 300 gives 2 pages
    // and keeps 60, -90 gives none and keeps -90.
    m_wheelDelta -= pages * wheelNotch;
    if (pages != 0)
        setCurrentPage(m_currentPage - pages);
    event->accept();
}

void PdfPageRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_state != State::Ready)
        return QAbstractScrollArea::mousePressEvent(event);
    m_dragStart = event->position().toPoint();
    m_dragStartValue = horizontalScrollBar()->value();
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void PdfPageRow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragStart)
        return QAbstractScrollArea::mouseMoveEvent(event);
    const int dx = event->position().toPoint().x() - m_dragStart->x();
    // The page follows the pointer: in a right-to-left row the next page comes in from the left.
    horizontalScrollBar()->setValue(m_dragStartValue + (layoutDirection() == Qt::RightToLeft ? dx : -dx));
}

void PdfPageRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragStart || event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    m_dragStart.reset();
    viewport()->setCursor(Qt::OpenHandCursor);
    const int width = viewport()->width();
    const int moved = horizontalScrollBar()->value() - m_currentPage * width;
    int page = m_currentPage;
    // A drag past a fifth of the width turns one page, however long it is; a shorter one springs
    // back. In a 600-wide view 121 turns the page and 100 does not.
    if (moved > width * turningShare)
        page = m_currentPage + 1;
    else if (moved < -width * turningShare)
        page = m_currentPage - 1;
    setCurrentPage(page);
}

bool PdfPageRow::viewportEvent(QEvent *event)
{
    // A resize spreads the range over the new width and asks for images at the new size, only once
    // pages are shown.
    if (event->type() == QEvent::Resize && m_state == State::Ready) {
        updateScrollRange();
        renderNextPage();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

QRectF PdfPageRow::pageRect(int page) const
{
    const int width = viewport()->width();
    const int offset = page * width - horizontalScrollBar()->value();
    // The page's offset from the view's left, mirrored in a right-to-left row so that page 1 lies
    // to the left of page 0.
    const int slotLeft = layoutDirection() == Qt::RightToLeft ? -offset : offset;
    const QRectF slot = QRectF(slotLeft, 0, width, viewport()->height())
                            .adjusted(pagePadding, pagePadding, -pagePadding, -pagePadding);
    const QSizeF size = m_pageSizes.value(page);
    // A view no bigger than twice the padding, or a page without a size, gives an empty rectangle;
    // imageSize is then empty and renderNextPage skips that page.
    if (slot.isEmpty() || size.isEmpty())
        return {};
    const QSizeF fitted = size.scaled(slot.size(), Qt::KeepAspectRatio);
    return QRectF(slot.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

QSize PdfPageRow::imageSize(int page) const
{
    return (pageRect(page).size() * devicePixelRatioF()).toSize();
}

QList<int> PdfPageRow::wantedPages() const
{
    QList<int> pages;
    const int width = viewport()->width();
    if (m_state != State::Ready || width <= 0)
        return pages;
    const auto add = [&](int page) {
        if (page >= 0 && page < pageCount() && !pages.contains(page))
            pages.append(page);
    };
    const double position = double(horizontalScrollBar()->value()) / width;
    // The current page comes first so that it is rendered first, then the pages partly in view,
    // then its neighbours.
    add(m_currentPage);
    add(int(std::floor(position))); // the pages in view while one is dragged
    add(int(std::ceil(position)));
    add(m_currentPage + 1);
    add(m_currentPage - 1);
    return pages;
}

bool PdfPageRow::isPageRendered(int page) const
{
    const auto found = m_images.constFind(page);
    return found != m_images.cend() && !found->image.isNull() && found->size == imageSize(page);
}

void PdfPageRow::renderNextPage()
{
    // One request at a time: pageRendered clears m_rendering and calls this again, so the wanted
    // pages are fetched one after another.
    if (m_rendering)
        return;
    for (int page : wantedPages()) {
        const QSize size = imageSize(page);
        const auto found = m_images.constFind(page);
        if (size.isEmpty() || (found != m_images.cend() && found->size == size))
            continue;
        m_rendering = {page, size};
        m_pages->requestPage(page, size);
        return;
    }
}

void PdfPageRow::pageRendered(int page, QSize size, const QImage &image)
{
    m_rendering.reset();
    const QList<int> wanted = wantedPages();
    // Drops each held image no longer wanted, such as pages two away after a turn. The new image
    // is kept only if its page is still wanted.
    for (auto it = m_images.begin(); it != m_images.end();)
        it = wanted.contains(it.key()) ? std::next(it) : m_images.erase(it);
    // The stored size is the one the image was rendered at, so after a resize the mismatch makes
    // renderNextPage ask again.
    if (wanted.contains(page))
        m_images.insert(page, {size, image});
    viewport()->update();
    renderNextPage();
}

void PdfPageRow::paintEvent(QPaintEvent *)
{
    if (m_state != State::Ready)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int width = viewport()->width();
    if (width <= 0)
        return;
    const double position = double(horizontalScrollBar()->value()) / width;
    // Only the one or two pages overlapping the view are painted: at 1.4 pages 1 and 2, and on a
    // whole page floor and ceil agree.
    for (int page = int(std::floor(position)); page <= int(std::ceil(position)) && page < pageCount(); ++page) {
        const QRectF rect = pageRect(page);
        // A white sheet comes first, so a page whose image has not arrived shows blank instead of
        // the background.
        painter.fillRect(rect, Qt::white);
        const auto found = m_images.constFind(page);
        if (found != m_images.cend() && !found->image.isNull())
            painter.drawImage(rect, found->image);
    }
}
