#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>

#include <exception>
#include <type_traits>
#include <utility>

// Writes an error nobody handles to the console (standard error), one line.
void reportUnhandledError(const QString &message);

namespace detail {
// Writes the error to the console and, where the receiver is (or lies inside) a widget, shows
// "❌ <failure>: <reason>" on that widget's window, or on a dialog that window holds open.
void reportFailure(QObject *receiver, const QString &failure, const std::exception_ptr &error);
} // namespace detail

// Continues an asynchronous operation on the UI thread for as long as `receiver` lives: when the
// future finishes, onResult gets its value (or nothing, for QFuture<void>). When the receiver has
// been destroyed first, nothing happens. A failed operation does not call onResult, so the screen
// keeps what it shows: it writes one line to standard error and shows a transient message, "❌ " +
// `failure` (what could not be done, such as "تعذّر حفظ الشركة") + ": " + the reason. Then, whether
// the operation succeeded or failed, `always` runs: it ends what the screen began with the operation
// (a run in progress).
template <typename T, typename OnResult, typename Always>
void whenReady(QObject *receiver, QFuture<T> future, const QString &failure, OnResult onResult, Always always)
{
    auto *watcher = new QFutureWatcher<T>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                     [watcher, receiver = QPointer<QObject>(receiver), failure, onResult = std::move(onResult),
                      always = std::move(always)]() mutable {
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
                             detail::reportFailure(receiver, failure, std::current_exception());
                         }
                         always();
                     });
    watcher->setFuture(std::move(future));
}

template <typename T, typename OnResult>
void whenReady(QObject *receiver, QFuture<T> future, const QString &failure, OnResult onResult)
{
    whenReady(receiver, std::move(future), failure, std::move(onResult), [] {});
}
