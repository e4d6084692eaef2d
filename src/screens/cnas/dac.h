#pragma once

#include "components/titled_page.h"

// The CNAS total of a company.
class Dac : public TitledPage
{
    Q_OBJECT

public:
    Dac() : TitledPage(QStringLiteral("DAC")) {}
};
