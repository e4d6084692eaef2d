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
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleFactory>
#include <QTranslator>
#include <QVBoxLayout>

#include <iostream>

namespace {

// The program's look over Fusion. Push buttons are rounded white panels with a thin grey border,
// darker while hovered and pressed, and a blue border while they have the focus (which replaces
// the focus rectangle); a flat button shows its panel only while hovered, pressed or focused.
// Drawn here rather than by an application style sheet, which would put every widget of every
// screen under Qt's style-sheet style: a tenth of the start-up went into that.
class PayrollStyle final : public QProxyStyle
{
public:
    PayrollStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // Shortcut underlines cut joined Arabic letters apart ("&نعم"): never draw them.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_UnderlineShortcut)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element == CE_PushButtonBevel && button) {
            drawButtonPanel(*button, painter);
            return;
        }
        if (element == CE_PushButtonLabel && button && !button->icon.isNull() && !button->text.isEmpty()) {
            drawIconAndText(*button, painter);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect && qobject_cast<const QPushButton *>(widget))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        if (type == CT_PushButton)
            return contents + 2 * QSize(buttonPadding.width() + 1, buttonPadding.height() + 1);
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

private:
    static constexpr QSize buttonPadding {20, 8};
    static constexpr qreal buttonRadius = 8;

    static void drawButtonPanel(const QStyleOptionButton &button, QPainter *painter)
    {
        const bool flat = button.features & QStyleOptionButton::Flat;
        const bool pressed = button.state & (State_Sunken | State_On);
        const bool hovered = button.state & State_MouseOver;
        const bool focused = button.state & State_HasFocus;
        QColor fill = flat ? QColor(Qt::transparent) : QColor(Qt::white);
        if (pressed && !flat)
            fill = QColor(0xCF, 0xD8, 0xDC);
        else if (hovered)
            fill = QColor(0xEC, 0xEF, 0xF1);
        QColor border = flat ? QColor(Qt::transparent) : QColor(0xB0, 0xBE, 0xC5);
        qreal width = 1;
        if (focused) {
            border = theme::dashboardBlue;
            width = 2;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(border.alpha() ? QPen(border, width) : QPen(Qt::NoPen));
        painter->setBrush(fill);
        const qreal inset = width / 2;
        painter->drawRoundedRect(QRectF(button.rect).adjusted(inset, inset, -inset, -inset), buttonRadius - inset,
                                 buttonRadius - inset);
        painter->restore();
    }

    // The icon and the text side by side, the pair centred, the icon at the start of the reading
    // direction. (Qt's own label aligns the text to the far end of a right-to-left button.)
    void drawIconAndText(const QStyleOptionButton &button, QPainter *painter) const
    {
        const bool enabled = button.state & State_Enabled;
        const QPixmap icon = button.icon.pixmap(button.iconSize, painter->device()->devicePixelRatio(),
                                                enabled ? QIcon::Normal : QIcon::Disabled);
        const QSize iconSize = icon.deviceIndependentSize().toSize();
        constexpr int spacing = 4; // as QPushButton::sizeHint counts it
        const int textWidth = button.fontMetrics.horizontalAdvance(button.text);
        const QRect area = button.rect;
        const int left = area.x() + (area.width() - iconSize.width() - spacing - textWidth) / 2;
        QRect iconRect(QPoint(left, area.y() + (area.height() - iconSize.height()) / 2), iconSize);
        QRect textRect(left + iconSize.width() + spacing, area.y(), textWidth, area.height());
        iconRect = visualRect(button.direction, area, iconRect);
        textRect = visualRect(button.direction, area, textRect);
        proxy()->drawItemPixmap(painter, iconRect, Qt::AlignCenter, icon);
        proxy()->drawItemText(painter, textRect, Qt::AlignCenter, button.palette, enabled, button.text,
                              QPalette::ButtonText);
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
    // At 64 pixels, drawn at build time: the window system is handed every pixel of the icon when
    // the window is made (the 300-pixel logo cost a twentieth of the start-up); an installed
    // program's larger icons come from its menu entry.
    QApplication::setWindowIcon(QIcon(pngResource(QStringLiteral(":/assets/logo-64.png"))));
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Algeria));
    installQtTranslations(application);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    installAccessibleInterfaces();
    QApplication::setStyle(new PayrollStyle);
    QApplication::setPalette(payrollPalette(QApplication::style()->standardPalette()));
    theme::loadFonts();
    QApplication::setFont(theme::cairo(14));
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
