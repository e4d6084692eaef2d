#pragma once

#include "components/section_frame.h"

// The section "الرواتب والتصريحات": the payroll and its declarations, and their settings.
class PayrollScreen : public SectionFrame
{
    Q_OBJECT

public:
    PayrollScreen();
};
