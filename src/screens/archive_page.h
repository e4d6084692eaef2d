#pragma once

#include "components/titled_page.h"

// The archive browser: the issued payslips, filtered by worker, month and year.
class ArchivePage : public TitledPage
{
    Q_OBJECT

public:
    ArchivePage() : TitledPage(QStringLiteral("أرشيف الرواتب")) {}
};
