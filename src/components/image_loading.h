#pragma once

#include <QFuture>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QRect;

// Reads an image file off the user-interface thread, decoded straight at a size that fits `box`
// (aspect ratio kept; JPEG files are decoded at the reduced size, so large photos stay cheap).
// `box` is in device-independent pixels; the image comes at devicePixelRatio times that.
// A file that is missing or cannot be read as an image gives a null image, and so does a path that
// names no regular file (a folder, a FIFO, a device), a file over 64 MiB, or an image whose decoding
// would exceed Qt's allocation limit (QImageReader::allocationLimit). The work runs on a pool that
// leaves one processor to the user interface.
QFuture<QImage> loadImageScaled(const QString &path, QSize box, qreal devicePixelRatio = 1.0);

// Draws `image` centred in `area`, at its own size in device-independent pixels.
void drawCentred(QPainter &painter, const QRect &area, const QImage &image);

// A PNG image of the program's resources, read as PNG without a word to the image-format plug-ins:
// left to guess, Qt loads every plug-in (JPEG, GIF, ICO ...) to ask it about the file, which the
// program's start would pay for. Decoded once and kept in the pixmap cache. A missing or unreadable
// resource gives a null pixmap.
QPixmap pngResource(const QString &path);
