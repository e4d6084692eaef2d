#pragma once

#include "components/section_frame.h"

// The workers section: add a worker, the employee directory.
class EmployeesScreen : public SectionFrame
{
    Q_OBJECT

public:
    EmployeesScreen();
};
