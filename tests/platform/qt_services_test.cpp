/*
 * Drives each Qt-backed platform service as a user would and checks what its future delivers. A
 * service call returns a QFuture at once and puts up a dialog. openDialog finds that dialog among
 * the visible top-level windows, the test clicks on it or calls into it, then waits for the future
 * to finish and compares its result. initTestCase has to run first: it configures the application
 * and registers the Qt services, and registration must report an empty list.
 */
#include "app/payroll_app.h"
#include "platform/qt_services.h"
#include "platform/services.h"

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QtTest>

namespace {

// Returns the first visible top-level window of the given dialog class, or null; the tests poll it
// with QTRY_VERIFY until the service's dialog is up.
template <typename Dialog>
Dialog *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<Dialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Writes a two-page A4 PDF into memory, one line of text per page, so the print preview has a
// known page count of 2.
QByteArray twoPagePdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("page 1"));
    writer.newPage();
    painter.drawText(100, 100, QStringLiteral("page 2"));
    // Ending the painter finishes the PDF in the buffer, so the bytes returned below form a
    // complete document.
    painter.end();
    return buffer.data();
}

} // namespace

class QtServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PayrollApp::configure(*qApp);
        // An empty list of messages means registration reported nothing wrong.
        QCOMPARE(registerQtServices(), QStringList());
    }

    void datePickerOffersTheRangeAndMarksTheAlgerianWeekend()
    {
        const QFuture<std::optional<QDate>> chosen
            = services::datePicker().pickDate(QDate(2021, 7, 5), QDate(1900, 1, 1), QDate(2100, 1, 1));
        QDialog *dialog = nullptr;
        // The doubled parentheses make the assignment itself the condition that QTRY_VERIFY
        // retries until a dialog is found.
        QTRY_VERIFY((dialog = openDialog<QDialog>()));
        auto *calendar = dialog->findChild<QCalendarWidget *>();
        QCOMPARE(calendar->selectedDate(), QDate(2021, 7, 5));
        QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
        // Friday and Saturday must share one weekend colour and Sunday must not, the weekend being
        // Friday and Saturday.
        const QColor weekend = calendar->weekdayTextFormat(Qt::Friday).foreground().color();
        QCOMPARE(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), weekend);
        QVERIFY(calendar->weekdayTextFormat(Qt::Sunday).foreground().color() != weekend);

        // A date other than the initial one proves the result carries the user's choice and not
        // the starting date.
        calendar->setSelectedDate(QDate(2019, 3, 1));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(chosen.isFinished());
        QCOMPARE(chosen.result(), std::optional(QDate(2019, 3, 1)));
    }

    void cancelledDatePickerGivesNothing()
    {
        const auto chosen = services::datePicker().pickDate(QDate(2021, 7, 5), QDate(1900, 1, 1), QDate(2100, 1, 1));
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<QDialog>()));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QTRY_VERIFY(chosen.isFinished());
        QCOMPARE(chosen.result(), std::nullopt);
    }

    void filePickerFiltersByGroupAndGivesThePath()
    {
        QTemporaryDir dir;
        const QString logo = dir.filePath(QStringLiteral("logo.png"));
        QImage(4, 4, QImage::Format_RGB32).save(logo);
        const auto chosen = services::filePicker().pickFile({{QStringLiteral("images"), {"jpg", "jpeg", "png"}}});
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<QFileDialog>()));
        // One group with three extensions becomes one filter: the group name, then its patterns in
        // brackets.
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("images (*.jpg *.jpeg *.png)")});
        dialog->setDirectory(dir.path());
        dialog->selectFile(logo);
        // Calls the dialog's accept slot directly, closing it with the selected file.
        QMetaObject::invokeMethod(dialog, "accept");
        QTRY_VERIFY(chosen.isFinished());
        QCOMPARE(chosen.result(), std::optional(logo));
    }

    void urlOpenerAcceptsOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openable");
        // Only http and https addresses with a host count as openable; a file address, an address
        // with no host and an empty string are refused.
        QTest::newRow("https") << "https://www.youtube.com/" << true;
        QTest::newRow("http") << "http://example.org/channel" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("empty") << "" << false;
    }

    void urlOpenerAcceptsOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, openable);
        // canOpen answers through a future, and result() waits for it.
        QCOMPARE(services::urlOpener().canOpen(QUrl(address)).result(), openable);
    }

    void printPreviewShowsEveryPageAndCompletesWhenClosed()
    {
        const QByteArray pdf = twoPagePdf();
        int asked = 0;
        // The document comes from a callback whose calls are counted in asked; the check below
        // requires at least one call, not exactly one.
        const QFuture<void> done = services::printPreview().preview(QStringLiteral("Document"),
                                                                    QPageSize(QPageSize::A4), [&] {
                                                                        ++asked;
                                                                        return pdf;
                                                                    });
        QPrintPreviewDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<QPrintPreviewDialog>()));
        // Polled until the preview shows both pages of the PDF.
        QTRY_COMPARE(dialog->findChild<QPrintPreviewWidget *>()->pageCount(), 2);
        QVERIFY(asked >= 1);
        QCOMPARE(dialog->printer()->docName(), QStringLiteral("Document"));
        // The future stays pending while the dialog is open and finishes only once it is closed,
        // here by reject.
        QVERIFY(!done.isFinished());
        dialog->reject();
        QTRY_VERIFY(done.isFinished());
    }
};

QTEST_MAIN(QtServicesTest)
#include "qt_services_test.moc"
