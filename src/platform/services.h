#pragma once

#include <QDate>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// What the operating system provides to the screens, one small interface per service. Start-up
// registers the Qt implementations (qt_services.h); tests register doubles.

class DatePicker {
public:
    virtual ~DatePicker() = default;
    // The chosen date, or nullopt when the user cancels.
    virtual QFuture<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) = 0;
};

struct FileTypeGroup {
    QString label;
    QStringList extensions; // without the dot: "jpg", "png"
};

class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The full path of the chosen file, or nullopt when the user cancels.
    virtual QFuture<std::optional<QString>> pickFile(const QList<FileTypeGroup> &groups) = 0;
    // The full path under which to save a new file, starting from suggestedName; nullopt when the
    // user cancels. Asking before replacing an existing file is the dialog's business.
    virtual QFuture<std::optional<QString>> pickSaveFile(const QString &suggestedName,
                                                         const QList<FileTypeGroup> &groups)
        = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual QFuture<bool> canOpen(const QUrl &url) = 0;
    virtual QFuture<bool> open(const QUrl &url) = 0;
};

class PrintableDocument; // documents/printable_document.h

class PrintPreview {
public:
    virtual ~PrintPreview() = default;
    // Shows the document in the print and preview dialog; completes when the dialog closes. The
    // dialog also offers to save the document's PDF bytes, under suggestedFileName by default.
    virtual QFuture<void> preview(const QString &jobName, std::shared_ptr<const PrintableDocument> document,
                                  const QString &suggestedFileName)
        = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
};

// The registry: one implementation of each service for the whole process.
namespace services {

DatePicker &datePicker();
FilePicker &filePicker();
UrlOpener &urlOpener();
PrintPreview &printPreview();
Clipboard &clipboard();

void setDatePicker(std::unique_ptr<DatePicker> service);
void setFilePicker(std::unique_ptr<FilePicker> service);
void setUrlOpener(std::unique_ptr<UrlOpener> service);
void setPrintPreview(std::unique_ptr<PrintPreview> service);
void setClipboard(std::unique_ptr<Clipboard> service);

} // namespace services
