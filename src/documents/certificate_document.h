#pragma once

#include "data/row_map.h"
#include "documents/printable_document.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

// The values a work certificate prints, already as text (an unknown value is the empty text).
struct WorkCertificate {
    QString entrepriseName;
    QString workerName;
    QString birthDate; // dd-MM-yyyy
    QString position;
    QString hireDate; // dd-MM-yyyy
    QString salary;
};

// The certificate's values from the company data and the worker data of the certificate selection.
// The birth date and the hire date are written "dd-MM-yyyy" (certificateDate): the hire date is the
// worker data's "hire_date" (a stored day or creation time); a date is empty when its value is null,
// empty or unreadable.
WorkCertificate workCertificateOf(const RowMap &entrepriseData, const RowMap &workerData);

// The fixed texts of the certificate, on screen and on paper.
namespace certificate_text {
inline const QString republic = QStringLiteral("الجمهورية الجزائرية الديمقراطية الشعبية");
inline const QString title = QStringLiteral("شــــهــــادة عــــمــــل");
inline const QString closing = QStringLiteral("سُلّمت هذه الشهادة للمعني بالأمر للإدلاء بها عند الحاجة.");
inline const QString stamp = QStringLiteral("الختم");
inline const QString signature = QStringLiteral("إمضاء المدير");
inline const QString signatureLine = QStringLiteral("......................");
} // namespace certificate_text

// The certificate's sentence in its fourteen pieces, in reading order; an empty value leaves its
// piece empty and the wording around it whole. Each date is isolated left to right (U+2066 ... U+2069).
QStringList certificateSentencePieces(const WorkCertificate &certificate);

inline const QString arabicFontResource = QStringLiteral(":/assets/Amiri-Regular.ttf");

// The Arabic font every text of the certificate is set in, made from the TrueType file `resource`;
// nullopt when that file cannot be read as a font. A file is registered once per process.
std::optional<QFont> loadArabicFont(const QString &resource = arabicFontResource);

// The work certificate on one A4 page (2 cm margins), in Arabic, right to left.
class CertificateDocument final : public PrintableDocument {
public:
    CertificateDocument(WorkCertificate certificate, QFont arabicFont);

    const WorkCertificate &certificate() const { return m_certificate; }

    QPageLayout pageLayout() const override;
    // Draws the page at its A4 size whatever paper the device holds.
    void paint(QPainter &painter, QPagedPaintDevice &device) const override;
    // "شهادة عمل - <worker>", by the company.
    QString title() const override;
    QString author() const override { return m_certificate.entrepriseName; }

private:
    WorkCertificate m_certificate;
    QFont m_font;
};
