#include "app/payroll_app.h"
#include "app/qt_services.h"

#include <QApplication>
#include <QSqlDatabase>

#include <iostream>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    // The data store needs the SQLite driver; without it there is nothing the program can do.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        std::cerr << "Cannot load the SQLite driver (QSQLITE); available drivers: "
                  << QSqlDatabase::drivers().join(QStringLiteral(", ")).toStdString() << std::endl;
        return 1;
    }

    for (const QString &service : registerQtServices())
        std::cout << "Could not register the platform service: " << service.toStdString() << std::endl;

    PayrollApp::configure(application);
    PayrollApp window;
    window.show();
    return application.exec();
}
