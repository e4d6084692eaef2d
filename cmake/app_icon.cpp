// Writes the program's logo as a square PNG image of the given size, for the menu icons and the
// program's own resources:
//   app_icon <logo.png> <size> <icon.png>
// The logo keeps its proportions and is centred on a transparent square.

#include <QImage>
#include <QPainter>

#include <iostream>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::cerr << "usage: app_icon <logo.png> <size> <icon.png>" << std::endl;
        return 2;
    }
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    bool isNumber = false;
    const int size = QByteArray(argv[2]).toInt(&isNumber);
    if (logo.isNull() || !isNumber || size <= 0) {
        std::cerr << "app_icon: cannot read the image " << argv[1] << " or the size " << argv[2] << std::endl;
        return 1;
    }

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    const QImage scaled = logo.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter(&icon).drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::cerr << "app_icon: cannot write " << argv[3] << std::endl;
        return 1;
    }
    return 0;
}
