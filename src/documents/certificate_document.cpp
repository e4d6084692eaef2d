#include "documents/certificate_document.h"

#include "documents/pdf_page.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>

namespace {

constexpr qreal innerMargin = 40;
constexpr qreal headerSize = 14;
constexpr qreal titleSize = 22;
constexpr qreal sentenceSize = 16;
constexpr qreal signatureSize = 12; // the writer's default size
constexpr qreal titleGap = 30;
constexpr qreal closingGap = 30;
constexpr qreal signatureGap = 60;
constexpr qreal signatureLineGap = 60;

QFont sized(QFont font, qreal points)
{
    font.setPointSizeF(points);
    return font;
}

} // namespace

QStringList certificateSentencePieces(const WorkCertificate &certificate)
{
    return {QStringLiteral("تشهد إدارة مؤسسة "),
            certificate.entrepriseName,
            QStringLiteral(" أن السيد/ة "),
            certificate.workerName,
            QStringLiteral(" المولود بتاريخ "),
            certificate.birthDate,
            QStringLiteral(" يشغل منصب "),
            certificate.position,
            QStringLiteral(" لدى مؤسستنا منذ تاريخ "),
            certificate.hireDate,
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
    return a4WithTwoCentimetreMargins();
}

void CertificateDocument::paint(QPainter &painter, QPagedPaintDevice &device) const
{
    const PointScale pt(device);
    // The painter's origin is the corner of the margins; the page's own size decides the width.
    const qreal left = pt(innerMargin);
    const qreal width = pt(pageLayout().paintRect(QPageLayout::Point).width() - 2 * innerMargin);
    qreal y = pt(innerMargin);
    const auto draw = [&](const QString &text, qreal size, Qt::Alignment alignment) {
        y += drawParagraph(painter, {text, sized(m_font, size), alignment}, QPointF(left, y), width);
    };

    painter.save();
    painter.setPen(Qt::black);
    draw(certificate_text::republic, headerSize, Qt::AlignRight | Qt::AlignAbsolute);
    y += pt(titleGap);
    draw(certificate_text::title, titleSize, Qt::AlignHCenter);
    y += pt(titleGap);
    draw(certificateSentencePieces(m_certificate).join(QString()), sentenceSize, Qt::AlignJustify);
    y += pt(closingGap);
    draw(certificate_text::closing, sentenceSize, Qt::AlignHCenter);
    y += pt(signatureGap);

    // Two centred columns at the two ends of a row: the stamp at the start (right), the signature.
    const QFont signatureFont = sized(m_font, signatureSize);
    const auto drawBlock = [&](const QString &label, bool atStart) {
        const qreal blockWidth = qMax(textWidth(device, signatureFont, label),
                                      textWidth(device, signatureFont, certificate_text::signatureLine))
            + pt(1); // so that rounding never wraps the line
        const qreal x = atStart ? left + width - blockWidth : left;
        const qreal labelHeight
            = drawParagraph(painter, {label, signatureFont, Qt::AlignHCenter}, QPointF(x, y), blockWidth);
        drawParagraph(painter, {certificate_text::signatureLine, signatureFont, Qt::AlignHCenter},
                      QPointF(x, y + labelHeight + pt(signatureLineGap)), blockWidth);
    };
    drawBlock(certificate_text::stamp, true);
    drawBlock(certificate_text::signature, false);
    painter.restore();
}
