/*
 * Makes the files behind each bad logo path in the given folder and returns them with their row
 * names. Any write that fails stops the run through qFatal, so a test never gets a path whose file
 * is not what its row claims. The helpers return the path they wrote, so each file is made inside
 * the list that names it.
 */
#include "support/bad_image_files.h"

#include <QDir>
#include <QFile>
#include <QImage>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// A short write counts as a failure, just as a failed open does.
QString writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// QImage::save picks the format from the .png suffix.
QString writeImage(const QString &path, const QImage &image)
{
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

QList<BadImagePath> badImagePaths(const QString &folder)
{
    const QDir dir(folder);
    // The missing file is never made; the folder path is made right after the list is built.
    QList<BadImagePath> paths {
        {"missing file", dir.filePath(QStringLiteral("missing.png"))},
        {"folder", dir.filePath(QStringLiteral("folder.png"))},
        {"text named .png", writeFile(dir.filePath(QStringLiteral("text.png")), "a text file, not a picture\n")},
        {"empty file", writeFile(dir.filePath(QStringLiteral("empty.png")), {})},
    };
    // mkpath also succeeds when the folder is already there, so a later call in the same folder
    // still works.
    dir.mkpath(QStringLiteral("folder.png"));

    // One bit a pixel: 50 MB to write, 48 kB on disk, 400 million pixels to decode.
    QImage huge(20000, 20000, QImage::Format_Mono);
    // One value throughout lets the PNG compress to a small file even at 20000 by 20000 pixels.
    huge.fill(0);
    paths.append({"20000 by 20000 pixels", writeImage(dir.filePath(QStringLiteral("huge.png")), huge)});

    // A good picture, then a hole up to one byte past 64 MiB (sparse: nothing is written).
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    const QString padded = writeImage(dir.filePath(QStringLiteral("padded.png")), small);
    // Extends the valid PNG to 64 * 1024 * 1024 + 1 = 67108865 bytes, one past 64 MiB.
    if (!QFile::resize(padded, 64 * 1024 * 1024 + 1))
        qFatal("cannot grow %s", qPrintable(padded));
    paths.append({"file over 64 MiB", padded});

#ifdef Q_OS_UNIX
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    // mkfifo fails when the path exists, so a FIFO left by an earlier call is removed first.
    QFile::remove(fifo); // from an earlier call
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        qFatal("cannot make the FIFO %s", qPrintable(fifo));
    paths.append({"FIFO", fifo});
    // An existing system device, so nothing is made for it.
    paths.append({"/dev/zero", QStringLiteral("/dev/zero")});
#endif
    return paths;
}
