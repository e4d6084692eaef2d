#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The bytes of a CSV file that a spreadsheet in a French locale opens directly: UTF-8 after a
// byte-order mark, ';' between fields, CRLF after every line. A field that begins with '=', '+',
// '-' or '@' is preceded by an apostrophe, so that no spreadsheet runs it as a formula; a field
// that holds ';', '"' or a line break is then quoted, its quotes doubled.
QByteArray csvBytes(const QList<QStringList> &lines);

// Writes the bytes to the file at `path` through QSaveFile: the file appears, or replaces the one
// there, only once everything is written, so that a failure never leaves half a file. Gives the
// reason of a failure, or an empty text once the file is saved.
QString saveFile(const QString &path, const QByteArray &bytes);
