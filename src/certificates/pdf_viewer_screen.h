#pragma once

#include "components/titled_page.h"

// The viewer of the work-and-salary certificate form delivered with the program.
class PdfViewerScreen : public TitledPage
{
    Q_OBJECT

public:
    PdfViewerScreen() : TitledPage(QStringLiteral("شهادة العمل والاجر")) {}
};
