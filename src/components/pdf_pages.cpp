/*
 * Finds the PDF module's entry point by trying candidate folders in a fixed order and makes
 * readers through it. The lookup runs only on the first load() call, so a module that cannot be
 * found is reported to standard error once, and every later load() returns nullptr without
 * searching again.
 */
#include "components/pdf_pages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <cstdio>

namespace {

QStringList moduleFolders()
{
    QStringList folders;
    // An unset or empty variable adds no folder; the program's folder and then the install folder
    // are tried in every case.
    const QString chosen = qEnvironmentVariable("PAYROLL_MODULE_DIR");
    if (!chosen.isEmpty())
        folders.append(chosen);
    const QString programFolder = QCoreApplication::applicationDirPath();
    folders.append(programFolder);
    folders.append(QDir::cleanPath(programFolder + QStringLiteral("/../" PAYROLL_MODULE_INSTALL_DIR)));
    return folders;
}

NewPdfPages resolveModule()
{
    QStringList failures;
    for (const QString &folder : moduleFolders()) {
        // Never unloaded: the readers it makes live until the program ends at the latest.
        QLibrary module(folder + QStringLiteral("/payroll_pdf"));
        // The first folder whose library exports the entry point wins; the QLibrary object going
        // out of scope does not unload the library.
        if (const auto entry = reinterpret_cast<NewPdfPages>(module.resolve(PAYROLL_NEW_PDF_PAGES)))
            return entry;
        failures.append(module.errorString());
    }
    std::fprintf(stderr, "The PDF module could not be loaded: %s\n", qPrintable(failures.join(QStringLiteral("; "))));
    return nullptr;
}

} // namespace

std::unique_ptr<PdfPages> PdfPages::load(Listener listener)
{
    // Function-local static: resolved on the first call only, and a failed lookup stays null for
    // the rest of the run.
    static const NewPdfPages entry = resolveModule();
    return std::unique_ptr<PdfPages>(entry ? entry(std::move(listener)) : nullptr);
}
