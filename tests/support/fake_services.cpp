/*
 * Each double records what it is asked and returns a future that is already finished, holding the
 * answer the test put in its field. install() makes one of each, hands each to services as a
 * unique_ptr and keeps a plain pointer to it. A test then sets the answers and reads the records
 * through those pointers. forgetRequests() clears the records between steps and keeps the answers.
 */
#include "support/fake_services.h"

#include <QGuiApplication>
#include <QLocale>

QFuture<std::optional<QDate>> FakeDatePicker::pickDate(QDate initial, QDate first, QDate last)
{
    requests.append({initial, first, last});
    // The answer is copied into the future at call time, so a later change to answer affects only
    // later requests.
    return QtFuture::makeReadyFuture(answer);
}

QFuture<std::optional<QString>> FakeFilePicker::pickFile(const QList<FileTypeGroup> &groups)
{
    requests.append(groups);
    return QtFuture::makeReadyFuture(answer);
}

// The suggested name is recorded here, then the request goes through pickFile, so it is also
// recorded in requests and gets the same answer.
QFuture<std::optional<QString>> FakeFilePicker::pickSaveFile(const QString &suggestedName,
                                                             const QList<FileTypeGroup> &groups)
{
    suggestedNames.append(suggestedName);
    return pickFile(groups);
}

QFuture<bool> FakeUrlOpener::canOpen(const QUrl &)
{
    // Not recorded; the answer comes only from openable.
    return QtFuture::makeReadyFuture(openable);
}

QFuture<bool> FakeUrlOpener::open(const QUrl &url)
{
    opened.append(url);
    // Reports success whatever openable holds.
    return QtFuture::makeReadyFuture(true);
}

QFuture<void> FakePrintPreview::preview(const QString &jobName, std::shared_ptr<const PrintableDocument> document,
                                        const QString &suggestedFileName)
{
    // Keeping the shared pointer keeps the document alive, so a test can inspect it after the
    // screen lets it go.
    requests.append({jobName, std::move(document), suggestedFileName});
    return QtFuture::makeReadyFuture();
}

FakeServices FakeServices::install()
{
    // Each new object goes at once into a unique_ptr passed to services; FakeServices keeps only
    // plain pointers.
    FakeServices fakes {new FakeDatePicker, new FakeFilePicker, new FakeUrlOpener, new FakePrintPreview,
                        new FakeClipboard};
    services::setDatePicker(std::unique_ptr<DatePicker>(fakes.datePicker));
    services::setFilePicker(std::unique_ptr<FilePicker>(fakes.filePicker));
    services::setUrlOpener(std::unique_ptr<UrlOpener>(fakes.urlOpener));
    services::setPrintPreview(std::unique_ptr<PrintPreview>(fakes.printPreview));
    services::setClipboard(std::unique_ptr<Clipboard>(fakes.clipboard));
    return fakes;
}

FakeServices FakeServices::installForScreens()
{
    // Set before the doubles are installed, so screens built afterwards lay out right to left and
    // format in that locale.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Algeria));
    return install();
}

// Can be const because only the pointed-to doubles change, not the pointers.
void FakeServices::forgetRequests() const
{
    datePicker->requests.clear();
    filePicker->requests.clear();
    filePicker->suggestedNames.clear();
    urlOpener->opened.clear();
    printPreview->requests.clear();
    clipboard->texts.clear();
}
