#pragma once

#include "components/pdf_pages.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>

#include <memory>
#include <optional>

class QLabel;

// A PDF document shown one whole page at a time, its pages side by side in one row in document
// order along the reading direction (the next page is on the left in a right-to-left window). The
// view always comes to rest on a whole page, whether moved by scrolling, the wheel, dragging the
// page or its scroll bar, or the keyboard (Left/Right, Page Up/Page Down, Home/End); after each
// move its accessible name says "صفحة N من M". Pages are rendered on a worker thread, only the one
// in view and its neighbours. While the document opens, and when it cannot be opened (the PDF module
// missing included), a text says so in place of the pages.
class PdfPageRow : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class State { Loading, Ready, Error };

    explicit PdfPageRow(QWidget *parent = nullptr);
    ~PdfPageRow() override;

    // Opens the document at `path`, a file or a resource, and shows its first page.
    void open(const QString &path);

    State state() const { return m_state; }
    int pageCount() const { return int(m_pageSizes.size()); }
    // The page at rest in view (while a page is dragged, the one most in view), from 0.
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    // Whether the page's image is drawn at the size the view shows it.
    bool isPageRendered(int page) const;
    QLabel *statusLabel() const { return m_status; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void documentStatusChanged(PdfPages::Status status);
    void setState(State state);
    void updateScrollRange();
    void scrollToPage(int page);
    void snapToNearestPage();
    void followScrollPosition();
    QList<int> wantedPages() const;
    QRectF pageRect(int page) const;
    QSize imageSize(int page) const;
    void renderNextPage();
    void pageRendered(int page, QSize size, const QImage &image);
    void announcePage();

    std::unique_ptr<PdfPages> m_pages; // null when the PDF module could not be loaded

    State m_state = State::Loading;
    QList<QSizeF> m_pageSizes; // read once when the document is ready: no pdfium call while rendering
    struct RenderedPage {
        QSize size; // as asked for; the image is null when the page could not be rendered
        QImage image;
    };
    QHash<int, RenderedPage> m_images;
    std::optional<std::pair<int, QSize>> m_rendering; // the one request on the worker, if any
    int m_currentPage = 0;
    int m_wheelDelta = 0;
    std::optional<QPoint> m_dragStart;
    int m_dragStartValue = 0;
    QLabel *m_status;
};
