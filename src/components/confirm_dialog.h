#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

// A small window-modal question with a confirming and a cancelling button. It is shown with open()
// (the caller does not wait) and deletes itself when answered; onConfirm runs only on the
// confirming button, and not at all when the parent is gone by then.
class ConfirmDialog : public QDialog {
    Q_OBJECT

public:
    static ConfirmDialog *ask(QWidget *parent, const QString &question, const QString &confirmText,
                              const QString &cancelText, std::function<void()> onConfirm);

    QString question() const;
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    ConfirmDialog(QWidget *parent, const QString &question, const QString &confirmText, const QString &cancelText);

    QString m_question;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
};
