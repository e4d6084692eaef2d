#include "components/when_ready.h"

#include <QException>

namespace detail {

void reportUnhandled(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        std::cerr << "Unhandled error: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Unhandled error" << std::endl;
    }
}

} // namespace detail
