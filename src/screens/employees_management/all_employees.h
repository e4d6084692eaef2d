#pragma once

#include "components/titled_page.h"

// The employee directory: the searchable worker table and its edit dialog.
class AllEmployeesScreen : public TitledPage
{
    Q_OBJECT

public:
    AllEmployeesScreen() : TitledPage(QStringLiteral("قائمة الموظفين")) {}
};
