// The PDF module: PdfPages over Qt Pdf. A library of its own, loaded by the program on first use.

#include "components/pdf_pages.h"

#include <QFile>
#include <QPdfDocument>
#include <QPdfPageRenderer>

namespace {

class QtPdfPages final : public PdfPages {
public:
    explicit QtPdfPages(Listener listener) : m_listener(std::move(listener))
    {
        m_renderer.setRenderMode(QPdfPageRenderer::RenderMode::MultiThreaded);
        m_renderer.setDocument(&m_document);
        QObject::connect(&m_renderer, &QPdfPageRenderer::pageRendered, &m_renderer,
                         [this](int page, QSize size, const QImage &image) { m_listener.pageRendered(page, size, image); });
        QObject::connect(&m_document, &QPdfDocument::statusChanged, &m_document,
                         [this](QPdfDocument::Status status) { statusChanged(status); });
    }

    ~QtPdfPages() override
    {
        // QPdfPageRenderer stops its render thread when destroyed but never deletes it; going back to
        // single-threaded rendering stops it and deletes it here, while the document is still there.
        m_renderer.setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    }

    void open(const QString &path) override
    {
        m_document.close();
        m_file.close();
        m_pageSizes.clear();
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly)) {
            m_listener.statusChanged(Status::Error);
            return;
        }
        m_document.load(&m_file); // may finish at once: statusChanged tells either way
    }

    QList<QSizeF> pageSizes() const override { return m_pageSizes; }

    void requestPage(int page, QSize size) override { m_renderer.requestPage(page, size); }

private:
    void statusChanged(QPdfDocument::Status status)
    {
        if (status == QPdfDocument::Status::Error) {
            m_listener.statusChanged(Status::Error);
        } else if (status == QPdfDocument::Status::Ready) {
            for (int page = 0; page < m_document.pageCount(); ++page)
                m_pageSizes.append(m_document.pagePointSize(page));
            m_listener.statusChanged(Status::Ready);
        }
    }

    Listener m_listener;
    // Destroyed in reverse order: the document goes before the file it reads.
    QFile m_file;
    QPdfDocument m_document;
    QPdfPageRenderer m_renderer;
    QList<QSizeF> m_pageSizes;
};

} // namespace

extern "C" Q_DECL_EXPORT PdfPages *payroll_new_pdf_pages(PdfPages::Listener listener)
{
    return new QtPdfPages(std::move(listener));
}
