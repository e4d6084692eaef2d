/*
 * Builds an outlined box around any control: an outer column holds the box and the error label,
 * the box holds an optional label above a row with the control and any trailing widgets. Two flags
 * on the box, focused from the event filter on the control and failed from setError, drive the
 * colours; both changes go through refreshOutline, which recolours the label and repaints the box.
 * OutlinedField fills this frame with a frameless line edit and forwards its text and textChanged.
 */
#include "components/outlined_field.h"

#include "components/theme.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor outlineGrey {0x9E, 0x9E, 0x9E};

// The rounded outline; its colour follows the focus of the control and the error state.
class OutlineBox final : public QWidget {
public:
    explicit OutlineBox(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("outlinedBox")); }

    // Written only by the frame, through boxOf, and read when painting and by refreshOutline.
    bool focused = false;
    bool failed = false;

    QColor accent() const
    {
        if (failed)
            return theme::errorColor;
        return focused ? theme::dashboardBlue : outlineGrey;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is thicker while focused or failed, and the rectangle is inset by half of it so
        // the stroke stays inside the widget: 1 pixel on each side for a 2-pixel pen.
        const qreal width = focused || failed ? 2.0 : 1.0;
        painter.setPen(QPen(accent(), width));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 4, 4);
    }
};

OutlineBox *boxOf(QWidget *box)
{
    // Holds only for a frame's own m_box, which the constructor always creates as an OutlineBox.
    return static_cast<OutlineBox *>(box);
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

void alignToStart(QLabel *label)
{
    // AlignAbsolute makes Left and Right literal, so the side comes from the label's layout
    // direction and not from the script of its text.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                        | (label->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

OutlinedFrame::OutlinedFrame(const QString &label, QWidget *control, QWidget *parent)
    : QWidget(parent), m_control(control), m_box(new OutlineBox(this)), m_error(new QLabel(this))
{
    setObjectName(QStringLiteral("outlinedFrame"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_box);
    column->addWidget(m_error);

    auto *inside = new QVBoxLayout(m_box);
    // Without a label the top margin is 6, as at the bottom; the label's own height replaces the
    // other 2.
    inside->setContentsMargins(12, label.isEmpty() ? 6 : 4, 12, 6);
    inside->setSpacing(0);
    if (!label.isEmpty()) {
        m_label = new QLabel(label, m_box);
        m_label->setObjectName(QStringLiteral("outlinedLabel"));
        m_label->setFont(theme::cairo(12));
        m_label->setBuddy(control);
        alignToStart(m_label);
        setTextColor(m_label, theme::hintColor);
        inside->addWidget(m_label);
    }
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(4);
    m_row->addWidget(control, 1);
    inside->addLayout(m_row);
    m_box->setMinimumHeight(48);
    setFocusProxy(control);

    m_error->setObjectName(QStringLiteral("outlinedError"));
    m_error->setFont(theme::cairo(12));
    m_error->setWordWrap(true);
    m_error->setContentsMargins(12, 0, 12, 0);
    alignToStart(m_error);
    setTextColor(m_error, theme::errorColor);
    m_error->hide();

    // The name comes from the label only when none is set; setLabel later compares the name with
    // the label to decide whether to follow it.
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(label);
    // The frame watches its control's focus to colour the outline.
    control->installEventFilter(this);
}

QString OutlinedFrame::label() const
{
    return m_label ? m_label->text() : QString();
}

void OutlinedFrame::setLabel(const QString &label)
{
    if (!m_label)
        return;
    // The name is replaced only while it still equals the old label, so a name given otherwise
    // survives.
    if (m_control->accessibleName() == m_label->text())
        m_control->setAccessibleName(label);
    m_label->setText(label);
}

void OutlinedFrame::setError(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
    // The error also becomes the control's accessible description; an empty text clears it.
    m_control->setAccessibleDescription(text);
    boxOf(m_box)->failed = !text.isEmpty();
    refreshOutline();
    if (!text.isEmpty()) {
        // Only a shown error is announced; clearing one sends no event.
        QAccessibleEvent event(m_control, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString OutlinedFrame::error() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

void OutlinedFrame::addTrailing(QWidget *widget)
{
    m_row->addWidget(widget, 0, Qt::AlignVCenter);
}

// At rest the label keeps the hint colour; focused or in error it takes the outline's.
void OutlinedFrame::refreshOutline()
{
    const OutlineBox *box = boxOf(m_box);
    if (m_label)
        setTextColor(m_label, box->failed || box->focused ? box->accent() : theme::hintColor);
    m_box->update();
}

QWidget *OutlinedFrame::box() const
{
    return m_box;
}

void OutlinedFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange) {
        // alignToStart chooses a fixed side from the direction at the time of the call, so a
        // change of direction needs a new call.
        alignToStart(m_error);
        if (m_label)
            alignToStart(m_label);
    }
    QWidget::changeEvent(event);
}

bool OutlinedFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        boxOf(m_box)->focused = event->type() == QEvent::FocusIn;
        refreshOutline();
    }
    return QWidget::eventFilter(watched, event);
}

OutlinedField::OutlinedField(const QString &label, const QString &hint, QWidget *parent)
    : OutlinedFrame(label, new QLineEdit, parent)
{
    setObjectName(QStringLiteral("outlinedField"));
    // The line edit passed to the base constructor is the control, so this cast holds.
    m_edit = static_cast<QLineEdit *>(control());
    m_edit->setObjectName(QStringLiteral("outlinedEdit"));
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(hint);
    // With an empty label the frame has set an empty name, so the hint names the edit instead.
    if (m_edit->accessibleName().isEmpty())
        m_edit->setAccessibleName(hint);
    connect(m_edit, &QLineEdit::textChanged, this, &OutlinedField::textChanged);
}

QString OutlinedField::text() const
{
    return m_edit->text();
}

void OutlinedField::setText(const QString &text)
{
    m_edit->setText(text);
}

void OutlinedField::clear()
{
    m_edit->clear();
}
