#pragma once

#include "components/titled_page.h"

// The DAS declaration page.
class Das : public TitledPage
{
    Q_OBJECT

public:
    Das() : TitledPage(QStringLiteral("DAS")) {}
};
