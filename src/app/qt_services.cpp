/*
 * Provides the Qt Widgets versions of the platform services: a date picker, a file picker, a URL
 * opener, a print preview and a clipboard, which registerQtServices installs. Each dialog is made
 * on the heap, deletes itself on close and is shown with open(), which does not block. It answers
 * through a QPromise that its finished slot holds in a shared_ptr, so the returned future
 * completes when the user closes the dialog, and a cancel gives std::nullopt. The print preview's
 * save action goes back through the registered file picker to choose where the PDF goes.
 */
#include "app/qt_services.h"

#include "components/accessibility.h"

#include "documents/printable_document.h"
#include "platform/services.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPromise>
#include <QSaveFile>
#include <QTextCharFormat>
#include <QToolBar>
#include <QVBoxLayout>

#include <iostream>
#include <memory>

namespace {

// The window that has the focus, or null when none has, in which case the dialog opens as a window
// of its own.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

// Marks Algeria's weekend, Friday and Saturday, instead of Qt's Saturday and Sunday.
void markAlgerianWeekend(QCalendarWidget *calendar)
{
    QTextCharFormat weekday;
    QTextCharFormat weekend;
    weekend.setForeground(QColor(0xD3, 0x2F, 0x2F));
    // Sunday gets a plain format so it loses Qt's weekend colour, while Friday and Saturday take
    // the red format below.
    for (Qt::DayOfWeek day : {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday, Qt::Sunday})
        calendar->setWeekdayTextFormat(day, weekday);
    for (Qt::DayOfWeek day : {Qt::Friday, Qt::Saturday})
        calendar->setWeekdayTextFormat(day, weekend);
    calendar->setFirstDayOfWeek(Qt::Saturday);
}

class QtDatePicker final : public DatePicker {
public:
    QFuture<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) override
    {
        // Held in a shared_ptr so that the finished slot, stored by the dialog, keeps the promise
        // alive after pickDate returns. It is started here so the future reports running until the
        // dialog closes.
        auto promise = std::make_shared<QPromise<std::optional<QDate>>>();
        promise->start();
        auto *dialog = new QDialog(dialogParent());
        // The finished slot reads the calendar before this deletion takes place.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(QStringLiteral("اختر التاريخ"));
        auto *calendar = new QCalendarWidget;
        calendar->setAccessibleName(QStringLiteral("التقويم"));
        calendar->setDateRange(first, last);
        calendar->setSelectedDate(initial);
        calendar->setGridVisible(true);
        markAlgerianWeekend(calendar);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        auto *layout = new QVBoxLayout(dialog);
        layout->addWidget(calendar);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        // Double-clicking a day or pressing Enter on it accepts the dialog, just as OK does.
        QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
        // The arrows move through the days of a grid whose cells are named by their day's number alone.
        QObject::connect(calendar, &QCalendarWidget::selectionChanged, calendar, [calendar] {
            Announcement::announce(calendar, QLocale().toString(calendar->selectedDate(), QLocale::LongFormat));
        });
        // Accepting gives the selected date, while Cancel, Escape or closing the window gives
        // nullopt. The result is added before finish so that anyone waiting sees the value.
        QObject::connect(dialog, &QDialog::finished, dialog, [promise, calendar](int result) {
            promise->addResult(result == QDialog::Accepted ? std::optional(calendar->selectedDate()) : std::nullopt);
            promise->finish();
        });
        dialog->open();
        return promise->future();
    }
};

class QtFilePicker final : public FilePicker {
public:
    QFuture<std::optional<QString>> pickFile(const QList<FileTypeGroup> &groups) override
    {
        auto *dialog = fileDialog(groups);
        dialog->setFileMode(QFileDialog::ExistingFile);
        return answer(dialog);
    }

    QFuture<std::optional<QString>> pickSaveFile(const QString &suggestedName,
                                                 const QList<FileTypeGroup> &groups) override
    {
        auto *dialog = fileDialog(groups);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // A name typed without a suffix gets the first group's first extension, for example pdf
        // when saving a PDF.
        if (!groups.isEmpty() && !groups.first().extensions.isEmpty())
            dialog->setDefaultSuffix(groups.first().extensions.first());
        dialog->selectFile(suggestedName);
        return answer(dialog);
    }

private:
    // Each group becomes one filter: a group labelled Images with png and jpg gives "Images (*.png
    // *.jpg)". With no groups, the filter list is empty.
    static QFileDialog *fileDialog(const QList<FileTypeGroup> &groups)
    {
        QStringList filters;
        for (const FileTypeGroup &group : groups) {
            QStringList patterns;
            for (const QString &extension : group.extensions)
                patterns.append(QStringLiteral("*.") + extension);
            filters.append(QStringLiteral("%1 (%2)").arg(group.label, patterns.join(QLatin1Char(' '))));
        }
        auto *dialog = new QFileDialog(dialogParent());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setNameFilters(filters);
        return dialog;
    }

    // The files are read in the slot, before the dialog is deleted. Only the first file is used,
    // and a rejection or an empty selection gives nullopt.
    static QFuture<std::optional<QString>> answer(QFileDialog *dialog)
    {
        auto promise = std::make_shared<QPromise<std::optional<QString>>>();
        promise->start();
        QObject::connect(dialog, &QFileDialog::finished, dialog, [promise, dialog](int result) {
            const QStringList files = dialog->selectedFiles();
            promise->addResult(result == QDialog::Accepted && !files.isEmpty() ? std::optional(files.first())
                                                                               : std::nullopt);
            promise->finish();
        });
        dialog->open();
        return promise->future();
    }
};

class QtUrlOpener final : public UrlOpener {
public:
    // True only for valid http or https addresses with a host, so mailto and file addresses give
    // false. The answer needs no waiting, so the future is already finished.
    QFuture<bool> canOpen(const QUrl &url) override
    {
        const QString scheme = url.scheme();
        return QtFuture::makeReadyFuture(url.isValid() && !url.host().isEmpty()
                                         && (scheme == QLatin1String("http") || scheme == QLatin1String("https")));
    }

    QFuture<bool> open(const QUrl &url) override { return QtFuture::makeReadyFuture(QDesktopServices::openUrl(url)); }
};

// Writes the document's PDF bytes where the user chooses; a failure is said in the dialog.
void savePdf(QWidget *dialog, std::shared_ptr<const PrintableDocument> document, const QString &suggestedName)
{
    // The continuation runs in the application's thread because of qApp. The QPointer becomes null
    // if the preview dialog is deleted while the picker is open; the warning is then skipped and
    // only the stderr line remains. QSaveFile writes to a temporary file and replaces the target
    // only on commit.
    auto chosen = services::filePicker().pickSaveFile(suggestedName, {{QStringLiteral("PDF"), {"pdf"}}});
    QPointer<QWidget> guard(dialog);
    chosen.then(qApp, [guard, document](const std::optional<QString> &path) {
        if (!path)
            return;
        QSaveFile file(*path);
        if (file.open(QIODevice::WriteOnly) && file.write(document->pdfBytes()) >= 0 && file.commit())
            return;
        std::cerr << "Saving " << path->toStdString() << " failed: " << file.errorString().toStdString() << std::endl;
        if (guard)
            QMessageBox::warning(guard, QStringLiteral("حفظ PDF"),
                                 QStringLiteral("❌ تعذر حفظ الملف: ") + file.errorString());
    });
}

class QtPrintPreview final : public PrintPreview {
public:
    QFuture<void> preview(const QString &jobName, std::shared_ptr<const PrintableDocument> document,
                          const QString &suggestedFileName) override
    {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        // The printer lives on the heap and is deleted by the destroyed connection below, once the
        // dialog that uses it is gone.
        auto *printer = new QPrinter(QPrinter::HighResolution);
        printer->setDocName(jobName);
        printer->setPageLayout(document->pageLayout());
        auto *dialog = new QPrintPreviewDialog(printer, dialogParent());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Each time the preview repaints, the whole document is drawn on the printer. The lambda's
        // copy of the shared_ptr keeps the document alive as long as the dialog exists.
        QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [document](QPrinter *target) {
            QPainter painter(target);
            document->paint(painter, *target);
        });
        // If the dialog has no tool bar, no save action is added.
        if (auto *toolBar = dialog->findChild<QToolBar *>()) {
            toolBar->addSeparator();
            QAction *save
                = toolBar->addAction(QIcon::fromTheme(QStringLiteral("document-save")), QStringLiteral("حفظ PDF"));
            save->setObjectName(QStringLiteral("savePdf"));
            save->setToolTip(QStringLiteral("حفظ PDF"));
            QObject::connect(save, &QAction::triggered, dialog,
                             [dialog, document, suggestedFileName] { savePdf(dialog, document, suggestedFileName); });
        }
        // The void future completes on any close, whether or not anything was printed.
        QObject::connect(dialog, &QDialog::finished, dialog, [promise] { promise->finish(); });
        QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
        dialog->open();
        return promise->future();
    }
};

class QtClipboard final : public Clipboard {
public:
    void setText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
};

} // namespace

// Returns the names of the services left unregistered. Only the clipboard can be left out, when Qt
// gives no clipboard, so an empty list means all five were installed.
QStringList registerQtServices()
{
    QStringList failed;
    services::setDatePicker(std::make_unique<QtDatePicker>());
    services::setFilePicker(std::make_unique<QtFilePicker>());
    services::setUrlOpener(std::make_unique<QtUrlOpener>());
    services::setPrintPreview(std::make_unique<QtPrintPreview>());
    if (QGuiApplication::clipboard())
        services::setClipboard(std::make_unique<QtClipboard>());
    else
        failed.append(QStringLiteral("clipboard"));
    return failed;
}
