/*
 * Keeps one implementation of each platform service for the whole process. Each accessor returns
 * the registered object or, while none is set, one shared fallback that implements all five
 * interfaces. The fallback answers every request at once as cancelled or refused, or drops it. A
 * setter replaces and destroys the previous object, so a reference taken from an accessor before
 * that call no longer points to a live object.
 */
#include "platform/services.h"

namespace {

// Stands in until start-up registers a real service: cancels every request.
class Unavailable final : public DatePicker,
                          public FilePicker,
                          public UrlOpener,
                          public PrintPreview,
                          public Clipboard {
public:
    QFuture<std::optional<QDate>> pickDate(QDate, QDate, QDate) override
    {
        // nullopt is the interface's answer for a cancelled pick.
        return QtFuture::makeReadyFuture(std::optional<QDate>());
    }
    QFuture<std::optional<QString>> pickFile(const QList<FileTypeGroup> &) override
    {
        return QtFuture::makeReadyFuture(std::optional<QString>());
    }
    QFuture<std::optional<QString>> pickSaveFile(const QString &, const QList<FileTypeGroup> &) override
    {
        return QtFuture::makeReadyFuture(std::optional<QString>());
    }
    // false reports that the address cannot be opened.
    QFuture<bool> canOpen(const QUrl &) override { return QtFuture::makeReadyFuture(false); }
    QFuture<bool> open(const QUrl &) override { return QtFuture::makeReadyFuture(false); }
    QFuture<void> preview(const QString &, std::shared_ptr<const PrintableDocument>, const QString &) override
    {
        // The returned future is already finished, as if the dialog had closed at once.
        return QtFuture::makeReadyFuture();
    }
    // The text is dropped.
    void setText(const QString &) override { }
};

// This one object serves as the fallback for all five services.
Unavailable unavailable;
std::unique_ptr<DatePicker> datePickerService;
std::unique_ptr<FilePicker> filePickerService;
std::unique_ptr<UrlOpener> urlOpenerService;
std::unique_ptr<PrintPreview> printPreviewService;
std::unique_ptr<Clipboard> clipboardService;

// The fallback converts to whichever base class the Service is.
template <typename Service> Service &registered(const std::unique_ptr<Service> &service)
{
    if (service)
        return *service;
    return unavailable;
}

} // namespace

namespace services {

DatePicker &datePicker()
{
    return registered(datePickerService);
}
FilePicker &filePicker()
{
    return registered(filePickerService);
}
UrlOpener &urlOpener()
{
    return registered(urlOpenerService);
}
PrintPreview &printPreview()
{
    return registered(printPreviewService);
}
Clipboard &clipboard()
{
    return registered(clipboardService);
}

void setDatePicker(std::unique_ptr<DatePicker> service)
{
    // Passing a null pointer brings back the fallback.
    datePickerService = std::move(service);
}
void setFilePicker(std::unique_ptr<FilePicker> service)
{
    filePickerService = std::move(service);
}
void setUrlOpener(std::unique_ptr<UrlOpener> service)
{
    urlOpenerService = std::move(service);
}
void setPrintPreview(std::unique_ptr<PrintPreview> service)
{
    printPreviewService = std::move(service);
}
void setClipboard(std::unique_ptr<Clipboard> service)
{
    clipboardService = std::move(service);
}

} // namespace services
