#pragma once

#include "components/titled_page.h"

class PdfPageRow;

// The work-and-salary certificate form delivered with the program, shown page by page under a
// notice that the feature is being developed. The document opens when the screen is first shown
// and is closed with the screen.
class PdfViewerScreen : public TitledPage {
    Q_OBJECT

public:
    static inline const QString documentResource = QStringLiteral(":/assets/ATS.pdf");

    explicit PdfViewerScreen(const QString &documentPath = documentResource, QWidget *parent = nullptr);

    // The viewer's handle on the document.
    PdfPageRow *pdfController() const { return m_pdfController; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_documentPath;
    PdfPageRow *m_pdfController;
    bool m_opened = false;
};
