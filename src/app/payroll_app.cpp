#include "app/payroll_app.h"

#include "components/accessibility.h"
#include "components/image_loading.h"
#include "components/navigation_stack.h"
#include "components/theme.h"
#include "screens/pinterest_page.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QVBoxLayout>

#include <iostream>

namespace {

// Shortcut underlines cut joined Arabic letters apart ("&نعم"): never draw them.
class PayrollStyle final : public QProxyStyle
{
public:
    PayrollStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_UnderlineShortcut)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Qt's own texts (dialog buttons, calendars, file dialogs) in the first supported locale that
// Qt has a translation for; English, the second one, needs none.
void installQtTranslations(QApplication &application)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Arabic, QLocale::Algeria), QStringLiteral("qtbase"), QStringLiteral("_"),
                         folder))
        QApplication::installTranslator(translator);
    else
        std::cout << "Qt's Arabic translations were not found in " << folder.toStdString() << std::endl;
}

QPalette payrollPalette(QPalette palette)
{
    palette.setColor(QPalette::Window, theme::pageBackground);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::WindowText, theme::textColor);
    palette.setColor(QPalette::Text, theme::textColor);
    palette.setColor(QPalette::ButtonText, theme::textColor);
    palette.setColor(QPalette::PlaceholderText, theme::hintColor);
    palette.setColor(QPalette::Highlight, theme::dashboardBlue);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

} // namespace

void PayrollApp::configure(QApplication &application)
{
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    // Desktops match the window to the installed menu entry by this name (the window's app id on
    // Wayland), and show the logo as its icon where no menu entry is installed.
    QApplication::setDesktopFileName(QStringLiteral(PAYROLL_APP_ID));
    QApplication::setWindowIcon(QIcon(pngResource(QStringLiteral(":/assets/logo.png"))));
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Algeria));
    installQtTranslations(application);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    installAccessibleInterfaces();
    QApplication::setStyle(new PayrollStyle);
    QApplication::setPalette(payrollPalette(QApplication::style()->standardPalette()));
    theme::loadFonts();
    QApplication::setFont(theme::cairo(14));
    application.setStyleSheet(QStringLiteral(
        "QPushButton { padding: 8px 20px; border: 1px solid #B0BEC5; border-radius: 8px; background: white; }"
        "QPushButton:hover { background: #ECEFF1; }"
        "QPushButton:pressed { background: #CFD8DC; }"
        "QPushButton:focus { border: 2px solid #406CB4; }"));
}

PayrollApp::PayrollApp() : m_navigation(new NavigationStack)
{
    setObjectName(QStringLiteral("payrollApp"));
    setWindowTitle(title);
    resize(1100, 760);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigation);
    m_navigation->push(new PinterestPage);
}
