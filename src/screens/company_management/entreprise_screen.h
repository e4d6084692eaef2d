#pragma once

#include "components/section_frame.h"

// The companies-and-branches section: add a company, the company list, add a branch.
class EntrepriseScreen : public SectionFrame
{
    Q_OBJECT

public:
    EntrepriseScreen();
};
