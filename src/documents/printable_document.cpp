/*
 * Renders a PrintableDocument to PDF bytes in memory, lets a callback follow and stop the
 * rendering page by page, and adds the author by appending an incremental update to the finished
 * file. Only a rendering that was never stopped goes through withPdfAuthor and is cached in
 * m_pdfBytes, which later calls return without painting again. withPdfAuthor returns the PDF
 * unchanged whenever its trailer or Info dictionary is not as it expects.
 */
#include "documents/printable_document.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString creator = QStringLiteral("payroll " PAYROLL_VERSION);

// A PDF text string: UTF-16BE with its byte-order mark, written in hexadecimal.
QByteArray pdfTextString(const QString &text)
{
    QByteArray utf16("\xFE\xFF");
    // Each UTF-16 code unit goes high byte first; a character beyond the basic plane arrives as
    // its two surrogate units.
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex() + '>';
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;"));
}

// The first number the pattern captures in the text, or -1.
qsizetype capturedNumber(const QString &text, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// What lies between "<number> 0 obj" and "endobj" (the last definition of the object), or nothing.
// The header starts the file or a line, and one white-space character ends it.
QString objectBody(const QString &pdf, qsizetype number)
{
    const QString header = QStringLiteral("%1 0 obj").arg(number);
    // Searching backwards finds the last definition, the one an incremental update makes current;
    // the line-start check keeps "12 0 obj" from matching inside "112 0 obj".
    for (qsizetype at = pdf.lastIndexOf(header); at >= 0; at = at > 0 ? pdf.lastIndexOf(header, at - 1) : -1) {
        const qsizetype from = at + header.size() + 1;
        const bool startsLine = at == 0 || pdf[at - 1] == u'\r' || pdf[at - 1] == u'\n';
        if (!startsLine || from > pdf.size() || !pdf[from - 1].isSpace())
            continue;
        const qsizetype end = pdf.indexOf(QLatin1String("endobj"), from);
        return end < 0 ? QString() : pdf.mid(from, end - from);
    }
    return {};
}

// A PDF writer that tells how many pages are finished each time a new one begins, and refuses the
// new page when told to stop.
class CountingPdfWriter final : public QPdfWriter {
public:
    CountingPdfWriter(QIODevice *device, const std::function<bool(int)> &pagesDone)
        : QPdfWriter(device), m_pagesDone(pagesDone)
    {
    }

    bool newPage() override
    {
        // The count rises before the callback, so the first newPage reports 1 page done; once
        // refused, later pages are refused without asking again.
        if (m_stopped || !m_pagesDone(++m_done)) {
            m_stopped = true;
            return false;
        }
        return QPdfWriter::newPage();
    }

    int pagesDone() const { return m_done; }
    bool stopped() const { return m_stopped; }

private:
    const std::function<bool(int)> &m_pagesDone;
    int m_done = 0;
    bool m_stopped = false;
};

} // namespace

QByteArray withPdfAuthor(const QByteArray &pdf, const QString &author)
{
    // The PDF as Latin-1 text: one character per byte, so that positions are byte offsets.
    const QString text = QString::fromLatin1(pdf);
    const qsizetype trailerAt = text.lastIndexOf(QLatin1String("trailer"));
    const qsizetype startXrefAt = text.lastIndexOf(QLatin1String("startxref"));
    if (author.isEmpty() || trailerAt < 0 || startXrefAt < trailerAt)
        return pdf;
    const QString trailer = text.mid(trailerAt, startXrefAt - trailerAt);
    // Compiled once for each thread that writes documents.
    thread_local const QRegularExpression sizeEntry(QStringLiteral("/Size\\s+(\\d+)"));
    thread_local const QRegularExpression rootEntry(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R"));
    thread_local const QRegularExpression infoEntry(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    thread_local const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)"));
    thread_local const QRegularExpression metadataEntry(QStringLiteral("/Metadata\\s+(\\d+)\\s+0\\s+R"));
    thread_local const QRegularExpression idEntry(QStringLiteral("/ID\\s*\\[[^\\]]*\\]"));
    const qsizetype size = capturedNumber(trailer, sizeEntry);
    const qsizetype root = capturedNumber(trailer, rootEntry);
    const qsizetype info = capturedNumber(trailer, infoEntry);
    const qsizetype previousXref = capturedNumber(text.mid(startXrefAt), startXref);
    const QString infoBody = objectBody(text, info).trimmed();
    // A missing Info entry gives -1, whose empty body fails the "<<" test, so such a PDF also
    // comes back unchanged.
    if (size < 0 || root < 0 || previousXref < 0 || !infoBody.startsWith(QLatin1String("<<"))
        || !infoBody.endsWith(QLatin1String(">>")))
        return pdf;

    // Objects are redefined after the end of the file under their old numbers, so /Size stays the
    // same; the offsets count the leading newline, e.g. a 1000-byte file without a final newline
    // puts the new Info object at 1001.
    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    QList<std::pair<qsizetype, qsizetype>> offsets; // object number, byte offset
    offsets.append({info, pdf.size() + update.size()});
    update += QByteArray::number(info) + " 0 obj\n" + infoBody.chopped(2).toLatin1() + "/Author "
        + pdfTextString(author) + "\n>>\nendobj\n";

    // PDF/A: the XMP metadata says the same as the document information.
    const qsizetype metadata = capturedNumber(objectBody(text, root), metadataEntry);
    const QString metadataBody = metadata < 0 ? QString() : objectBody(text, metadata);
    const qsizetype streamAt = metadataBody.indexOf(QLatin1String("stream"));
    const qsizetype streamEnd = metadataBody.lastIndexOf(QLatin1String("endstream"));
    // Only an unfiltered stream can be edited as text; otherwise, or without </dc:title>, just the
    // Info is updated. The 6 skips the word "stream".
    if (streamAt >= 0 && streamEnd > streamAt && !metadataBody.left(streamAt).contains(QLatin1String("/Filter"))) {
        QByteArray xmp = metadataBody.mid(streamAt + 6, streamEnd - streamAt - 6).toLatin1().trimmed();
        const QByteArray creatorEntry = "\n      <dc:creator>\n        <rdf:Seq>\n          <rdf:li>"
            + xmlEscaped(author).toUtf8() + "</rdf:li>\n        </rdf:Seq>\n      </dc:creator>";
        const qsizetype titleEnd = xmp.indexOf("</dc:title>");
        if (titleEnd >= 0) {
            xmp.insert(titleEnd + qsizetype(qstrlen("</dc:title>")), creatorEntry);
            offsets.append({metadata, pdf.size() + update.size()});
            update += QByteArray::number(metadata) + " 0 obj\n<<\n/Type /Metadata /Subtype /XML\n/Length "
                + QByteArray::number(xmp.size()) + "\n>>\nstream\n" + xmp + "\nendstream\nendobj\n";
        }
    }

    // Cross-reference subsections, one per object here, must come in ascending object number.
    std::sort(offsets.begin(), offsets.end());
    const qsizetype xrefAt = pdf.size() + update.size();
    update += "xref\n0 1\n0000000000 65535 f \n";
    for (const auto &[number, offset] : offsets)
        update += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    const QRegularExpressionMatch id = idEntry.match(trailer);
    // /Prev points to the old cross-reference, so readers still find the objects the update leaves
    // alone.
    update += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " + QByteArray::number(root)
        + " 0 R\n/Info " + QByteArray::number(info) + " 0 R\n"
        + (id.hasMatch() ? id.captured(0).toLatin1() + '\n' : QByteArray()) + "/Prev "
        + QByteArray::number(previousXref) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return pdf + update;
}

QByteArray PrintableDocument::pdfBytes() const
{
    if (!m_pdfBytes)
        pdfBytes([](int) { return true; });
    return *m_pdfBytes;
}

std::optional<QByteArray> PrintableDocument::pdfBytes(const std::function<bool(int pagesDone)> &pagesDone) const
{
    if (m_pdfBytes)
        return m_pdfBytes;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool stopped = false;
    {
        CountingPdfWriter writer(&buffer, pagesDone);
        writer.setPdfVersion(pdfVersion());
        writer.setPageLayout(pageLayout());
        writer.setTitle(title());
        writer.setCreator(creator);
        QPainter painter(&writer);
        paint(painter, writer);
        painter.end();
        // newPage reports only pages already left behind, so the last page is reported here: three
        // pages give 1 and 2 while painting and 3 after. Any refusal returns nullopt and caches
        // nothing.
        stopped = writer.stopped() || !pagesDone(writer.pagesDone() + 1);
    }
    if (stopped)
        return std::nullopt;
    m_pdfBytes = withPdfAuthor(buffer.data(), author());
    return m_pdfBytes;
}

QString safeFileName(const QString &name)
{
    // Backslash, slash, colon, *, ?, quote, <, >, | and control characters each become "_": "A/B:
    // C" gives "A_B_ C".
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    return QString(name).replace(forbidden, QStringLiteral("_"));
}
