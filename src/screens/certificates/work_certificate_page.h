#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"

#include <optional>

class QPushButton;
class WorkerCascade;

// The certificate selection: company, branch and worker are chosen in turn, and the button opens
// the worker's work certificate above the section with the company data and the worker data.
class WorkCertificatePage : public TitledPage {
    Q_OBJECT

public:
    explicit WorkCertificatePage(QWidget *parent = nullptr);

    WorkerCascade *cascade() const { return m_cascade; }
    QPushButton *createButton() const { return m_create; }

private:
    // Gathers the chosen worker's company and branch and opens the certificate; does nothing while
    // no worker is chosen, or for a worker without a company.
    void _openCertificate();

    void openPreview(const std::optional<RowMap> &entreprise, const std::optional<RowMap> &branch,
                     const RowMap &worker);

    WorkerCascade *m_cascade;
    QPushButton *m_create;
};
