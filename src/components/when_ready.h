#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <exception>
#include <type_traits>
#include <utility>

// Writes an error nobody handles to the console (standard error), one line.
void reportUnhandledError(const QString &message);

namespace detail {
void reportUnhandled(const std::exception_ptr &error);
}

// Continues an asynchronous operation on the UI thread for as long as `receiver` lives: when the
// future finishes, onResult gets its value (or nothing, for QFuture<void>). When the receiver has
// been destroyed first, nothing happens. A failed operation writes one line to standard error and
// does not call onResult, so the screen keeps what it shows.
template <typename T, typename OnResult>
void whenReady(QObject *receiver, QFuture<T> future, OnResult onResult)
{
    auto *watcher = new QFutureWatcher<T>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                     [watcher, onResult = std::move(onResult)]() mutable {
                         watcher->deleteLater();
                         QFuture<T> done = watcher->future();
                         try {
                             if constexpr (std::is_void_v<T>) {
                                 done.waitForFinished(); // rethrows the operation's error
                                 onResult();
                             } else {
                                 onResult(done.result());
                             }
                         } catch (...) {
                             detail::reportUnhandled(std::current_exception());
                         }
                     });
    watcher->setFuture(std::move(future));
}
