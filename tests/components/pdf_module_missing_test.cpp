// The PDF module is a library the program loads when it first shows a PDF. Where it cannot be
// found, a PDF view says the document cannot be opened, and the program goes on.

#include "components/pdf_page_row.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

class PdfModuleMissingTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_emptyFolder;

private slots:
    void initTestCase()
    {
        // Neither this folder nor the test program's own holds the module.
        qputenv("PAYROLL_MODULE_DIR", QFile::encodeName(m_emptyFolder.path()));
    }

    void viewSaysTheDocumentCannotBeOpened()
    {
        for (int attempt = 0; attempt < 2; ++attempt) { // the second view does not look again, nor fail otherwise
            PdfPageRow view;
            view.resize(600, 500);
            view.show();
            view.open(QStringLiteral(":/assets/ATS.pdf"));
            QCOMPARE(view.state(), PdfPageRow::State::Error);
            QVERIFY(view.statusLabel()->isVisible());
            QCOMPARE(view.statusLabel()->text(), QStringLiteral("⚠️ تعذر فتح المستند"));
            QCOMPARE(view.pageCount(), 0);
            view.setCurrentPage(1); // nothing to move to
            QCOMPARE(view.currentPage(), 0);
        }
    }
};

QTEST_MAIN(PdfModuleMissingTest)
#include "pdf_module_missing_test.moc"
