#pragma once

#include "components/section_frame.h"

// The section "الرواتب والتصريحات": the payroll register, the monthly and quarterly declarations, the
// annual declaration of salaries (DAS), the payment papers of a month, and their settings.
class PayrollScreen : public SectionFrame
{
    Q_OBJECT

public:
    PayrollScreen();
};
