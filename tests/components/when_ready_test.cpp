#include "components/when_ready.h"

#include "components/transient_message.h"
#include "data/database.h"
#include "support/stream_capture.h"

#include <QApplication>
#include <QDialog>
#include <QtTest>

#include <iostream>
#include <memory>
#include <stdexcept>

Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

const QString failure = QStringLiteral("تعذّر حفظ الشركة");

QFuture<int> failed(const std::exception_ptr &error)
{
    return QtFuture::makeExceptionalFuture<int>(error);
}

QFuture<int> failedInTheStore()
{
    return failed(std::make_exception_ptr(DatabaseError(QStringLiteral("no such table: entreprises"))));
}

// Returns once every answer whenReady was given before the call has been delivered: they arrive in
// the order their operations finished, and a finished one is delivered in the order it was given.
void deliverEarlierAnswers()
{
    QObject probe;
    bool delivered = false;
    whenReady(&probe, QtFuture::makeReadyFuture(), failure, [&delivered] { delivered = true; });
    QTRY_VERIFY(delivered);
}

} // namespace

class WhenReadyTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_window = std::make_unique<QWidget>(); }

    void cleanup() { m_window.reset(); }

    void givesTheResultAndShowsNothing()
    {
        QWidget *inside = shownWindowWithChild();
        int result = 0;
        whenReady(inside, QtFuture::makeReadyFuture(7), failure, [&result](int value) { result = value; });
        QTRY_COMPARE(result, 7);
        QVERIFY(!TransientMessage::current(m_window.get()));
    }

    // The user reads what could not be done and the engine's reason where the store gives one; the
    // console keeps the technical text; the screen is left as it was.
    void showsAFailureOnTheReceiversWindow_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("console");

        QTest::newRow("the store") << std::make_exception_ptr(DatabaseError(QStringLiteral("disk I/O error")))
                                   << QStringLiteral("❌ تعذّر حفظ الشركة: disk I/O error")
                                   << QStringLiteral("Unhandled error: disk I/O error\n");
        QTest::newRow("another exception") << std::make_exception_ptr(std::runtime_error("bad font table"))
                                           << QStringLiteral("❌ تعذّر حفظ الشركة: حدث خطأ غير متوقع")
                                           << QStringLiteral("Unhandled error: bad font table\n");
        QTest::newRow("not an exception")
            << std::make_exception_ptr(42) << QStringLiteral("❌ تعذّر حفظ الشركة: حدث خطأ غير متوقع")
            << QStringLiteral("Unhandled error: unknown error\n");
    }

    void showsAFailureOnTheReceiversWindow()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(QString, shown);
        QFETCH(QString, console);

        QWidget *inside = shownWindowWithChild();
        StreamCapture errors(std::cerr);
        bool called = false;
        whenReady(inside, failed(error), failure, [&called](int) { called = true; });
        QTRY_VERIFY(TransientMessage::current(m_window.get()));
        QCOMPARE(TransientMessage::current(m_window.get())->text(), shown);
        QCOMPARE(errors.text(), console);
        QVERIFY(!called);
    }

    // A receiver that is no widget shows its failure on the widget it belongs to; one that belongs to
    // none has the console line alone.
    void findsTheNearestWidget()
    {
        QWidget *inside = shownWindowWithChild();
        QObject alone;
        StreamCapture errors(std::cerr);
        whenReady(&alone, failedInTheStore(), failure, [](int) {});
        deliverEarlierAnswers();
        QCOMPARE(errors.text(), QStringLiteral("Unhandled error: no such table: entreprises\n"));
        for (QWidget *widget : QApplication::allWidgets())
            QVERIFY(!qobject_cast<TransientMessage *>(widget));

        auto *helper = new QObject(inside);
        whenReady(helper, failedInTheStore(), failure, [](int) {});
        QTRY_VERIFY(TransientMessage::current(m_window.get()));
    }

    void saysNothingForADestroyedReceiver()
    {
        QWidget *inside = shownWindowWithChild();
        StreamCapture errors(std::cerr);
        whenReady(inside, failedInTheStore(), failure, [](int) {});
        delete inside;
        deliverEarlierAnswers();
        QVERIFY(!TransientMessage::current(m_window.get()));
        QCOMPARE(errors.text(), QString());
    }

    // A message behind a modal dialog would go unseen: it goes on the dialog.
    void showsAFailureOnTheDialogHeldOpen()
    {
        QWidget *inside = shownWindowWithChild();
        auto *dialog = new QDialog(m_window.get());
        dialog->resize(300, 200);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        whenReady(inside, failedInTheStore(), failure, [](int) {});
        QTRY_VERIFY(TransientMessage::current(dialog));
        QCOMPARE(TransientMessage::current(dialog)->text(),
                 QStringLiteral("❌ تعذّر حفظ الشركة: no such table: entreprises"));
        QVERIFY(!TransientMessage::current(m_window.get()));
    }

private:
    // The window, shown, and a widget two levels inside it.
    QWidget *shownWindowWithChild()
    {
        auto *child = new QWidget(new QWidget(m_window.get()));
        m_window->resize(600, 400);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qFatal("the window was not shown");
        return child;
    }

    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(WhenReadyTest)
#include "when_ready_test.moc"
