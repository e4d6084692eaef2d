#pragma once

#include "components/section_frame.h"

// The CNAS declarations section: the CNAS total of a company (DAC) and the DAS page.
class CnasScreen : public SectionFrame
{
    Q_OBJECT

public:
    CnasScreen();
};
