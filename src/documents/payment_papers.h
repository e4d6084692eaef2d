#pragma once

#include "data/row_map.h"
#include "documents/payroll_papers.h"
#include "documents/printable_document.h"
#include "documents/table_report_document.h"
#include "payroll/pay_period.h"

#include <QList>
#include <QString>
#include <QStringList>

// How a month's issued payslips are paid: the transfers to CCP accounts and to bank accounts, the
// cash paid against a signature, and the workers whose account must be corrected before they can be
// paid by transfer.

inline const QString accountsToCorrectTitle = QStringLiteral("⚠️ حسابات يجب تصحيحها");

struct MonthPayments {
    enum List { Ccp, Bank, Cash, ToCorrect, ListCount };

    struct Payment {
        QString matricule;
        QString name;
        QString method;
        QString account; // as stored
        double toPay = 0; // the net salary less the advances the payslip deducted
        QString problem; // why the payment is among those to correct
    };

    QList<Payment> lists[ListCount];

    int count(List list) const { return int(lists[list].size()); }
    double total(List list) const;
    // Every payslip's amount to pay, those to correct included.
    double monthTotal() const;
    int transfers() const { return count(Ccp) + count(Bank); }
    double transfersTotal() const { return total(Ccp) + total(Bank); }
    bool isEmpty() const;

    // The cells of a list's line and of its totals line, for the screen (Arabic totals label, "-" for
    // nothing) or a CSV file; the column titles of a list on the screen and in the printed and CSV
    // papers.
    static QStringList shownTitles(List list);
    static QStringList frenchTitles(List list);
    static QStringList cells(List list, const Payment &payment, CellStyle style);
    QStringList totalCells(List list, CellStyle style) const;
};

// Reads the rows of DBHelper::getMonthPayments.
MonthPayments monthPaymentsOf(const QList<RowMap> &rows);

// A list as a CSV file's lines: the titles, the payments, the totals line.
QList<QStringList> paymentListCsv(const MonthPayments &payments, MonthPayments::List list);

// A list as a printed report, A4 portrait with its totals: "Liste des virements CCP - mars 2026",
// "Liste des virements bancaires - …", "État d'émargement - …" (the cash, with a column for the
// signature), "Comptes à corriger - …".
TableReport paymentListReport(const MonthPayments &payments, MonthPayments::List list, const PaperCompany &company,
                              PayPeriod period);

// The company as its order of transfer names it: its row from DBHelper::getEntrepriseById.
struct OrderingCompany {
    QString name;
    QString nif;
    QString address;
    QString bankAccount;
    QString payingInstitution;

    static OrderingCompany of(const RowMap &entreprise);
};

// "Ordre de virement": one A4 page from the company to its post office or bank for all the month's
// transfers, CCP and bank, with their count and total in figures and in French words, followed by
// the lists of the CCP and of the bank transfers.
class PaymentOrderDocument final : public PrintableDocument {
public:
    PaymentOrderDocument(MonthPayments payments, OrderingCompany company, PaperCompany paperCompany,
                         PayPeriod period);

    QPageLayout pageLayout() const override;
    void paint(QPainter &painter, QPagedPaintDevice &device) const override;
    QString title() const override;
    QString author() const override { return m_company.name; }

private:
    void paintOrder(QPainter &painter, QPagedPaintDevice &device) const;

    MonthPayments m_payments;
    OrderingCompany m_company;
    PaperCompany m_paperCompany;
    PayPeriod m_period;
};
