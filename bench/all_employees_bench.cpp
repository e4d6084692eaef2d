// The employee directory on 10,000 workers (half with Arabic names) across 200 companies: the time
// from showing the screen to its first painted table against getAllEmployeesWithEntreprise alone,
// one keystroke of the name search from the text change to the repainted table (Latin and Arabic),
// and the peak memory of a process showing the directory against one showing the company list.
// See bench/README.md.
//
//   all_employees_bench [runs]          (offscreen unless QT_QPA_PLATFORM says otherwise)
//   all_employees_bench --show list|directory      one process for the memory figure (the driver
//                                                  starts these itself, with APPDATA set)

#include "app/payroll_app.h"
#include "components/outlined_field.h"
#include "data/db_helper.h"
#include "screens/company_management/entreprises_list_screen.h"
#include "screens/employees_management/all_employees_screen.h"
#include "screens/employees_management/employees_table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>

namespace {

constexpr int companyCount = 200;
constexpr int workerCount = 10000;
const QSize windowSize(1100, 760);

template <typename T> T waitFor(QFuture<T> future)
{
    future.waitForFinished();
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

void execute(const QString &sql, const QVariantList &parameters = {})
{
    waitFor(Database::shared().execute(sql, parameters));
}

// 200 companies with two branches each; 10,000 workers, every second one with an Arabic name made
// of a first name and a family name from short lists (so a search narrows as it is typed), every
// third one without a branch.
void fill()
{
    const QString series
        = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) ");
    execute(QStringLiteral("BEGIN"));
    execute(QStringLiteral("INSERT INTO entreprises (name, address) ") + series
                + QStringLiteral("SELECT 'Entreprise ' || i, 'Rue ' || i || ', Alger' FROM n"),
            {companyCount});
    execute(QStringLiteral("INSERT INTO branches (entreprise_id, name) ") + series
                + QStringLiteral("SELECT 1 + i % ?, 'فرع ' || i FROM n"),
            {2 * companyCount, companyCount});
    execute(QStringLiteral("CREATE TEMP TABLE first_names (k INTEGER, latin TEXT, arabic TEXT)"));
    execute(QStringLiteral("CREATE TEMP TABLE family_names (k INTEGER, latin TEXT, arabic TEXT)"));
    execute(QStringLiteral("INSERT INTO first_names VALUES (0, 'Karim', 'كريم'), (1, 'Amine', 'أمين'), "
                           "(2, 'Nadia', 'نادية'), (3, 'Samir', 'سمير'), (4, 'Yacine', 'ياسين'), (5, 'Leila', 'ليلى'), "
                           "(6, 'Sofiane', 'سفيان'), (7, 'Meriem', 'مريم'), (8, 'Riad', 'رياض'), (9, 'Lina', 'لينا')"));
    execute(QStringLiteral("INSERT INTO family_names VALUES (0, 'Benali', 'بن علي'), (1, 'Haddad', 'حداد'), "
                           "(2, 'Mansouri', 'منصوري'), (3, 'Bouzid', 'بوزيد'), (4, 'Cherif', 'شريف'), "
                           "(5, 'Khelifi', 'خليفي'), (6, 'Saidi', 'سعيدي'), (7, 'Brahimi', 'براهيمي')"));
    execute(QStringLiteral("INSERT INTO employees (matricule, entreprise_id, branch_id, name, position, salary, "
                           "birth_date, ccp_account, payment_method, status) ")
                + series
                + QStringLiteral(
                    "SELECT 'M' || i, 1 + i % ?, CASE WHEN i % 3 = 0 THEN NULL ELSE 1 + i % (2 * ?) END, "
                    "(SELECT CASE WHEN i % 2 = 0 THEN f.arabic || ' ' || l.arabic ELSE f.latin || ' ' || l.latin END "
                    " FROM first_names f, family_names l WHERE f.k = (i / 2) % 10 AND l.k = (i / 20) % 8) || ' ' || i, "
                    "'Comptable', (20000 + i % 50000) || '', date('1970-01-01', '+' || (i % 12000) || ' days'), "
                    "printf('%012d', i), CASE i % 3 WHEN 0 THEN 'CCP' WHEN 1 THEN 'Bancaire' ELSE 'Espèces' END, "
                    "CASE WHEN i % 5 = 0 THEN 'Suspendu' ELSE 'Actif' END FROM n"),
            {workerCount, companyCount, companyCount});
    execute(QStringLiteral("COMMIT"));
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

double percentile95(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[qMin(values.size() - 1, qsizetype(values.size() * 95 / 100))];
}

// One measured span: its wall time, and the processor time of the whole process (every thread)
// meanwhile. On a machine shared with other work the wall time includes waiting for a processor; the
// processor time does not, so it stands for an idle machine.
struct Span {
    double wallMs = 0;
    double cpuMs = 0;
};

class Stopwatch {
public:
    Stopwatch()
    {
        m_wall.start();
        m_cpu = processCpuNanoseconds();
    }
    Span elapsed() const { return {m_wall.nsecsElapsed() / 1e6, (processCpuNanoseconds() - m_cpu) / 1e6}; }

private:
    static qint64 processCpuNanoseconds()
    {
        timespec now {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    QElapsedTimer m_wall;
    qint64 m_cpu;
};

struct Spans {
    QList<double> wall;
    QList<double> cpu;
    void append(const Span &span)
    {
        wall.append(span.wallMs);
        cpu.append(span.cpuMs);
    }
};

qint64 peakResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    const QRegularExpression peak(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    return peak.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

// Reports the end of a paint of the table's rows: the moment the event loop runs again after a
// paint of the view's viewport while the table has rows (the paint and its flush done).
class TablePainted : public QObject {
public:
    explicit TablePainted(AllEmployeesScreen *screen) : m_screen(screen)
    {
        screen->table()->viewport()->installEventFilter(this);
    }

    bool painted = false;
    void reset() { painted = false; }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_screen->table()->model()->rowCount() > 0)
            QTimer::singleShot(0, this, [this] { painted = true; });
        return false;
    }

private:
    AllEmployeesScreen *m_screen;
};

void settle(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop until `done` (at most a minute), asleep while no event is pending as the
// program's own loop is: a thread that polls instead would take a processor from the store's thread.
void runUntil(const std::function<bool()> &done)
{
    QTimer limit; // its timeout wakes the loop
    limit.setSingleShot(true);
    limit.start(60000);
    while (!done() && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

Span queryAlone()
{
    const Stopwatch clock;
    const QList<RowMap> rows = waitFor(DBHelper().getAllEmployeesWithEntreprise());
    const Span span = clock.elapsed();
    if (rows.size() != workerCount)
        std::fprintf(stderr, "expected %d rows, got %lld\n", workerCount, qlonglong(rows.size()));
    return span;
}

struct Window {
    QWidget widget;
    QVBoxLayout *layout = new QVBoxLayout(&widget);
    Window()
    {
        widget.resize(windowSize);
        layout->setContentsMargins(0, 0, 0, 0);
    }
};

// From showing the screen (made at that moment, as the section makes it) to its first painted table.
// `afterRows` gets the part from the moment the rows reach the screen (its model is reset with them)
// to the painted table: work of the user-interface thread alone, which nothing runs beside.
Span firstTable(Window &window, AllEmployeesScreen *&screen, Span &afterRows)
{
    const Stopwatch clock;
    screen = new AllEmployeesScreen;
    std::optional<Stopwatch> sinceRows;
    const QMetaObject::Connection rowsArrive = QObject::connect(
        screen->table()->model(), &QAbstractItemModel::modelAboutToBeReset, [&sinceRows] { sinceRows.emplace(); });
    TablePainted probe(screen);
    window.layout->addWidget(screen);
    runUntil([&] { return probe.painted; });
    QObject::disconnect(rowsArrive);
    afterRows = sinceRows ? sinceRows->elapsed() : Span {};
    return clock.elapsed();
}

void sendKey(QWidget *target, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

// Types `text` one character at a time, then takes `erased` characters back with Backspace, and
// adds the span of each keystroke from the key to the repainted table.
void typeAndMeasure(AllEmployeesScreen *screen, const QString &text, int erased, Spans &spans)
{
    QLineEdit *edit = screen->searchField()->lineEdit();
    edit->setFocus();
    TablePainted probe(screen);
    const auto keystroke = [&](int key, const QString &character) {
        settle(10);
        probe.reset();
        const Stopwatch clock;
        sendKey(edit, key, character);
        runUntil([&] { return probe.painted; });
        spans.append(clock.elapsed());
    };
    for (const QChar c : text)
        keystroke(Qt::Key_unknown, QString(c));
    for (int i = 0; i < erased; ++i)
        keystroke(Qt::Key_Backspace, {});
    edit->clear();
}

// One process for the memory figure: shows the directory or the company list, waits until it is
// painted and settled, and prints its peak resident memory.
int showOne(int argc, char **argv, const QString &what)
{
    QApplication application(argc, argv);
    PayrollApp::configure(application);
    Window window;
    window.widget.show();
    if (what == QLatin1String("directory")) {
        auto *screen = new AllEmployeesScreen;
        TablePainted probe(screen);
        window.layout->addWidget(screen);
        runUntil([&] { return probe.painted; });
    } else {
        auto *screen = new EntreprisesListScreen;
        window.layout->addWidget(screen);
        runUntil([&] { return screen->cards().size() == companyCount; });
    }
    settle(300);
    std::printf("peak %lld\n", peakResidentKilobytes());
    return 0;
}

double peakMegabytes(const QString &what, const QString &appData)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("APPDATA"), appData);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--show"), what});
    child.waitForFinished(120000);
    const auto match
        = QRegularExpression(QStringLiteral("peak (\\d+)")).match(QString::fromLatin1(child.readAllStandardOutput()));
    if (!match.hasMatch()) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(what),
                     qPrintable(QString::fromLocal8Bit(child.readAllStandardError())));
        return 0;
    }
    return match.captured(1).toLongLong() / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && QByteArray(argv[1]) == "--show")
        return showOne(argc, argv, QString::fromLatin1(argv[2]));

    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir folder;
    qputenv("APPDATA", QFile::encodeName(folder.path()));
    QApplication application(argc, argv);
    PayrollApp::configure(application);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;

    fill();
    std::printf("%d workers across %d companies; platform %s; %d runs\n", workerCount, companyCount,
                qPrintable(QGuiApplication::platformName()), runs);

    // The directory as the section opens it: in a window that already shows a page.
    Window window;
    auto *before = new QWidget;
    window.layout->addWidget(before);
    window.widget.show();
    runUntil([&] { return before->isVisible(); });
    delete before;

    queryAlone(); // warm-up: the file opened and read once
    Spans queries, tables, afterRows;
    AllEmployeesScreen *screen = nullptr;
    for (int run = 0; run < runs; ++run) { // interleaved, so both see the same machine
        queries.append(queryAlone());
        delete screen;
        Span after;
        tables.append(firstTable(window, screen, after));
        afterRows.append(after);
    }
    std::printf("\nmedians, ms                 wall      cpu\n");
    std::printf("first painted table      %7.1f  %7.1f\n", median(tables.wall), median(tables.cpu));
    std::printf("  from the rows' arrival %7.1f  %7.1f\n", median(afterRows.wall), median(afterRows.cpu));
    std::printf("query alone              %7.1f  %7.1f\n", median(queries.wall), median(queries.cpu));
    std::printf("ratio                    %7.2f  %7.2f   (goal: within 1.5)\n",
                median(tables.wall) / median(queries.wall), median(tables.cpu) / median(queries.cpu));

    const struct {
        const char *label;
        QString text;
        int erased;
    } sequences[] = {
        {"Latin", QStringLiteral("karim benali"), 8},
        {"Arabic", QStringLiteral("ياسين بوزيد"), 9},
    };
    std::printf("\nkeystroke to repainted table, ms (20 keystrokes a run)\n");
    std::printf("         wall median   p95  longest | cpu median   p95  longest   (goal: p95 under 16)\n");
    for (const auto &sequence : sequences) {
        Spans keys;
        for (int run = 0; run < runs; ++run)
            typeAndMeasure(screen, sequence.text, sequence.erased, keys);
        std::printf("%-7s  %11.2f %5.2f %8.2f | %10.2f %5.2f %8.2f\n", sequence.label, median(keys.wall),
                    percentile95(keys.wall), *std::max_element(keys.wall.begin(), keys.wall.end()), median(keys.cpu),
                    percentile95(keys.cpu), *std::max_element(keys.cpu.begin(), keys.cpu.end()));
    }
    delete screen;

    QList<double> directoryPeaks, listPeaks;
    for (int run = 0; run < runs; ++run) {
        directoryPeaks.append(peakMegabytes(QStringLiteral("directory"), folder.path()));
        listPeaks.append(peakMegabytes(QStringLiteral("list"), folder.path()));
    }
    std::printf("\npeak resident memory  directory %6.1f MiB   company list %6.1f MiB   added %5.1f MiB"
                "   (goal: under 20)\n",
                median(directoryPeaks), median(listPeaks), median(directoryPeaks) - median(listPeaks));
    return 0;
}
