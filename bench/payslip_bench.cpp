// The payslip: how long its PDF bytes take to make, against a bare QPdfWriter page with one line of
// Helvetica, and their size; then the preview from the press of the PDF button to the painted
// dialog, and the process's peak memory, against the payslip screen alone. Run under a display
// (xvfb-run -a) or with QT_QPA_PLATFORM=offscreen.
//
//   payslip_bench [runs]   the PDF figures (median of 50), then drives both screen modes `runs`
//                          times each as child processes and prints the medians
//   payslip_bench --screen one run of the screen alone (used by the driver)
//   payslip_bench --preview one run of the screen and its preview (used by the driver)

#include "app/payroll_app.h"
#include "app/qt_services.h"
#include "components/row_combo_box.h"
#include "components/worker_cascade.h"
#include "data/db_helper.h"
#include "documents/payslip_document.h"
#include "peak_memory.h"
#include "screens/fiche_paie_screen.h"
#include "support/bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

PayslipContent workedExample()
{
    QList<ElementSalaire> elements = defaultElements(QStringLiteral("30000"));
    elements[1].base = QStringLiteral("30000.00");
    PayslipContent content;
    content.monthTitle = QStringLiteral("mars 2025");
    content.date = QStringLiteral("14/03/2025");
    content.position = QStringLiteral("Comptable");
    content.branchName = QStringLiteral("فرع وهران");
    content.ccpAccount = QStringLiteral("0012345 67");
    content.name = QStringLiteral("محمد");
    content.activity = QStringLiteral("Commerce");
    content.entrepriseName = QStringLiteral("Sarl Atlas");
    content.adherentNumber = QStringLiteral("A-778");
    content.rows = payslipTableRows(elements, 1007.4);
    content.netToPay = 26292.6;
    return content;
}

void measurePdf()
{
    constexpr int runs = 50;
    const PayslipContent content = workedExample();
    PayslipDocument(content).pdfBytes(); // fonts loaded, caches warm
    bench::barePdfPage();
    QList<double> payslip;
    QList<double> bare;
    qsizetype size = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        size = PayslipDocument(content).pdfBytes().size();
        payslip.append(timer.nsecsElapsed() / 1e6);
        timer.restart();
        bench::barePdfPage();
        bare.append(timer.nsecsElapsed() / 1e6);
    }
    std::printf("PDF bytes, median of %d: payslip %.2f ms, bare page %.2f ms, ratio %.2f; payslip size %.1f KB\n", runs,
                median(payslip), median(bare), median(payslip) / median(bare), size / 1024.0);
}

// Fills a fresh database with one company, branch and worker, then shows the payslip screen with
// the worked example calculated for that worker.
FichePaieScreen *readyScreen()
{
    const qint64 entreprise
        = DBHelper().insertEntreprise({{QStringLiteral("name"), QStringLiteral("Sarl Atlas")}}).result();
    DBHelper()
        .insertEmployee(
            {{QStringLiteral("name"), QStringLiteral("محمد بن علي")}, {QStringLiteral("entreprise_id"), entreprise}})
        .waitForFinished();
    auto *screen = new FichePaieScreen;
    screen->resize(1100, 760);
    screen->show();
    WorkerCascade *cascade = screen->cascade();
    while (cascade->entrepriseChoice()->count() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    emit cascade->entrepriseChoice()->activated(0);
    while (cascade->workerChoice()->count() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    emit cascade->workerChoice()->activated(0);
    for (QLineEdit *edit : screen->findChildren<QLineEdit *>()) {
        if (edit->accessibleName() == QStringLiteral("Base: Salaire de base")) {
            edit->setText(QStringLiteral("30000"));
            emit edit->textEdited(edit->text());
        }
    }
    screen->findChild<QPushButton *>(QStringLiteral("calculer"))->click();
    return screen;
}

// Ends the process once `watched` has painted, printing the time since `timer` started and the
// peak memory.
class PaintProbe : public QObject {
public:
    PaintProbe(QWidget *watched, const QElapsedTimer &timer) : m_timer(timer) { watched->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [this] {
                std::printf("painted %.1f peak %lld\n", m_timer.nsecsElapsed() / 1e6, peakResidentKilobytes());
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    const QElapsedTimer &m_timer;
    bool m_seen = false;
};

int runChild(int argc, char *argv[], bool preview)
{
    QApplication application(argc, argv);
    QTemporaryDir data;
    qputenv("APPDATA", data.path().toLocal8Bit());
    registerQtServices();
    PayrollApp::configure(application);
    FichePaieScreen *screen = readyScreen();
    QElapsedTimer timer;
    std::unique_ptr<PaintProbe> probe;
    if (!preview) {
        timer.start();
        probe = std::make_unique<PaintProbe>(screen, timer);
        screen->update();
        return application.exec();
    }
    // Watches for the dialog's page view, then for its first paint.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(widget);
            if (!dialog || probe)
                continue;
            probe = std::make_unique<PaintProbe>(dialog->findChild<QGraphicsView *>()->viewport(), timer);
        }
    });
    poll.start(0);
    QTimer::singleShot(100, [&] {
        timer.start();
        screen->findChild<QPushButton *>(QStringLiteral("generatePdf"))->click();
    });
    return application.exec();
}

void driveChildren(const QString &program, int runs)
{
    QList<double> screenPeaks;
    QList<double> previewPeaks;
    QList<double> previewTimes;
    const QRegularExpression line(QStringLiteral("painted ([\\d.]+) peak (\\d+)"));
    for (int i = 0; i < runs; ++i) {
        for (const QString &mode : {QStringLiteral("--screen"), QStringLiteral("--preview")}) {
            QProcess child;
            child.start(program, {mode});
            child.waitForFinished(60000);
            const QRegularExpressionMatch match = line.match(QString::fromLatin1(child.readAllStandardOutput()));
            if (!match.hasMatch()) {
                std::printf("%s run failed: %s\n", qPrintable(mode), child.readAllStandardError().constData());
                return;
            }
            const double peak = match.captured(2).toDouble() / 1024;
            if (mode == QLatin1String("--screen")) {
                screenPeaks.append(peak);
            } else {
                previewPeaks.append(peak);
                previewTimes.append(match.captured(1).toDouble());
            }
        }
    }
    std::printf("Preview, median of %d: press to painted preview %.0f ms; peak memory %.1f MiB against %.1f MiB for "
                "the screen alone (+%.1f MiB)\n",
                runs, median(previewTimes), median(previewPeaks), median(screenPeaks),
                median(previewPeaks) - median(screenPeaks));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && (qstrcmp(argv[1], "--screen") == 0 || qstrcmp(argv[1], "--preview") == 0))
        return runChild(argc, argv, qstrcmp(argv[1], "--preview") == 0);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    {
        QGuiApplication application(argc, argv);
        measurePdf();
    }
    driveChildren(QString::fromLocal8Bit(argv[0]), qMax(1, runs));
    return 0;
}
