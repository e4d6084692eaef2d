// The company list with 1,000 companies, half of them with a 2000 by 2000 logo: how long until the
// list shows, until every card exists and until the visible logos are drawn, and the longest stall
// of the user-interface thread meanwhile (measured as the widest gap between ticks of a 1 ms
// timer). Then the same after scrolling to the middle, and for a deletion and its reload. The list
// opens in a window that showed the add-company form first, as the company section does.
//
//   company_list_bench [runs]       (offscreen unless QT_QPA_PLATFORM says otherwise)

#include "app/payroll_app.h"
#include "data/database.h"
#include "screens/company_management/add_entreprise_screen.h"
#include "screens/company_management/entreprises_list_screen.h"
#include "support/bench_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {

using bench::measureUntil;
using bench::StallMeter;

constexpr int companyCount = 1000;
constexpr int logoSide = 2000;

// Two large pictures, one JPEG and one PNG, with enough detail that they do not compress to nothing.
void writeLogos(const QString &jpeg, const QString &png)
{
    QImage image(logoSide, logoSide, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, logoSide, logoSide);
    gradient.setColorAt(0, QColor(0x40, 0x6C, 0xB4));
    gradient.setColorAt(1, QColor(0xFF, 0xC1, 0x07));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(7);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(QPoint(random.bounded(logoSide), random.bounded(logoSide)), random.bounded(20, 200),
                            random.bounded(20, 200));
    }
    painter.end();
    image.save(jpeg, "JPG", 90);
    image.save(png, "PNG");
}

// 1,000 companies in one transaction; every second one has its own logo path (links to the two
// pictures, so that no two companies share a file and nothing is read twice).
void fillDatabase(const QString &folder)
{
    const QString jpeg = QDir(folder).filePath(QStringLiteral("logo.jpg"));
    const QString png = QDir(folder).filePath(QStringLiteral("logo.png"));
    writeLogos(jpeg, png);
    QStringList logos;
    for (int i = 0; i < companyCount; ++i) {
        if (i % 2 == 1) {
            logos.append(QString());
            continue;
        }
        const bool asJpeg = i % 4 == 0;
        const QString link = QDir(folder).filePath(QStringLiteral("logo-%1.%2").arg(i).arg(asJpeg ? "jpg" : "png"));
        QFile::link(asJpeg ? jpeg : png, link);
        logos.append(link);
    }
    Database::shared()
        .run([logos](QSqlDatabase &db) {
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO entreprises (name, address, logo) VALUES (?, ?, ?)"));
            for (int i = 0; i < companyCount; ++i) {
                insert.addBindValue(QStringLiteral("Entreprise %1").arg(i));
                insert.addBindValue(QStringLiteral("%1 rue Didouche Mourad, Alger").arg(i));
                insert.addBindValue(logos[i].isEmpty() ? QVariant() : QVariant(logos[i]));
                insert.exec();
            }
            db.commit();
        })
        .waitForFinished();
}

// Notes the first time any company card is painted.
class FirstPaint : public QObject {
public:
    double atMs = -1;
    const StallMeter *meter = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (atMs < 0 && event->type() == QEvent::Paint && qobject_cast<EntrepriseCard *>(watched))
            atMs = meter->elapsedMs();
        return false;
    }
};

bool visibleLogosDrawn(const EntreprisesListScreen &screen)
{
    for (const EntrepriseCard *card : screen.cards()) {
        if (!card->visibleRegion().isEmpty() && card->picture() == EntrepriseCard::Picture::Loading)
            return false;
    }
    return true;
}

struct Figures {
    double firstPaint, allCards, visibleLogos, openStall;
    double scrolledLogos, scrollStall;
    double deletion, deletionStall;
};

Figures runOnce(int companies)
{
    // As in the program, the section first shows the add-company form in the window; the list
    // then takes its place.
    QWidget window;
    window.resize(1100, 760);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new AddEntrepriseScreen;
    layout->addWidget(form);
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    StallMeter meter;
    FirstPaint firstPaint;
    firstPaint.meter = &meter;
    qApp->installEventFilter(&firstPaint);
    Figures figures {};

    // Opening: the list is made (its load starts) and put in the form's place.
    EntreprisesListScreen *screen = nullptr;
    double allCards = -1;
    figures.visibleLogos = measureUntil(
        meter,
        [&] {
            delete form;
            screen = new EntreprisesListScreen;
            layout->addWidget(screen);
        },
        [&] {
            if (allCards < 0 && screen->cards().size() == companies)
                allCards = meter.elapsedMs();
            return allCards >= 0 && firstPaint.atMs >= 0 && visibleLogosDrawn(*screen);
        });
    figures.firstPaint = firstPaint.atMs;
    figures.allCards = allCards;
    figures.openStall = meter.longestMs();
    qApp->removeEventFilter(&firstPaint);

    // Scrolling to the middle: the logos there are read now.
    QScrollBar *bar = screen->findChild<QScrollArea *>()->verticalScrollBar();
    figures.scrolledLogos = measureUntil(
        meter, [&] { bar->setValue(bar->maximum() / 2); }, [&] { return visibleLogosDrawn(*screen); });
    figures.scrollStall = meter.longestMs();

    // Deleting the company at the top of the view, and the reload that follows.
    const qint64 id = screen->cards().at(companies / 2)->id();
    figures.deletion = measureUntil(
        meter, [&] { screen->_deleteEntreprise(id); }, [&] { return screen->cards().size() == companies - 1; });
    figures.deletionStall = meter.longestMs();
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("APPDATA", QFile::encodeName(folder.path()));
    QApplication application(argc, argv);
    PayrollApp::configure(application);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 3;

    fillDatabase(folder.path());
    std::printf("%d companies, %d with a %dx%d logo; platform %s\n", companyCount, companyCount / 2, logoSide, logoSide,
                qPrintable(QGuiApplication::platformName()));
    std::printf("run  first-paint  all-cards  visible-logos  stall | scrolled-logos  stall | deletion  stall  (ms)\n");
    for (int run = 1; run <= runs; ++run) {
        const Figures f = runOnce(companyCount - (run - 1)); // each run deletes one
        std::printf("%3d  %11.1f  %9.1f  %13.1f  %5.1f | %14.1f  %5.1f | %8.1f  %5.1f\n", run, f.firstPaint, f.allCards,
                    f.visibleLogos, f.openStall, f.scrolledLogos, f.scrollStall, f.deletion, f.deletionStall);
        std::fflush(stdout);
    }
    return 0;
}
