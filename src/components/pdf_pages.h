#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

// The pages of a PDF file, read and drawn by the PDF module (pdf_module/), a library of the program
// that is loaded on first use: the program starts without the PDF engine and the libraries it
// brings. Made and used on the interface thread; its listener is called there, from the event loop
// or from within open().
class PdfPages {
public:
    enum class Status { Loading, Ready, Error };

    struct Listener {
        std::function<void(Status status)> statusChanged;
        // A page drawn at the size asked for; a null image when it could not be drawn.
        std::function<void(int page, QSize size, const QImage &image)> pageRendered;
    };

    virtual ~PdfPages() = default;

    // Reads the document at `path`, a file or a resource, in place of the one open; the listener
    // hears Ready or Error.
    virtual void open(const QString &path) = 0;
    // The size in points of each page of the open document; empty until it is Ready.
    virtual QList<QSizeF> pageSizes() const = 0;
    // Draws a page at a size in pixels on a worker thread; the listener hears pageRendered.
    virtual void requestPage(int page, QSize size) = 0;

    // A new reader from the PDF module, or nullptr when the module cannot be loaded (the reason is
    // written to standard error once). The module is looked for in the folder PAYROLL_MODULE_DIR
    // names, if set, then beside the program, then where an install puts it, lib/<multiarch>/payroll
    // beside the program's bin folder.
    static std::unique_ptr<PdfPages> load(Listener listener);
};

// The module's one entry point, by this name.
#define PAYROLL_NEW_PDF_PAGES "payroll_new_pdf_pages"
using NewPdfPages = PdfPages *(*)(PdfPages::Listener listener);
