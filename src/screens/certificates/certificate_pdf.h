#pragma once

#include "data/row_map.h"
#include "documents/certificate_document.h"

#include <QFuture>
#include <QString>

// Builds the worker's certificate document and shows it in the print and preview dialog (job name
// "Document"); completes when the dialog has closed. When the font cannot be read nothing is
// built and no dialog opens.
QFuture<void> generatePdf(const RowMap &entrepriseData, const RowMap &workerData,
                          const QString &fontResource = arabicFontResource);
