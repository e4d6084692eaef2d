#pragma once

#include "documents/printable_document.h"
#include "platform/services.h"

#include <QList>
#include <QUrl>

// Doubles of the platform services: they answer at once with what the test set beforehand and
// record what they were asked. install() registers a fresh set and gives access to it.
struct FakeDatePicker final : DatePicker {
    std::optional<QDate> answer;
    struct Request {
        QDate initial, first, last;
    };
    QList<Request> requests;
    QFuture<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) override;
};

struct FakeFilePicker final : FilePicker {
    std::optional<QString> answer;
    QList<QList<FileTypeGroup>> requests;
    QStringList suggestedNames; // of the save requests, which are recorded in requests too
    QFuture<std::optional<QString>> pickFile(const QList<FileTypeGroup> &groups) override;
    QFuture<std::optional<QString>> pickSaveFile(const QString &suggestedName,
                                                 const QList<FileTypeGroup> &groups) override;
};

struct FakeUrlOpener final : UrlOpener {
    bool openable = true;
    QList<QUrl> opened;
    QFuture<bool> canOpen(const QUrl &url) override;
    QFuture<bool> open(const QUrl &url) override;
};

struct FakePrintPreview final : PrintPreview {
    struct Request {
        QString jobName;
        std::shared_ptr<const PrintableDocument> document;
        QString suggestedFileName;
    };
    QList<Request> requests;
    QFuture<void> preview(const QString &jobName, std::shared_ptr<const PrintableDocument> document,
                          const QString &suggestedFileName) override;
};

struct FakeClipboard final : Clipboard {
    QStringList texts;
    void setText(const QString &text) override { texts.append(text); }
};

struct FakeServices {
    FakeDatePicker *datePicker;
    FakeFilePicker *filePicker;
    FakeUrlOpener *urlOpener;
    FakePrintPreview *printPreview;
    FakeClipboard *clipboard;

    static FakeServices install();
    // The same, for screens shown as the program shows them: right to left, in the Arabic of Algeria.
    static FakeServices installForScreens();
    // Forgets what the doubles were asked.
    void forgetRequests() const;
};
