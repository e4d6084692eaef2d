#pragma once

#include "components/titled_page.h"
#include "data/row_map.h"

#include <QWidget>

class QScrollArea;

// The work certificate on screen, laid out as a sheet of paper: real text, which assistive
// technology reads and the user can select and copy. "تنزيل PDF" makes the printed document.
class AlgerianWorkCertificatePage : public TitledPage {
    Q_OBJECT

public:
    AlgerianWorkCertificatePage(RowMap entrepriseData, RowMap workerData, QWidget *parent = nullptr);

    const RowMap &entrepriseData() const { return m_entrepriseData; }
    const RowMap &workerData() const { return m_workerData; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    QWidget *sheet() const { return m_sheet; }

private:
    QWidget *buildSheet();

    RowMap m_entrepriseData;
    RowMap m_workerData;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_sheet;
};
