/*
 * Gives Qt's accessibility layer interfaces of the program's own: a factory returns a notification
 * interface for transient messages and announcements, and a drop-down interface that names a combo
 * box by its question and its shown choice. Each window has at most one announcement widget, found
 * or made on demand. Each new text restarts a settle timer, so only the last text of a burst is
 * shown through showAsNotification, and a silence timer then hides the widget again. Page titles
 * are labels marked with a dynamic property, which focusTitle looks for when a page opens.
 */
#include "components/accessibility.h"

#include "components/transient_message.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace {

// The dynamic property that markAsPageTitle sets and focusTitle reads; both must use this one
// name.
const char *const pageTitleProperty = "pageTitle";

// A transient message or an announcement: its name is the text it shows or tells.
class NotificationInterface final : public QAccessibleWidget {
public:
    explicit NotificationInterface(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Notification) { }
};

// A drop-down list as Qt presents it (its popup list as its one child, "show menu" as its action), but
// named by its question (its accessible name, or its buddy label's text without a final colon), then
// ": " and the shown choice when there is one.
class ChoiceInterface final : public QAccessibleWidget {
public:
    explicit ChoiceInterface(QComboBox *choice) : QAccessibleWidget(choice, QAccessible::ComboBox) { }

    // The static_cast holds because the factory makes this interface only for objects whose class
    // name is QComboBox.
    QComboBox *choice() const { return static_cast<QComboBox *>(widget()); }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return name();
        if (type == QAccessible::Value)
            return choice()->currentText();
        return QAccessibleWidget::text(type);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        // The popup view is the one child, at index 0; any other index has none.
        return index == 0 ? QAccessible::queryAccessibleInterface(choice()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == choice()->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded follows the popup view's visibility, so it is true only while the list is open.
        state.expanded = choice()->view()->isVisible();
        return state;
    }

    // The question is in the name already: a label relation would make it said twice.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> kept;
        for (const auto &relation : QAccessibleWidget::relations(match)) {
            // Only relations that carry the Label flag are dropped; every other relation is kept
            // as Qt gives it.
            if (!(relation.second & QAccessible::Label))
                kept.append(relation);
        }
        return kept;
    }

    QString name() const
    {
        // Example: question "Company:" becomes "Company", and choice "Atlas" gives "Company:
        // Atlas". An empty choice, or one equal to the question, gives the question alone. An
        // empty question gives the choice alone.
        QString question = QAccessibleWidget::text(QAccessible::Name).trimmed();
        if (question.endsWith(QLatin1Char(':')))
            question.chop(1);
        const QString value = choice()->currentText().trimmed();
        if (value.isEmpty() || value == question)
            return question;
        if (question.isEmpty())
            return value;
        return question + QStringLiteral(": ") + value;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override
    {
        // Both advertised actions do the same thing: they open the popup.
        if (action == showMenuAction() || action == pressAction())
            choice()->showPopup();
    }
};

QAccessibleInterface *programInterface(const QString &className, QObject *object)
{
    // Returning nullptr leaves the object to Qt's other factories and built-in interfaces.
    if (className == QLatin1String("TransientMessage") || className == QLatin1String("Announcement"))
        return new NotificationInterface(static_cast<QWidget *>(object));
    if (className == QLatin1String("QComboBox"))
        return new ChoiceInterface(static_cast<QComboBox *>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // The static flag keeps a second call from installing the factory twice.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programInterface);
}

void showAsNotification(QWidget *widget, const QString &text)
{
    widget->setAccessibleName(text);
    // Hiding first makes show() a real change from hidden to visible even when the widget was
    // already shown, and that change is what a notification is spoken on.
    if (widget->isVisible())
        widget->hide();
    widget->show();
    QAccessibleEvent alert(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

Announcement::Announcement(QWidget *window) : QWidget(window), m_settle(new QTimer(this)), m_silence(new QTimer(this))
{
    setObjectName(QStringLiteral("announcement"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // At 1×1 in the window's corner and transparent for the mouse, it neither covers anything nor
    // takes clicks.
    setGeometry(0, 0, 1, 1);
    m_settle->setSingleShot(true);
    m_settle->setInterval(settleMilliseconds);
    connect(m_settle, &QTimer::timeout, this, &Announcement::tell);
    m_silence->setSingleShot(true);
    m_silence->setInterval(TransientMessage::displayMilliseconds);
    // The silence timer hides the widget after as long as a transient message stays, so the next
    // tell shows it anew.
    connect(m_silence, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void Announcement::announce(QWidget *anyWidget, const QString &text)
{
    // Reuses the window's direct Announcement child or makes one, so each window keeps a single
    // announcement.
    auto *announcement = windowChild<Announcement>(anyWidget, [](QWidget *window) { return new Announcement(window); });
    announcement->m_text = text;
    // Restarting the settle timer drops the pending text: two calls 100 ms apart are told once,
    // 300 ms after the second, with the second text.
    announcement->m_settle->start();
}

void Announcement::tell()
{
    // Raising keeps it above sibling widgets added to the window later.
    raise();
    showAsNotification(this, m_text);
    m_silence->start();
}

void markAsPageTitle(QLabel *title)
{
    title->setProperty(pageTitleProperty, true);
    // Click focus lets the program and a click focus the title, while Tab passes over it.
    title->setFocusPolicy(Qt::ClickFocus);
}

void focusTitle(QWidget *page)
{
    // The search is recursive, and the first marked label visible within the page wins.
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->property(pageTitleProperty).toBool() && label->isVisibleTo(page)) {
            label->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Without a title the focus stays where it is, unless it went with a page that closed.
    const QWidget *focus = QApplication::focusWidget();
    // The page takes the focus only when no widget has it or the focused widget is hidden.
    if (!focus || !focus->isVisible())
        page->setFocus(Qt::OtherFocusReason);
}
