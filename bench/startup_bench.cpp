// Start-up: from process start to the first paint of the dashboard, and the peak memory, against
// a bare window with one label, a program of its own (startup_bare_window, beside this one). Run
// under a display (xvfb-run -a).
//
//   startup_bench [runs]     starts both programs `runs` times each (25 unless given), interleaved,
//                            and prints the medians
//   startup_bench --app      one run of the program's start-up (used by the driver)

#include "app/payroll_app.h"
#include "app/qt_services.h"
#include "components/navigation_stack.h"
#include "first_paint.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

namespace {

int runApp(int argc, char *argv[])
{
    QApplication application(argc, argv);
    registerQtServices();
    PayrollApp::configure(application);
    PayrollApp window;
    FirstPaint probe(window.navigation()->top());
    window.show();
    return application.exec();
}

struct Sample {
    double milliseconds;
    double processorMilliseconds; // user and system time of the whole run, to its end
    double peakMegabytes;
};

// The processor time of the children waited for so far, in milliseconds.
double childrenProcessorMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](timeval time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Sample measure(const QString &program, const QStringList &arguments, const QString &appData)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("APPDATA"), appData);
    child.setProcessEnvironment(environment);
    const double processorBefore = childrenProcessorMilliseconds();
    const qint64 started = monotonicMicroseconds();
    child.start(program, arguments);
    child.waitForFinished(60000);
    const double processor = childrenProcessorMilliseconds() - processorBefore;
    const QString output = QString::fromLatin1(child.readAllStandardOutput());
    const auto match = QRegularExpression(QStringLiteral("painted (\\d+) peak (\\d+)")).match(output);
    if (!match.hasMatch()) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(program),
                     qPrintable(QString::fromLatin1(child.readAllStandardError())));
        return {0, 0, 0};
    }
    return {(match.captured(1).toLongLong() - started) / 1000.0, processor, match.captured(2).toLongLong() / 1024.0};
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

int drive(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 25;
    const QString program = QCoreApplication::applicationFilePath();
    const QString bareProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_bare_window");
    QTemporaryDir appData;
    QList<double> appTimes, appProcessor, appPeaks, bareTimes, bareProcessor, barePeaks;
    for (int i = 0; i < runs; ++i) { // interleaved, so both see the same machine
        const Sample app = measure(program, {QStringLiteral("--app")}, appData.path());
        const Sample bare = measure(bareProgram, {}, appData.path());
        appTimes.append(app.milliseconds);
        appProcessor.append(app.processorMilliseconds);
        appPeaks.append(app.peakMegabytes);
        bareTimes.append(bare.milliseconds);
        bareProcessor.append(bare.processorMilliseconds);
        barePeaks.append(bare.peakMegabytes);
    }
    std::printf("%-22s %14s %14s %14s\n", "median of runs", "first paint ms", "processor ms", "peak RSS MiB");
    std::printf("%-22s %14.1f %14.1f %14.1f\n", "payroll dashboard", median(appTimes), median(appProcessor),
                median(appPeaks));
    std::printf("%-22s %14.1f %14.1f %14.1f\n", "bare window program", median(bareTimes), median(bareProcessor),
                median(barePeaks));
    std::printf("%-22s %14.2f %14.2f %14.2f\n", "ratio", median(appTimes) / median(bareTimes),
                median(appProcessor) / median(bareProcessor), median(appPeaks) / median(barePeaks));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--app")
        return runApp(argc, argv);
    return drive(argc, argv);
}
