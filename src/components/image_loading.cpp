#include "components/image_loading.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QRect>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Far above any logo or photo, and a bound on what a wrong path can cost.
constexpr qint64 largestImageFile = 64 * 1024 * 1024;

// Belongs to the application object, whose end waits for the reads still running.
QThreadPool *imagePool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
    }
    return pool;
}

QImage readScaled(const QString &path, QSize box, qreal devicePixelRatio)
{
    // Only a regular file of a sensible size is opened: a FIFO would block the reading until some
    // writer comes, and a device such as /dev/zero never ends.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > largestImageFile)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return {};

    box = (QSizeF(box) * devicePixelRatio).toSize();
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > box.width() || full.height() > box.height()))
        reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (!image.isNull() && (image.width() > box.width() || image.height() > box.height()))
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace

QFuture<QImage> loadImageScaled(const QString &path, QSize box, qreal devicePixelRatio)
{
    return QtConcurrent::run(imagePool(), readScaled, path, box, devicePixelRatio);
}

QPixmap pngResource(const QString &path)
{
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}

void drawCentred(QPainter &painter, const QRect &area, const QImage &image)
{
    if (image.isNull())
        return;
    const QSize size = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
    QRect target(QPoint(), size);
    target.moveCenter(area.center());
    painter.drawImage(target, image);
}
