// Takes the screenshot of the dashboard that the AppStream metadata shows: the program's window at
// 1280 x 800 on a fresh database, under whatever platform Qt runs on (offscreen will do).
//   dashboard_screenshot <screenshot.png>
// The image is kept in the repository (packaging/screenshots/dashboard.png); the "screenshot"
// target takes it again.

#include "app/payroll_app.h"
#include "app/qt_services.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <iostream>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: dashboard_screenshot <screenshot.png>" << std::endl;
        return 2;
    }
    QTemporaryDir data; // an empty application-data folder: the dashboard of a first start
    qputenv("APPDATA", data.path().toLocal8Bit());
    QApplication application(argc, argv);
    registerQtServices();
    PayrollApp::configure(application);
    PayrollApp window;
    window.resize(1280, 800);
    window.show();
    // The dashboard's loads answer within the first moments; then the window is drawn as it is.
    QTimer::singleShot(2000, &window, [&window, path = QString::fromLocal8Bit(argv[1])] {
        const bool saved = window.grab().save(path, "PNG");
        if (!saved)
            std::cerr << "dashboard_screenshot: cannot write " << path.toStdString() << std::endl;
        QApplication::exit(saved ? 0 : 1);
    });
    return application.exec();
}
