#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

#include <functional>
#include <optional>

// A printed document: it draws its pages with one function on any paged device, so that the PDF
// bytes, the preview and the printer all get the same vectors.
class PrintableDocument {
public:
    virtual ~PrintableDocument() = default;
    // The paper, orientation and margins the document is laid out for.
    virtual QPageLayout pageLayout() const = 0;
    // Draws every page, calling device.newPage() between two pages and stopping when it answers
    // false. The painter is active on the device, whose page layout is pageLayout() and whose
    // resolution is whatever it is.
    virtual void paint(QPainter &painter, QPagedPaintDevice &device) const = 0;
    // What the PDF says the document is: its title, and its author (the company's name).
    virtual QString title() const = 0;
    virtual QString author() const = 0;
    // The PDF's version: plain PDF 1.4 unless the document is kept for the archives.
    virtual QPagedPaintDevice::PdfVersion pdfVersion() const { return QPagedPaintDevice::PdfVersion_1_4; }
    // The PDF of the same drawing, made on the first call and kept: the same bytes every time. Its
    // creator is the program's name and version.
    QByteArray pdfBytes() const;
    // The same PDF, made on the calling thread (any thread, while no other uses the document), telling
    // `pagesDone` how many pages are drawn each time one is finished. When it answers false the
    // drawing stops: nothing is given and nothing is kept.
    std::optional<QByteArray> pdfBytes(const std::function<bool(int pagesDone)> &pagesDone) const;

private:
    mutable std::optional<QByteArray> m_pdfBytes;
};

// The PDF with an incremental update that gives its document information an author and, where the
// file carries XMP metadata (PDF/A), the same author as dc:creator: Qt's PDF writer has no author.
// A PDF whose trailer or information cannot be found, or an empty author, leaves the bytes as they are.
QByteArray withPdfAuthor(const QByteArray &pdf, const QString &author);

// A name fit for a file on any system: the characters some systems refuse in a file name (\ / : *
// ? " < > | and control characters) replaced by "_".
QString safeFileName(const QString &name);
