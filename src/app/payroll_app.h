#pragma once

#include <QWidget>

class QApplication;
class NavigationStack;

// The application root: the one window, whose navigation stack starts with the dashboard.
class PayrollApp : public QWidget
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("برنامج المحاسبة");

    // Settings of the whole application, made once before the first window: title, Arabic
    // (Algeria) locale with Qt's own translations, right-to-left layout, style, palette and fonts.
    static void configure(QApplication &application);

    PayrollApp();

    NavigationStack *navigation() const { return m_navigation; }

private:
    NavigationStack *m_navigation;
};
