#pragma once

#include "data/row_map.h"
#include "documents/certificate_document.h"

#include <QFuture>
#include <QString>
#include <QVariant>

// The date of a stored creation time ("2024-03-05 09:41:27") as the certificate writes it,
// "05-03-2024": the date as written, with no time-zone conversion. Null, empty or unreadable
// values give the empty text.
QString certificateDate(const QVariant &storedTime);

// The certificate's values from the company data and the worker data of the certificate selection.
WorkCertificate workCertificateOf(const RowMap &entrepriseData, const RowMap &workerData);

// Builds the worker's certificate document and shows it in the print and preview dialog (job name
// "Document"); completes when the dialog has closed. When the font cannot be read nothing is
// built and no dialog opens.
QFuture<void> generatePdf(const RowMap &entrepriseData, const RowMap &workerData,
                          const QString &fontResource = arabicFontResource);
