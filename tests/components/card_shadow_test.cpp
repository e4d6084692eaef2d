#include "components/card_button.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

constexpr int elevation = 3;
constexpr qreal radius = 12;

// The shadow of a 100 x 60 card face at `topLeft`, alone on a transparent image.
QImage shadowAt(QPointF topLeft, qreal devicePixelRatio = 1)
{
    QImage image((QSizeF(160, 120) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintCardShadow(painter, QRectF(topLeft, QSizeF(100, 60)), elevation, radius);
    return image;
}

// The alpha of the device pixel that holds `point`.
int alphaAt(const QImage &image, QPointF point)
{
    point *= image.devicePixelRatio();
    return qAlpha(image.pixel(qFloor(point.x()), qFloor(point.y())));
}

} // namespace

class CardShadowTest : public QObject {
    Q_OBJECT

private slots:
    void liesBesideAndBelowTheFaceOnly_data()
    {
        QTest::addColumn<QPointF>("topLeft");
        QTest::addColumn<qreal>("devicePixelRatio");
        QTest::newRow("whole pixels") << QPointF(20, 20) << 1.0;
        QTest::newRow("half pixels") << QPointF(20.5, 21.5) << 1.0;
        QTest::newRow("high density") << QPointF(20.5, 21.5) << 2.0;
    }

    void liesBesideAndBelowTheFaceOnly()
    {
        QFETCH(QPointF, topLeft);
        QFETCH(qreal, devicePixelRatio);
        const QImage image = shadowAt(topLeft, devicePixelRatio);
        const QRectF face(topLeft, QSizeF(100, 60));
        const qreal middleX = face.center().x();
        const qreal middleY = face.center().y();

        QCOMPARE(alphaAt(image, face.center()), 0); // the face covers its own middle
        QVERIFY(alphaAt(image, {middleX, face.bottom() + 0.5}) > 0);
        QVERIFY(alphaAt(image, {middleX, face.bottom() + elevation - 0.5}) > 0); // the widest ring
        QCOMPARE(alphaAt(image, {middleX, face.bottom() + elevation + 1}), 0);
        QVERIFY(alphaAt(image, {face.left() - 0.5, middleY}) > 0);
        QVERIFY(alphaAt(image, {face.right() + 0.5, middleY}) > 0);
        QCOMPARE(alphaAt(image, {face.left() - elevation, middleY}), 0);
        QCOMPARE(alphaAt(image, {face.right() + elevation, middleY}), 0);
        QCOMPARE(alphaAt(image, {middleX, face.top() - 1}), 0);
    }

    // Drawn once for a size, the shadow keeps its place to the fraction of a pixel wherever the
    // card sits.
    void isTheSameOneWholePixelFurther()
    {
        const QImage first = shadowAt({20.5, 21.5});
        const QImage moved = shadowAt({23.5, 25.5});
        QCOMPARE(moved.copy(3, 4, 150, 110), first.copy(0, 0, 150, 110));
        QVERIFY(first != shadowAt({21, 22})); // another fraction is another drawing
    }
};

QTEST_MAIN(CardShadowTest)
#include "card_shadow_test.moc"
