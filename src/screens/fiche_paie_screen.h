#pragma once

#include "components/titled_page.h"

// The payslip screen: a worker's monthly payslip from editable pay elements.
class FichePaieScreen : public TitledPage
{
    Q_OBJECT

public:
    FichePaieScreen() : TitledPage(QStringLiteral("Fiche de paie")) {}
};
