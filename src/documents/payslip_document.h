#pragma once

#include "data/row_map.h"
#include "data/salary_archive.h"
#include "documents/printable_document.h"
#include "payroll/element_salaire.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What a payslip prints, every value already a text; a missing value is an empty text.
struct PayslipContent {
    QString monthTitle; // "mars 2025"
    QString date; // "14/03/2025"
    // The information row: the worker's position, branch and account on the left; the worker's
    // whole name and social-security number on the right ("N ss: __________" when it is empty).
    QString position;
    QString branchName;
    QString ccpAccount;
    QString name;
    QString nss;
    // The row under it: the worker's matricule and hire date ("dd/MM/yyyy") on the left, the month's
    // days of absence and hours of overtime (formatQuantity) on the right. An empty hire date, absence
    // or overtime prints no line; an empty matricule prints its label alone.
    QString matricule;
    QString hireDate;
    QString absenceDays;
    QString overtimeHours;
    // The company lines; the NIF and NIS lines only when recorded.
    QString activity;
    QString entrepriseName;
    QString adherentNumber;
    QString nif;
    QString nis;
    // The table's body: the element rows, then the IRG row, the advances' row when there are any,
    // then the TOTAL row, five cells each.
    QList<QStringList> rows;
    // The advances on salary the payslip deducts (0 for none).
    double advances = 0;
    // The net salary less the advances.
    double netToPay = 0;
    // The PDF's title: payslipTitle() of the worker's whole name and the month.
    QString title;
};

// What the payslip of an issued archive prints: the worker's, the company's and the branch's rows as
// the store gives them (a row not given, or a null value, prints as empty), and the archive's
// elements, IRG and net pay; the month is the one paid, the date that of the issue. The worker's
// hire_date (yyyy-MM-dd) prints as dd/MM/yyyy (as stored when it cannot be read); the month's
// absence days and overtime hours print when above 0. The advances on salary the payslip deducts
// print after the IRG and come off the net to pay; the archive's figures do not count them.
PayslipContent payslipContentOf(const RowMap &worker, const RowMap &entreprise, const RowMap &branch,
                                const SalaryArchive &archive, double absenceDays = 0, double overtimeHours = 0,
                                double advances = 0);

// The table's body for a list of elements and the IRG amount: per element its name, its base (empty
// when 0), its rate ("-" for the base salary), its gain and its deduction (empty when 0); then
// "IRG" with the amount (written even when 0); then, when there are advances, "Avance sur salaire"
// with their sum as a deduction; then "TOTAL" with the plain sums of the gains and of the deductions
// of the elements, the IRG and the advances not counted.
QList<QStringList> payslipTableRows(const QList<ElementSalaire> &elements, double irgAmount, double advances = 0);

// The name under which a payslip is saved: "fiche_paie_<worker name>_<yyyy-MM>.pdf", the characters
// a file name cannot hold on some system replaced by "_".
QString payslipFileName(const QString &workerName, QDate month);

// The title of a payslip's PDF: "Fiche de paie - <worker name> - <yyyy-MM>".
QString payslipTitle(const QString &workerName, QDate month);

// The one-page A4 payslip ("Fiche de paie"). When the table is too long for the page, the whole
// content is drawn smaller, at one scale, so that it still fits; nothing is cut off.
class PayslipDocument final : public PrintableDocument {
public:
    explicit PayslipDocument(PayslipContent content);

    const PayslipContent &content() const { return m_content; }

    QPageLayout pageLayout() const override;
    void paint(QPainter &painter, QPagedPaintDevice &device) const override;
    QString title() const override { return m_content.title; }
    QString author() const override { return m_content.entrepriseName; }
    // Payslips are kept for years: PDF/A-1b, fonts embedded.
    QPagedPaintDevice::PdfVersion pdfVersion() const override { return QPagedPaintDevice::PdfVersion_A1b; }

private:
    PayslipContent m_content;
};

// The payslips of a month's run in one A4 document: each page is the payslip page, in the order
// given. Fonts are embedded once for the whole document.
class PayslipRunDocument final : public PrintableDocument {
public:
    PayslipRunDocument(QList<PayslipContent> pages, QString title, QString author);

    const QList<PayslipContent> &pages() const { return m_pages; }

    QPageLayout pageLayout() const override;
    void paint(QPainter &painter, QPagedPaintDevice &device) const override;
    QString title() const override { return m_title; }
    QString author() const override { return m_author; }
    QPagedPaintDevice::PdfVersion pdfVersion() const override { return QPagedPaintDevice::PdfVersion_A1b; }

private:
    QList<PayslipContent> m_pages;
    QString m_title;
    QString m_author;
};
