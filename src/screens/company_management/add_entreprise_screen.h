#pragma once

#include <QList>
#include <QString>
#include "components/titled_page.h"

#include <QWidget>

#include <utility>

class IepFields;
class OutlinedFrame;
class QComboBox;
class OutlinedField;
class QLabel;
class QPushButton;

// The add-company form: fourteen text fields, the paying institution ("بريد الجزائر" offered, a bank's
// name typed), the seniority rule (two optional percentages), an optional logo file, and "Enregistrer", which writes one company row.
class AddEntrepriseScreen : public TitledPage {
    Q_OBJECT

public:
    explicit AddEntrepriseScreen(QWidget *parent = nullptr);

    // The field that writes `column` ("name", "register_date", ..., "iep_rate", "iep_cap").
    OutlinedField *field(const QString &column) const;
    QComboBox *payingInstitutionChoice() const;
    // The chosen logo file's full path; empty while none is chosen.
    QString logoPath() const { return m_logoPath; }

private:
    void _chooseLogo();
    void _saveEntreprise();

    QWidget *buildLogoBlock();
    QWidget *buildForm();
    void setLogo(const QString &path);

    QList<std::pair<QString, OutlinedField *>> m_fields; // column, field; in the table's order
    QString m_logoPath;
    OutlinedFrame *m_payingInstitution = nullptr;
    IepFields *m_iep = nullptr;
    QLabel *m_preview = nullptr;
    QPushButton *m_save = nullptr;
};
