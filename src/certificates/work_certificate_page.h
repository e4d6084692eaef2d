#pragma once

#include "components/titled_page.h"

// The certificate selection: the worker whose work certificate is issued.
class WorkCertificatePage : public TitledPage
{
    Q_OBJECT

public:
    WorkCertificatePage() : TitledPage(QStringLiteral("شهادة العمل")) {}
};
