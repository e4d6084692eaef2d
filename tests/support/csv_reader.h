#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// Reads a CSV file as a spreadsheet does: UTF-8 after an optional byte-order mark, fields between
// ';', a quoted field taking separators, line breaks and doubled quotes as its own text, lines
// ending in CRLF or LF.
QList<QStringList> readCsv(const QByteArray &bytes);
