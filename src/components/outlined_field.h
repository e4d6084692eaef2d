#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QHBoxLayout;

// Aligns a label to the start of the line as the layout runs (the right, in Arabic), whatever the
// script of its own text: French labels of an Arabic form line up with the Arabic ones.
void alignToStart(QLabel *label);

// A control inside an outlined, rounded box, Material style: an optional small label inside the
// box above the control, the control itself, optional trailing pieces (an icon), and under the box
// an error text shown only on demand. The outline turns blue while the control has the focus and
// red while an error is shown. Any control fits (a line edit, a drop-down list).
class OutlinedFrame : public QWidget {
    Q_OBJECT

public:
    // `label` may be empty: the box then holds the control alone. The control's accessible name
    // becomes the label, unless the control already has one.
    OutlinedFrame(const QString &label, QWidget *control, QWidget *parent = nullptr);

    QWidget *control() const { return m_control; }
    QString label() const;
    // Changes the label of a frame made with one; the control's accessible name follows it when it
    // was the label.
    void setLabel(const QString &label);

    // Shows `text` under the box (and tells assistive technology); an empty text hides it.
    void setError(const QString &text);
    QString error() const;

    // Puts a widget at the end of the box, after the control.
    void addTrailing(QWidget *widget);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QWidget *box() const;

private:
    void refreshOutline();

    QWidget *m_control;
    QWidget *m_box;
    QLabel *m_label = nullptr;
    QLabel *m_error;
    QHBoxLayout *m_row;
};

// A single-line text field in an outlined box, with a label inside the box or a hint (or both).
class OutlinedField : public OutlinedFrame {
    Q_OBJECT

public:
    explicit OutlinedField(const QString &label, const QString &hint = {}, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    void clear();

signals:
    void textChanged(const QString &text);

private:
    QLineEdit *m_edit;
};
