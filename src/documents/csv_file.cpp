/*
 * Writes tables as semicolon-separated text, and saves bytes to disk all at once.
 */
#include "documents/csv_file.h"

#include <QSaveFile>

namespace {

QString csvField(QString field)
{
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: -5;x becomes
    // "'-5;x".
    if (field.startsWith(u'=') || field.startsWith(u'+') || field.startsWith(u'-') || field.startsWith(u'@'))
        field.prepend(u'\'');
    if (field.contains(u';') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r'))
        field = u'"' + field.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return field;
}

} // namespace

QByteArray csvBytes(const QList<QStringList> &lines)
{
    QString text;
    for (const QStringList &line : lines) {
        QStringList fields;
        fields.reserve(line.size());
        for (const QString &field : line)
            fields.append(csvField(field));
        text += fields.join(u';') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString saveFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Every failure returns before commit, so QSaveFile discards what it wrote and the file
    // already there stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}
