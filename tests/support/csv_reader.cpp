/*
 * Parses with one pass and a quoted flag. Characters build up in field, a ';' moves the field into
 * line, and a line break moves line into lines.
 */
#include "support/csv_reader.h"

QList<QStringList> readCsv(const QByteArray &bytes)
{
    // The three byte-order-mark bytes are dropped before decoding, so they do not end up in the
    // first field.
    QString text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    QList<QStringList> lines;
    QStringList line;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote gives one quote: "a""b" reads as a"b.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // A quote opens quoted text even in the middle of a field, and the characters before
            // it stay in that field.
            quoted = true;
        } else if (c == u';') {
            line.append(field);
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            // CRLF is taken as one break, and a lone CR also ends the line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            line.append(field);
            lines.append(line);
            line.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // Adds a last line that has no break after it; input that ends with a break adds no empty
    // line, and empty input gives an empty list.
    if (!field.isEmpty() || !line.isEmpty()) {
        line.append(field);
        lines.append(line);
    }
    return lines;
}
