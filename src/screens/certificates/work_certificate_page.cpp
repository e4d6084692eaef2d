/*
 * Lets the user pick a worker through a company, branch and worker cascade. On the button it loads
 * the worker's company row and then, if there is one, the branch row, and then pushes the
 * certificate preview. Two local helpers reshape those rows into the keys the certificate page
 * reads: the company columns plus a branch name, and the worker columns with a fallback hire date.
 * Each database load runs asynchronously through whenReady, with its own Arabic error text.
 */
#include "screens/certificates/work_certificate_page.h"

#include "components/action_button.h"
#include "components/navigation_stack.h"
#include "components/when_ready.h"
#include "components/worker_cascade.h"
#include "data/db_helper.h"
#include "screens/certificates/algerian_work_certificate_page.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used as the branch name when the worker has no branch.
const QString headOffice = QStringLiteral("المقر الرئيسي");

// The company's columns the certificate carries, in order; the branch's name comes last.
const char *const entrepriseKeys[]
    = {"name", "address", "activity",     "sigle", "capital", "register_number", "register_date",
       "nif",  "nis",     "bank_account", "fax",   "phone",   "email",           "adherent_number"};

RowMap entrepriseDataOf(const std::optional<RowMap> &entreprise, const std::optional<RowMap> &branch)
{
    RowMap data;
    // Every key is inserted even when the company row is missing, so the certificate always gets
    // the same fourteen keys plus branch, with null values in that case.
    for (const char *key : entrepriseKeys) {
        const QString column = QLatin1String(key);
        data.insert(column, entreprise ? entreprise->value(column) : QVariant());
    }
    data.insert(QStringLiteral("branch"), branch ? branch->value(QStringLiteral("name")) : QVariant(headOffice));
    return data;
}

// The hire date is the one recorded for the worker; only a worker without one is dated from the day
// it was entered in the program.
RowMap workerDataOf(const RowMap &worker)
{
    const auto column = [&worker](const char *name) { return worker.value(QLatin1String(name)); };
    // Both a null date and an empty text count as unrecorded, because the test runs on the text
    // form.
    const QVariant recordedHire = column("hire_date");
    return {{QStringLiteral("name"), column("name")},
            {QStringLiteral("position"), column("position")},
            {QStringLiteral("salary"), column("salary")},
            {QStringLiteral("birth_date"), column("birth_date")},
            {QStringLiteral("hire_date"), recordedHire.toString().isEmpty() ? column("created_at") : recordedHire},
            {QStringLiteral("ccp_account"), column("ccp_account")},
            {QStringLiteral("is_archived"), column("is_archived")}};
}

} // namespace

WorkCertificatePage::WorkCertificatePage(QWidget *parent)
    : TitledPage(QStringLiteral("إصدار شهادة عمل"), parent),
      m_cascade(
          new WorkerCascade({QStringLiteral("اختر شركة"), QStringLiteral("اختر فرع"), QStringLiteral("اختر موظف")})),
      m_create(actionButton(QStringLiteral("إنشاء شهادة عمل")))
{
    setObjectName(QStringLiteral("workCertificatePage"));
    m_create->setObjectName(QStringLiteral("createCertificateButton"));
    connect(m_create, &QPushButton::clicked, this, &WorkCertificatePage::_openCertificate);

    body()->setSpacing(0);
    body()->addWidget(m_cascade);
    body()->addSpacing(20);
    body()->addWidget(m_create, 0, Qt::AlignHCenter);
    body()->addStretch(1);
}

void WorkCertificatePage::_openCertificate()
{
    // Without a chosen worker the button does nothing.
    const std::optional<RowMap> worker = m_cascade->selectedWorker();
    if (!worker)
        return;
    const QVariant entrepriseId = worker->value(QStringLiteral("entreprise_id"));
    if (entrepriseId.isNull())
        return;
    const QVariant branchId = worker->value(QStringLiteral("branch_id"));
    // The worker and the branch id are captured by value because the locals are gone by the time
    // the query completes.
    whenReady(this, DBHelper().getEntrepriseById(entrepriseId.toLongLong()), QStringLiteral("تعذّر تحميل بيانات الشركة"),
              [this, worker = *worker, branchId](const std::optional<RowMap> &entreprise) {
                  // A worker without a branch opens at once with no branch row, which
                  // entrepriseDataOf turns into the head office name.
                  if (branchId.isNull()) {
                      openPreview(entreprise, std::nullopt, worker);
                      return;
                  }
                  // The branch is only queried after the company has arrived, so the inner
                  // callback can hold both rows.
                  whenReady(this, DBHelper().getBranchById(branchId.toLongLong()),
                            QStringLiteral("تعذّر تحميل بيانات الفرع"),
                            [this, worker, entreprise](const std::optional<RowMap> &branch) {
                                openPreview(entreprise, branch, worker);
                            });
              });
}

void WorkCertificatePage::openPreview(const std::optional<RowMap> &entreprise, const std::optional<RowMap> &branch,
                                      const RowMap &worker)
{
    // Outside a navigation stack nothing is pushed.
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->push(new AlgerianWorkCertificatePage(entrepriseDataOf(entreprise, branch), workerDataOf(worker)));
}
