#include "components/when_ready.h"

#include "components/transient_message.h"
#include "data/database.h"

#include <QApplication>
#include <QWidget>

#include <iostream>

void reportUnhandledError(const QString &message)
{
    std::cerr << "Unhandled error: " << message.toStdString() << std::endl;
}

namespace {

// The console's text and the user's text of an error. The user is given the engine's own words for a
// failure of the data store, and a plain sentence for anything else.
struct ErrorTexts {
    QString console;
    QString shown;
};

ErrorTexts textsOf(const std::exception_ptr &error)
{
    const QString unexpected = QStringLiteral("حدث خطأ غير متوقع");
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError &e) {
        return {e.message(), e.message()};
    } catch (const std::exception &e) {
        return {QString::fromUtf8(e.what()), unexpected};
    } catch (...) {
        return {QStringLiteral("unknown error"), unexpected};
    }
}

QWidget *nearestWidget(QObject *object)
{
    for (; object; object = object->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(object))
            return widget;
    }
    return nullptr;
}

// Where the user is looking: a modal dialog held open over the widget's window, or that window.
QWidget *windowInFront(QWidget *widget)
{
    QWidget *window = widget->window();
    QWidget *modal = QApplication::activeModalWidget();
    for (QWidget *owner = modal; owner; owner = owner->parentWidget()) {
        if (owner == window)
            return modal;
    }
    return window;
}

} // namespace

namespace detail {

void reportFailure(QObject *receiver, const QString &failure, const std::exception_ptr &error)
{
    const ErrorTexts texts = textsOf(error);
    reportUnhandledError(texts.console);
    if (QWidget *widget = nearestWidget(receiver))
        TransientMessage::show(windowInFront(widget),
                               QStringLiteral("❌ ") + failure + QStringLiteral(": ") + texts.shown);
}

} // namespace detail
