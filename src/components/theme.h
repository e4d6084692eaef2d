#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class QWidget;

// The look shared by every screen: colours, typefaces and the icon set.
namespace theme {

inline const QColor pageBackground{0xF1, 0xF4, 0xF9};
inline const QColor dashboardBlue{0x40, 0x6C, 0xB4};
inline const QColor blueGrey{0x60, 0x7D, 0x8B};
inline const QColor amber{0xFF, 0xC1, 0x07};
inline const QColor textColor{0x21, 0x21, 0x21};
inline const QColor hintColor{0x75, 0x75, 0x75};
inline const QColor errorColor{0xD3, 0x2F, 0x2F};
inline const QColor successGreen{0x2E, 0x7D, 0x32};
inline const QColor teal{0x00, 0x96, 0x88};
inline const QColor lightTeal{0xE0, 0xF2, 0xF1};
inline const QColor grey{0x9E, 0x9E, 0x9E};
inline const QColor blue{0x21, 0x96, 0xF3};

// Registers the interface's fonts (Cairo and the icon font) once. The documents load the
// typefaces they print with themselves, when they are first built.
void loadFonts();

// The interface typeface at a pixel size.
QFont cairo(int pixelSize, bool bold = false);

// Paints the widget's own background in `color` (its palette's window colour).
void fillBackground(QWidget *widget, const QColor &color);

// Icons of the Material icon font, by code point.
namespace icon {
inline constexpr char16_t apartment = 0xea40;
inline constexpr char16_t groups = 0xf233;
inline constexpr char16_t receiptLong = 0xef6e;
inline constexpr char16_t description = 0xe873;
inline constexpr char16_t accountTree = 0xe97a;
inline constexpr char16_t archive = 0xe149;
inline constexpr char16_t playCircleFilled = 0xe038;
inline constexpr char16_t add = 0xe145;
inline constexpr char16_t business = 0xe0af;
inline constexpr char16_t deleteBin = 0xe872;
inline constexpr char16_t image = 0xe3f4;
inline constexpr char16_t calendarToday = 0xe935;
inline constexpr char16_t work = 0xe8f9;
inline constexpr char16_t arrowBack = 0xe5c4;
inline constexpr char16_t arrowForward = 0xe5c8;
inline constexpr char16_t contentCopy = 0xe14d;
inline constexpr char16_t save = 0xe161;
inline constexpr char16_t edit = 0xe3c9;
inline constexpr char16_t search = 0xe8b6;
inline constexpr char16_t refresh = 0xe5d5;
inline constexpr char16_t pictureAsPdf = 0xe415;
inline constexpr char16_t payments = 0xef63;
inline constexpr char16_t settings = 0xe8b8;
} // namespace icon

QFont iconFont(int pixelSize);
QIcon makeIcon(char16_t codePoint, const QColor &color);

} // namespace theme
