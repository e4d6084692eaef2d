#include "documents/certificate_document.h"

#include "documents/dates.h"
#include "documents/pdf_page.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>

namespace {

constexpr qreal twoCentimetres = 20 * 72 / 25.4; // points
constexpr qreal innerMargin = 40;
constexpr qreal headerSize = 14;
constexpr qreal titleSize = 22;
constexpr qreal sentenceSize = 16;
constexpr qreal signatureSize = 12; // the writer's default size
constexpr qreal titleGap = 30;
constexpr qreal closingGap = 30;
constexpr qreal signatureGap = 60;
constexpr qreal signatureLineGap = 60;

// The painter draws in points (pdf::usePoints): a pixel of the font is a point of the page.
QFont sized(QFont font, qreal points)
{
    font.setPixelSize(qRound(points));
    return font;
}

} // namespace

QStringList certificateSentencePieces(const WorkCertificate &certificate)
{
    // A date runs left to right inside the Arabic sentence, isolated (U+2066 ... U+2069): both
    // dates read "dd-MM-yyyy" on paper, and a copied text keeps their digits in that order.
    const auto isolated = [](const QString &date) {
        return date.isEmpty() ? date : QChar(0x2066) + date + QChar(0x2069);
    };
    return {QStringLiteral("تشهد إدارة مؤسسة "),
            certificate.entrepriseName,
            QStringLiteral(" أن السيد/ة "),
            certificate.workerName,
            QStringLiteral(" المولود بتاريخ "),
            isolated(certificate.birthDate),
            QStringLiteral(" يشغل منصب "),
            certificate.position,
            QStringLiteral(" لدى مؤسستنا منذ تاريخ "),
            isolated(certificate.hireDate),
            QStringLiteral(" "),
            QStringLiteral("براتب شهري قدره "),
            certificate.salary,
            QStringLiteral(" دج.")};
}

std::optional<QFont> loadArabicFont(const QString &resource)
{
    static QHash<QString, QString> registeredFamilies;
    QString family = registeredFamilies.value(resource);
    if (family.isEmpty()) {
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            return std::nullopt;
        family = families.first();
        registeredFamilies.insert(resource, family);
    }
    QFont font(family);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting); // outlines for paper, not pixels for a screen
    return font;
}

CertificateDocument::CertificateDocument(WorkCertificate certificate, QFont arabicFont)
    : m_certificate(std::move(certificate)), m_font(std::move(arabicFont))
{
}

QPageLayout CertificateDocument::pageLayout() const
{
    return pdf::a4Portrait(twoCentimetres);
}

QString CertificateDocument::title() const
{
    return QStringLiteral("شهادة عمل - ") + m_certificate.workerName;
}

void CertificateDocument::paint(QPainter &painter, QPagedPaintDevice &device) const
{
    painter.save();
    pdf::usePoints(painter, device);
    // The page's own A4 decides the width, whatever paper the device holds; the origin is the
    // corner of the margins.
    const qreal left = innerMargin;
    const qreal width = pageLayout().paintRect(QPageLayout::Point).width() - 2 * innerMargin;
    qreal y = innerMargin;
    const auto draw = [&](const QString &text, qreal size, Qt::Alignment alignment) {
        y += pdf::drawParagraph(painter, QPointF(left, y), width, text, sized(m_font, size), alignment);
    };

    painter.setPen(Qt::black);
    draw(certificate_text::republic, headerSize, Qt::AlignRight | Qt::AlignAbsolute);
    y += titleGap;
    draw(certificate_text::title, titleSize, Qt::AlignHCenter);
    y += titleGap;
    draw(certificateSentencePieces(m_certificate).join(QString()), sentenceSize, Qt::AlignJustify);
    y += closingGap;
    draw(certificate_text::closing, sentenceSize, Qt::AlignHCenter);
    y += signatureGap;

    // Two centred columns at the two ends of a row: the stamp at the start (right), the signature.
    const QFont signatureFont = sized(m_font, signatureSize);
    const auto drawBlock = [&](const QString &label, bool atStart) {
        const qreal blockWidth
            = qMax(pdf::textWidth(label, signatureFont), pdf::textWidth(certificate_text::signatureLine, signatureFont))
            + 1; // so that rounding never wraps the line
        const qreal x = atStart ? left + width - blockWidth : left;
        const qreal labelHeight
            = pdf::drawParagraph(painter, QPointF(x, y), blockWidth, label, signatureFont, Qt::AlignHCenter);
        pdf::drawParagraph(painter, QPointF(x, y + labelHeight + signatureLineGap), blockWidth,
                           certificate_text::signatureLine, signatureFont, Qt::AlignHCenter);
    };
    drawBlock(certificate_text::stamp, true);
    drawBlock(certificate_text::signature, false);
    painter.restore();
}

WorkCertificate workCertificateOf(const RowMap &entrepriseData, const RowMap &workerData)
{
    const auto text = [](const RowMap &data, const char *key) { return data.value(QLatin1String(key)).toString(); };
    return {text(entrepriseData, "name"),
            text(workerData, "name"),
            certificateDate(text(workerData, "birth_date")).value_or(QString()),
            text(workerData, "position"),
            certificateDate(text(workerData, "hire_date")).value_or(QString()),
            text(workerData, "salary")};
}
