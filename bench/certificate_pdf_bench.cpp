// The work certificate's PDF bytes: build time (median of N, a new document each time, the font
// already registered) and size, against a bare QPdfWriter A4 page with one line of text made in the
// same run. Also the first registration of the Arabic font, once per process.
//
//   certificate_pdf_bench [runs]      (default 50; offscreen unless QT_QPA_PLATFORM says otherwise)

#include "documents/certificate_document.h"
#include "measure.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const WorkCertificate example {QStringLiteral("مؤسسة الأطلس للبناء والأشغال العمومية"),
                               QStringLiteral("أمين بن علي"),
                               QStringLiteral("1990-01-15"),
                               QStringLiteral("محاسب رئيسي"),
                               QStringLiteral("05-03-2024"),
                               QStringLiteral("45000")};

QByteArray barePage()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Helvetica"), 12));
        painter.drawText(QPointF(0, 400), QStringLiteral("Attestation de travail"));
    }
    return buffer.data();
}

// Milliseconds one call of `make` takes; its bytes in `bytes`.
double timeMs(const std::function<QByteArray()> &make, QByteArray &bytes)
{
    QElapsedTimer clock;
    clock.start();
    bytes = make();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 50;

    QElapsedTimer clock;
    clock.start();
    const std::optional<QFont> font = loadArabicFont();
    const double fontMs = clock.nsecsElapsed() / 1e6;
    if (!font) {
        std::fprintf(stderr, "the Arabic font cannot be read\n");
        return 1;
    }

    // Interleaved, so that both see the same load of the machine.
    QByteArray certificate, bare;
    QList<double> bareTimes, certificateTimes;
    for (int run = 0; run < runs; ++run) {
        bareTimes.append(timeMs(barePage, bare));
        certificateTimes.append(timeMs([&] { return CertificateDocument(example, *font).pdfBytes(); }, certificate));
    }
    const double bareMs = median(bareTimes), certificateMs = median(certificateTimes);

    std::printf("font registration   %.1f ms (once per process)\n", fontMs);
    std::printf("bare page           %.2f ms  %lld bytes\n", bareMs, qlonglong(bare.size()));
    std::printf("certificate         %.2f ms  %lld bytes\n", certificateMs, qlonglong(certificate.size()));
    std::printf("ratio               %.2f (median of %d each)\n", certificateMs / bareMs, runs);
    return 0;
}
