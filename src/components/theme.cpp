/*
 * Registers the bundled fonts from the resources on the first call of any font function, and
 * builds fonts and glyph icons from them. Icons are not stored as images: GlyphIconEngine draws
 * the icon font's glyph in its colour at whatever size is requested, for painting and for pixmaps
 * alike.
 */
#include "components/theme.h"

#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <iostream>

namespace theme {

void loadFonts()
{
    // Set before trying, so a font that fails to load is reported once and not retried.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    for (const char *file : {"fonts/Cairo-Regular.ttf", "fonts/Cairo-Bold.ttf", "fonts/MaterialIcons-Regular.ttf"}) {
        const QString path = QStringLiteral(":/assets/") + QLatin1String(file);
        // A font that fails is reported and skipped; the remaining fonts still load.
        if (QFontDatabase::addApplicationFont(path) < 0)
            std::cout << "Cannot load the font " << path.toStdString() << std::endl;
    }
}

QFont cairo(int pixelSize, bool bold)
{
    loadFonts();
    QFont font(QStringLiteral("Cairo"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont iconFont(int pixelSize)
{
    loadFonts();
    QFont font(QStringLiteral("Payroll Material Icons")); // see cmake/icon_font.py
    font.setPixelSize(pixelSize);
    return font;
}

namespace {

// Draws the glyph at whatever size the icon is asked for, so it stays sharp.
class GlyphIconEngine final : public QIconEngine
{
public:
    GlyphIconEngine(char16_t codePoint, QColor color) : m_codePoint(codePoint), m_color(color) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        QColor color = m_color;
        // Disabled icons use the colour at 38% opacity; the other modes and every state draw
        // alike.
        if (mode == QIcon::Disabled)
            color.setAlphaF(0.38f);
        painter->setPen(color);
        // The glyph's pixel size is the rect's shorter side, so it fits: a 32 by 24 rect draws a
        // 24 px glyph.
        painter->setFont(iconFont(qMin(rect.width(), rect.height())));
        painter->drawText(rect, Qt::AlignCenter, QString(QChar(m_codePoint)));
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap result(size);
        // Filled transparent first, since a new QPixmap's content is undefined and only the glyph
        // should show.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return result;
    }

    // QIcon clones its engine when copies of the icon detach, so the clone carries the same glyph
    // and colour.
    QIconEngine *clone() const override { return new GlyphIconEngine(m_codePoint, m_color); }

private:
    char16_t m_codePoint;
    QColor m_color;
};

} // namespace

QIcon makeIcon(char16_t codePoint, const QColor &color)
{
    return QIcon(new GlyphIconEngine(codePoint, color));
}

void fillBackground(QWidget *widget, const QColor &color)
{
    // Without autoFillBackground a plain widget does not paint its palette's window colour.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace theme
