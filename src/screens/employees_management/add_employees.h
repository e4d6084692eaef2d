/*
 * Only hands its title to TitledPage; it adds nothing else.
 */
#pragma once

#include "components/titled_page.h"

// The add-worker form.
class WorkersPage : public TitledPage
{
    Q_OBJECT

public:
    WorkersPage() : TitledPage(QStringLiteral("إضافة موظف")) {}
};
