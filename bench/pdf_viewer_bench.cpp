// The PDF viewer: time from choosing its item in the certificates section to the first page painted
// (the delivered document), and the longest stall of the user-interface thread (the widest gap
// between ticks of a 1 ms timer) while paging through a generated 50-page document with the
// keyboard, a key every 33 ms (a held key's repeat rate), then until every page in reach is drawn.
//
//   pdf_viewer_bench [runs]       (offscreen unless QT_QPA_PLATFORM says otherwise; default 5)

#include "components/pdf_page_row.h"
#include "measure.h"
#include "screens/certificates/pdf_viewer_screen.h"
#include "screens/certificates/work_screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int pageCount = 50;

// Pages with text and drawing on them, so that rendering one costs what a real form costs.
QString writeDocument(const QString &folder)
{
    const QString path = folder + QStringLiteral("/fifty-pages.pdf");
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawText(QPointF(0, 60),
                         QStringLiteral("Attestation de travail et de salaire — page %1").arg(page + 1));
        for (int row = 0; row < 60; ++row) {
            const int y = 120 + row * 50;
            painter.drawRect(0, y, writer.width() - 1, 46);
            painter.drawText(QPointF(10, y + 32),
                             QStringLiteral("Ligne %1 : salaire de base, indemnités, retenues, net à payer").arg(row));
        }
    }
    return path;
}

// Notes when `view` has painted its first page.
class FirstPagePaint : public QObject {
public:
    double atMs = -1;
    const StallMeter *meter = nullptr;
    PdfPageRow *view = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (atMs < 0 && view && watched == view->viewport() && event->type() == QEvent::Paint
            && view->isPageRendered(0))
            QTimer::singleShot(0, this, [this] {
                if (atMs < 0)
                    atMs = meter->elapsedMs();
            });
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PAYROLL_MODULE_DIR"))
        qputenv("PAYROLL_MODULE_DIR", PAYROLL_MODULE_DIR);
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QTemporaryDir folder;
    qputenv("APPDATA", QFile::encodeName(folder.path())); // the selection page asks for the companies
    const QString fiftyPages = writeDocument(folder.path());
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;

    StallMeter meter;
    QList<double> firstPages, openStalls, pagingStalls, pagingTimes;
    for (int run = 0; run < runs; ++run) {
        WorkScreen frame;
        frame.resize(1100, 760);
        frame.show();
        measureUntil(
            meter, [] {}, [&] { return meter.elapsedMs() > 200; }); // the section settles

        FirstPagePaint firstPaint;
        firstPaint.meter = &meter;
        app.installEventFilter(&firstPaint);
        measureUntil(
            meter,
            [&] {
                frame.select(1);
                firstPaint.view = qobject_cast<PdfViewerScreen *>(frame.contentPage())->pdfController();
            },
            [&] { return firstPaint.atMs >= 0; });
        app.removeEventFilter(&firstPaint);
        firstPages.append(firstPaint.atMs);
        openStalls.append(meter.longestMs());

        PdfViewerScreen screen(fiftyPages);
        screen.resize(1100, 760);
        screen.show();
        PdfPageRow *view = screen.pdfController();
        measureUntil(
            meter, [] {}, [&] { return view->isPageRendered(0); });
        int presses = 0;
        double nextPress = 0;
        const double took = measureUntil(
            meter, [] {},
            [&] {
                if (presses < pageCount - 1 && meter.elapsedMs() >= nextPress) {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
                    QApplication::sendEvent(view, &press);
                    ++presses;
                    nextPress += 33;
                }
                return presses == pageCount - 1 && view->isPageRendered(pageCount - 1)
                    && view->isPageRendered(pageCount - 2);
            });
        pagingStalls.append(meter.longestMs());
        pagingTimes.append(took);
    }

    std::printf("run  first-page  open-stall | paging-50  stall  (ms)\n");
    for (int run = 0; run < runs; ++run)
        std::printf("%3d  %10.1f  %10.1f | %9.1f  %5.1f\n", run + 1, firstPages[run], openStalls[run], pagingTimes[run],
                    pagingStalls[run]);
    std::printf("median %8.1f  %10.1f | %9.1f  %5.1f\n", median(firstPages), median(openStalls), median(pagingTimes),
                median(pagingStalls));
    return 0;
}
