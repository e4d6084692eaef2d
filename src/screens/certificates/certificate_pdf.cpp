/*
 * Turns a company row and a worker row into a certificate document and hands it to the print
 * preview service, together with a file name built from the worker's name.
 */
#include "screens/certificates/certificate_pdf.h"

#include "components/when_ready.h"
#include "documents/printable_document.h"
#include "platform/services.h"


namespace {

// "شهادة عمل - <worker>.pdf", without the characters a file name cannot hold.
QString suggestedFileName(const QString &workerName)
{
    const QString name = safeFileName(workerName).trimmed();
    // A name that is blank after cleaning gives just "شهادة عمل.pdf", without a dangling dash.
    return QStringLiteral("شهادة عمل") + (name.isEmpty() ? QString() : QStringLiteral(" - ") + name)
        + QStringLiteral(".pdf");
}

} // namespace

QFuture<void> generatePdf(const RowMap &entrepriseData, const RowMap &workerData, const QString &fontResource)
{
    const std::optional<QFont> font = loadArabicFont(fontResource);
    // An unreadable font is reported and a ready future is returned, so a caller waiting on the
    // result still carries on.
    if (!font) {
        reportUnhandledError(QStringLiteral("The certificate's font %1 cannot be read").arg(fontResource));
        return QtFuture::makeReadyFuture();
    }
    const WorkCertificate certificate = workCertificateOf(entrepriseData, workerData);
    return services::printPreview().preview(QStringLiteral("Document"),
                                            std::make_shared<CertificateDocument>(certificate, *font),
                                            suggestedFileName(certificate.workerName));
}
