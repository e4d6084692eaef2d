/*
 * Builds the foot of a save dialog and returns the two buttons and their row without a parent, so
 * the caller adds the row to its own layout. Only cancel is wired here, to the dialog's reject;
 * the caller connects save.
 */
#include "components/dialog_buttons.h"

#include "components/theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

DialogButtons saveCancelButtons(QDialog *dialog)
{
    DialogButtons buttons {new QPushButton(QStringLiteral("إلغاء")), new QPushButton(QStringLiteral("حفظ")),
                           new QHBoxLayout};
    buttons.cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons.cancel->setFlat(true);
    QPalette cancelColors = buttons.cancel->palette();
    cancelColors.setColor(QPalette::ButtonText, theme::dashboardBlue);
    buttons.cancel->setPalette(cancelColors);
    buttons.save->setObjectName(QStringLiteral("saveButton"));
    for (QPushButton *button : {buttons.cancel, buttons.save}) {
        button->setAccessibleName(button->text());
        // Off, so that neither button becomes the default one when it takes the focus, and Enter
        // in a field never presses save.
        button->setAutoDefault(false);
    }
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons.row->addStretch(1);
    buttons.row->addWidget(buttons.cancel);
    buttons.row->addWidget(buttons.save);
    return buttons;
}
