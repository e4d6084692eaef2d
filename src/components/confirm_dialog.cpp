/*
 * Builds a window-modal question dialog: a label above a button box whose accept and reject roles
 * close it through accept and reject. ask creates the dialog, ties the callback to accepted with
 * the parent as context, opens it without blocking and focuses cancel. WA_DeleteOnClose frees the
 * dialog once it is answered.
 */
#include "components/confirm_dialog.h"

#include "components/theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(QWidget *parent, const QString &question, const QString &confirmText,
                             const QString &cancelText)
    : QDialog(parent), m_question(question), m_confirm(new QPushButton(confirmText)),
      m_cancel(new QPushButton(cancelText))
{
    setObjectName(QStringLiteral("confirmDialog"));
    // The dialog deletes itself on close, so the pointer ask returns must not be used after the
    // answer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(question);
    setAccessibleName(question);

    auto *text = new QLabel(question);
    text->setObjectName(QStringLiteral("confirmQuestion"));
    text->setFont(theme::cairo(16));
    text->setWordWrap(true);

    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_confirm->setAccessibleName(confirmText);
    // With auto-default off, the confirm button does not become the default while it is focused,
    // so Enter keeps going to cancel.
    m_confirm->setAutoDefault(false);
    QPalette danger = m_confirm->palette();
    danger.setColor(QPalette::ButtonText, theme::errorColor);
    m_confirm->setPalette(danger);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setAccessibleName(cancelText);
    m_cancel->setDefault(true); // Enter alone never confirms

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(m_confirm, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(text);
    layout->addWidget(buttons);
}

ConfirmDialog *ConfirmDialog::ask(QWidget *parent, const QString &question, const QString &confirmText,
                                  const QString &cancelText, std::function<void()> onConfirm)
{
    auto *dialog = new ConfirmDialog(parent, question, confirmText, cancelText);
    // With the parent as context object, the callback is disconnected if the parent is destroyed
    // first.
    connect(dialog, &QDialog::accepted, parent, std::move(onConfirm));
    dialog->open();
    // The focus is set after open() so that cancel holds it once the dialog is shown.
    dialog->m_cancel->setFocus();
    return dialog;
}

QString ConfirmDialog::question() const
{
    return m_question;
}
