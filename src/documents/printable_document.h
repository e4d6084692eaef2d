#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <optional>

// A printed document: it draws its pages with one function on any paged device, so that the PDF
// bytes, the preview and the printer all get the same vectors.
class PrintableDocument {
public:
    virtual ~PrintableDocument() = default;
    // The paper, orientation and margins the document is laid out for.
    virtual QPageLayout pageLayout() const = 0;
    // Draws every page, calling device.newPage() between two pages. The painter is active on the
    // device, whose page layout is pageLayout() and whose resolution is whatever it is.
    virtual void paint(QPainter &painter, QPagedPaintDevice &device) const = 0;
    // The PDF of the same drawing, made on the first call and kept: the same bytes every time.
    QByteArray pdfBytes() const;

private:
    mutable std::optional<QByteArray> m_pdfBytes;
};
