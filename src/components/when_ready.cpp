#include "components/when_ready.h"

#include <iostream>

void reportUnhandledError(const QString &message)
{
    std::cerr << "Unhandled error: " << message.toStdString() << std::endl;
}

namespace detail {

void reportUnhandled(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        reportUnhandledError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportUnhandledError(QStringLiteral("unknown error"));
    }
}

} // namespace detail
