/*
 * Exercises the Qt-backed services that registerQtServices installs, after configure has set up
 * the application. Each service call returns a QFuture and may show its dialog only later. A test
 * therefore waits for the dialog with openDialog under QTRY_VERIFY, drives it, then waits for the
 * future and checks its result. TwoPageDocument records the devices it was painted on, which shows
 * whether a PDF or a preview painted again. The last test swaps in a FakeFilePicker and registers
 * the Qt services again at its end.
 */
#include "app/payroll_app.h"
#include "app/qt_services.h"
#include "platform/services.h"
#include "support/fake_services.h"
#include "support/pdf_text.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QtTest>

namespace {

// Gives the first visible top-level widget of the type, or nullptr while none is shown, which lets
// QTRY_VERIFY poll until the dialog appears.
template <typename Dialog> Dialog *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<Dialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Two pages of text; remembers the devices it was drawn on.
class TwoPageDocument final : public PrintableDocument {
public:
    // Mutable because paint is const; each call adds the device it drew on.
    mutable QList<QPaintDevice *> paintedOn;

    QPageLayout pageLayout() const override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    }

    void paint(QPainter &painter, QPagedPaintDevice &device) const override
    {
        paintedOn.append(&device);
        painter.drawText(100, 100, QStringLiteral("page 1"));
        // The second text goes on a new page, so the document has exactly two pages.
        device.newPage();
        painter.drawText(100, 100, QStringLiteral("page 2"));
    }

    QString title() const override { return QStringLiteral("Two pages"); }
    QString author() const override { return QStringLiteral("Mirvane"); }
};

} // namespace

class QtServicesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PayrollApp::configure(*qApp);
        // The registration is expected to return an empty list.
        QCOMPARE(registerQtServices(), QStringList());
    }

    void datePickerOffersTheRangeAndMarksTheAlgerianWeekend()
    {
        const QFuture<std::optional<QDate>> chosen
            = services::datePicker().pickDate(QDate(2021, 7, 5), QDate(1900, 1, 1), QDate(2100, 1, 1));
        QDialog *dialog = nullptr;
        // The extra parentheses mark the assignment inside the condition as meant.
        QTRY_VERIFY((dialog = openDialog<QDialog>()));
        auto *calendar = dialog->findChild<QCalendarWidget *>();
        QCOMPARE(calendar->selectedDate(), QDate(2021, 7, 5));
        QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
        const QColor weekend = calendar->weekdayTextFormat(Qt::Friday).foreground().color();
        // Friday and Saturday share one colour and Sunday has another, so the weekend shown is
        // Friday and Saturday.
        QCOMPARE(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), weekend);
        QVERIFY(calendar->weekdayTextFormat(Qt::Sunday).foreground().color() != weekend);

        calendar->setSelectedDate(QDate(2019, 3, 1));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(chosen.isFinished());
        // The result is the date selected when OK was pressed, not the initial one.
        QCOMPARE(chosen.result(), std::optional(QDate(2019, 3, 1)));
    }

    void cancelledDatePickerGivesNothing()
    {
        const auto chosen = services::datePicker().pickDate(QDate(2021, 7, 5), QDate(1900, 1, 1), QDate(2100, 1, 1));
        QDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<QDialog>()));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QTRY_VERIFY(chosen.isFinished());
        // Cancelling finishes the future with no date.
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
        // Each group becomes one filter: its name, then its extensions as wildcards in brackets.
        QCOMPARE(dialog->nameFilters(), QStringList {QStringLiteral("images (*.jpg *.jpeg *.png)")});
        dialog->setDirectory(dir.path());
        dialog->selectFile(logo);
        // accept is invoked by name as a slot, as if the dialog's own button were pressed.
        QMetaObject::invokeMethod(dialog, "accept");
        QTRY_VERIFY(chosen.isFinished());
        QCOMPARE(chosen.result(), std::optional(logo));
    }

    void urlOpenerAcceptsOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << "https://www.youtube.com/" << true;
        QTest::newRow("http") << "http://example.org/channel" << true;
        // Only http and https addresses with a host are expected to be openable.
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("empty") << "" << false;
    }

    void urlOpenerAcceptsOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, openable);
        // result() waits for the future to finish.
        QCOMPARE(services::urlOpener().canOpen(QUrl(address)).result(), openable);
    }

    void saveFileDialogSuggestsTheNameAndAddsTheSuffix()
    {
        QTemporaryDir dir;
        const auto chosen = services::filePicker().pickSaveFile(QStringLiteral("fiche.pdf"), {{"PDF", {"pdf"}}});
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<QFileDialog>()));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("pdf"));
        dialog->setDirectory(dir.path());
        dialog->selectFile(dir.filePath(QStringLiteral("copie")));
        QMetaObject::invokeMethod(dialog, "accept");
        QTRY_VERIFY(chosen.isFinished());
        // The name typed without a suffix comes back with .pdf added from the default suffix.
        QCOMPARE(chosen.result(), std::optional(dir.filePath(QStringLiteral("copie.pdf"))));
    }

    void documentPdfIsItsDrawingAndTheSameBytesEachTime()
    {
        TwoPageDocument document;
        const QByteArray pdf = document.pdfBytes();
        QCOMPARE(pdfPageTexts(pdf), (QStringList {"page 1", "page 2"}));
        // A second call gives the same bytes, and paintedOn staying at one shows that the second
        // call did not paint again.
        QCOMPARE(document.pdfBytes(), pdf);
        QCOMPARE(document.paintedOn.size(), 1);
    }

    void printPreviewDrawsTheDocumentOnThePrinterAndCompletesWhenClosed()
    {
        auto document = std::make_shared<TwoPageDocument>();
        const QFuture<void> done
            = services::printPreview().preview(QStringLiteral("Document"), document, QStringLiteral("fiche.pdf"));
        QPrintPreviewDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<QPrintPreviewDialog>()));
        // The preview renders after the dialog shows, so the page count is polled.
        QTRY_COMPARE(dialog->findChild<QPrintPreviewWidget *>()->pageCount(), 2);
        QPrinter *printer = dialog->printer();
        // The document must have been drawn on this very printer.
        QVERIFY(document->paintedOn.contains(static_cast<QPaintDevice *>(printer)));
        QCOMPARE(printer->docName(), QStringLiteral("Document"));
        QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A4);
        // The future stays open while the preview is shown and finishes only once the preview is
        // closed.
        QVERIFY(!done.isFinished());
        dialog->reject();
        QTRY_VERIFY(done.isFinished());
    }

    void printPreviewSavesExactlyTheDocumentsBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
        // setFilePicker takes ownership through the unique_ptr; the raw pointer is kept to set the
        // answer and to read the suggested names afterwards.
        FakeFilePicker *picker = new FakeFilePicker;
        picker->answer = path;
        services::setFilePicker(std::unique_ptr<FilePicker>(picker));
        auto document = std::make_shared<TwoPageDocument>();
        const QFuture<void> done = services::printPreview().preview(QStringLiteral("Document"), document,
                                                                    QStringLiteral("fiche_paie_Ali_2024-03.pdf"));
        QPrintPreviewDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<QPrintPreviewDialog>()));
        // The save action is found by its object name.
        auto *save = dialog->findChild<QAction *>(QStringLiteral("savePdf"));
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("حفظ PDF"));
        save->trigger();
        QTRY_VERIFY(QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved file holds byte for byte the document's own PDF.
        QCOMPARE(file.readAll(), document->pdfBytes());
        // The file name passed to preview is the name offered to the picker.
        QCOMPARE(picker->suggestedNames, QStringList {QStringLiteral("fiche_paie_Ali_2024-03.pdf")});
        dialog->reject();
        QTRY_VERIFY(done.isFinished());
        // Puts the Qt services back in place of the fake picker.
        registerQtServices();
    }
};

QTEST_MAIN(QtServicesTest)
#include "qt_services_test.moc"
