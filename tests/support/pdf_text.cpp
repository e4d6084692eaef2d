/*
 * Reads produced PDF bytes back through QtPdf, using an in-memory buffer that LoadedPdf keeps next
 * to the document, and through the pdftotext tool fed on its standard input. Each QtPdf function
 * loads its own LoadedPdf from the bytes, so calls share no state.
 */
#include "support/pdf_text.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>

namespace {

// QPdfDocument reads from a device that must outlive it.
struct LoadedPdf {
    QBuffer buffer;
    // It is declared after buffer, so it is destroyed before the buffer it reads from.
    QPdfDocument document;

    explicit LoadedPdf(const QByteArray &pdf)
    {
        buffer.setData(pdf);
        buffer.open(QIODevice::ReadOnly);
        document.load(&buffer);
    }
};

} // namespace

QStringList pdfPageTexts(const QByteArray &pdf)
{
    LoadedPdf loaded(pdf);
    QStringList texts;
    for (int page = 0; page < loaded.document.pageCount(); ++page)
        texts.append(loaded.document.getAllText(page).text().trimmed());
    return texts;
}

QString pdfMetaText(const QByteArray &pdf, QPdfDocument::MetaDataField field)
{
    return LoadedPdf(pdf).document.metaData(field).toString();
}

QImage renderPdfPage(const QByteArray &pdf, int page, int dotsPerInch)
{
    LoadedPdf loaded(pdf);
    const QSizeF points = loaded.document.pagePointSize(page);
    // Pixels are points times dpi over 72. For example, a 595×842-point page at 144 dpi renders at
    // 1190×1684.
    const QImage rendered = loaded.document.render(page, (points * dotsPerInch / 72.0).toSize());
    // The page is rendered on a transparent ground: put it on paper.
    QImage paper(rendered.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, rendered);
    return paper;
}

QString popplerText(const QByteArray &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-"), QStringLiteral("-")});
    pdftotext.write(pdf);
    pdftotext.closeWriteChannel();
    // After 30 seconds or on a nonzero exit, the returned text carries the tool's error output
    // instead of the page text.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(pdftotext.readAllStandardError());
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
