// The baseline of startup_bench: a bare Qt Widgets window with one label, built as a program of its
// own that links Qt Widgets alone, so that it loads only what such a window loads. Prints the moment
// of the label's first paint and the peak memory (see first_paint.h), then ends.

#include "first_paint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1100, 760);
    auto *label = new QLabel(QStringLiteral("برنامج المحاسبة"), &window);
    label->move(20, 20);
    FirstPaint probe(label);
    window.show();
    return application.exec();
}
