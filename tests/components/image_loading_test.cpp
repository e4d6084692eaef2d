#include "components/image_loading.h"
#include "support/bad_image_files.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString writePicture(const QString &path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Opens a FIFO for writing and closes it again, which lets a reading stuck in opening it go on: a
// fault then fails the test instead of leaving a reading that the end of the program waits for.
// Without a reader waiting it does nothing.
void releaseReaderOf(const QString &fifo)
{
#ifdef Q_OS_UNIX
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
#else
    Q_UNUSED(fifo);
#endif
}

} // namespace

class ImageLoadingTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_fifo;

private slots:
    void cleanup()
    {
        if (QTest::currentTestFailed() && !m_fifo.isEmpty())
            releaseReaderOf(m_fifo);
    }

    void imagesAreReadScaledOrNull_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qreal>("devicePixelRatio");
        QTest::addColumn<QSize>("size"); // empty for a null image

        const QString wide = writePicture(m_dir.filePath(QStringLiteral("wide.jpg")), QSize(400, 200));
        QTest::newRow("wide photo") << wide << 1.0 << QSize(50, 25);
        QTest::newRow("wide photo, two pixels a point") << wide << 2.0 << QSize(100, 50);
        QTest::newRow("smaller than the box")
            << writePicture(m_dir.filePath(QStringLiteral("small.png")), QSize(30, 40)) << 1.0 << QSize(30, 40);
        for (const BadImagePath &bad : badImagePaths(m_dir.path())) {
            QTest::newRow(bad.name) << bad.path << 1.0 << QSize();
            if (QLatin1String(bad.name) == QLatin1String("FIFO"))
                m_fifo = bad.path;
        }
    }

    // Whatever the path names, the reading ends soon and gives a picture that fits the box or none:
    // it never waits for a writer, reads an endless device or decodes a huge picture whole.
    void imagesAreReadScaledOrNull()
    {
        QFETCH(QString, path);
        QFETCH(qreal, devicePixelRatio);
        QFETCH(QSize, size);

        QFuture<QImage> reading = loadImageScaled(path, QSize(50, 50), devicePixelRatio);
        QTRY_VERIFY(reading.isFinished());
        const QImage image = reading.result();
        QCOMPARE(image.isNull(), size.isEmpty());
        if (!image.isNull()) {
            QCOMPARE(image.size(), size);
            QCOMPARE(image.devicePixelRatio(), devicePixelRatio);
        }
    }
};

QTEST_MAIN(ImageLoadingTest)
#include "image_loading_test.moc"
