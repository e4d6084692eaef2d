#pragma once

#include <QStringList>

// Registers the Qt implementations of every platform service. Gives the names of the services
// that could not be registered; the program goes on without them.
QStringList registerQtServices();
