#pragma once

#include <QByteArray>
#include <QImage>
#include <QPdfDocument>
#include <QStringList>

// Reading a produced PDF back as a reader would: through QtPdf, and through poppler's pdftotext.

// The text of every page, as QtPdf extracts it.
QStringList pdfPageTexts(const QByteArray &pdf);

// A page rendered at that resolution on white paper.
QImage renderPdfPage(const QByteArray &pdf, int page, int dotsPerInch);

// The text of the whole document as poppler's pdftotext extracts it (-layout off, UTF-8).
QString popplerText(const QByteArray &pdf);

// A field of the document information, as QtPdf reads it (empty when absent).
QString pdfMetaText(const QByteArray &pdf, QPdfDocument::MetaDataField field);
