#pragma once

#include "components/section_frame.h"

// The certificates section: the work certificate and the work-and-salary certificate form.
class WorkScreen : public SectionFrame
{
    Q_OBJECT

public:
    WorkScreen();
};
