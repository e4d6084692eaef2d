#include "components/transient_message.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>

namespace {

QString spokenName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

} // namespace

class TransientMessageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }

    // Assistive technology reads the message itself (the alert it is sent cannot be observed on the
    // offscreen platform, where accessibility is never active).
    void isNamedByEachMessageItShows()
    {
        QWidget window;
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QString first = QStringLiteral("✅ تم إضافة الشركة بنجاح");
        const QString second = QStringLiteral("الرجاء اختيار شركة وكتابة اسم الفرع");
        TransientMessage::show(&window, first);
        TransientMessage *message = TransientMessage::current(&window);
        QVERIFY(message);
        QCOMPARE(spokenName(message), first);
        TransientMessage::show(&window, second); // replaces the one on show
        QCOMPARE(TransientMessage::current(&window), message);
        QCOMPARE(spokenName(message), second);
        QCOMPARE(message->text(), second);
    }
};

QTEST_MAIN(TransientMessageTest)
#include "transient_message_test.moc"
