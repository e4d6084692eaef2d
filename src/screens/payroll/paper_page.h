#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"
#include "documents/payroll_papers.h"

#include <QFuture>
#include <QList>

#include <optional>

class PeriodChooser;
class QHBoxLayout;
class QLabel;
class QPushButton;
class RowComboBox;

// What the payroll's papers share: the choice of the company among all companies and those whose
// payslips outlive them (a deleted one is offered as "شركة محذوفة #id"), the choice of the period,
// a line that says what the period holds, and the export buttons, enabled only while the paper
// has lines. A subclass loads its paper each time the company or the period changes (_loadPaper)
// and shows it; a load that a later one overtakes is dropped.
class PaperPage : public TitledPage {
    Q_OBJECT

public:
    RowComboBox *companyChoice() const { return m_companies; }
    PeriodChooser *periodChooser() const { return m_period; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *pdfButton() const { return m_pdf; }
    // nullptr on a page without a CSV export.
    QPushButton *csvButton() const { return m_csv; }

    static const QString emptyPeriodText; // "لا توجد كشوف رواتب لهذه الفترة"

protected:
    enum class Exports { PdfOnly, PdfAndCsv };

    PaperPage(const QString &title, Exports exports, QWidget *parent);

    // Lays the page out: the company, then `extraChoice` (when given) and the period, the status
    // line, `content` taking the room left, the export buttons.
    void buildLayout(QWidget *content, QWidget *extraChoice = nullptr);

    // Loads the paper of the chosen company and period; called only while a company is chosen.
    virtual void _loadPaper() = 0;
    virtual void exportPdf() = 0;
    virtual void exportCsv() { }

    std::optional<qint64> entrepriseId() const;
    // The chosen company's header for the printed papers.
    PaperCompany company() const;

    // Runs onResult with the future's value unless another load started meanwhile or the page has
    // gone; the exports stay disabled until the result comes.
    template <typename T, typename OnResult> void load(QFuture<T> future, OnResult onResult);

    // What the period holds: with no line, the empty-period text, the exports disabled and told;
    // otherwise `status` (which may be empty), the exports enabled and `summary` told.
    void showOutcome(bool hasLines, const QString &status, const QString &summary);

    // Asks where to save the CSV file, under suggestedName by default, saves it and says so.
    void saveCsv(const QString &suggestedName, const QList<QStringList> &lines);
    // Opens the report in the print preview, which prints it or saves it ("حفظ PDF").
    void previewReport(const TableReport &report, const QString &suggestedName);
    // A file name: prefix, the company's name and the period, e.g. "livre_de_paie_Sarl Atlas_2026-03".
    QString fileName(const QString &prefix, const QString &period) const;

private:
    void _loadEntreprises();
    void reload();
    void setExportsEnabled(bool enabled);

    QList<RowMap> m_entreprises;
    int m_loads = 0;
    RowComboBox *m_companies;
    PeriodChooser *m_period;
    QLabel *m_status;
    QPushButton *m_pdf;
    QPushButton *m_csv = nullptr;
};

#include "components/when_ready.h"

template <typename T, typename OnResult> void PaperPage::load(QFuture<T> future, OnResult onResult)
{
    const int ticket = ++m_loads;
    setExportsEnabled(false);
    whenReady(this, std::move(future), QStringLiteral("تعذّر تحميل كشوف الرواتب"),
              [this, ticket, onResult = std::move(onResult)](const T &result) {
                  if (ticket == m_loads)
                      onResult(result);
              });
}
