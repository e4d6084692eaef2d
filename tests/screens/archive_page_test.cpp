/*
 * Drives the salary archive page against a test database. Each test starts from empty data,
 * inserts companies, workers and archived payslips through the app's own helpers, opens the page,
 * waits for its answers, then checks what the page shows through its accessors. archive() turns a
 * Payslip into a row by taking the payslip screen's own salaryArchiveRow and overriding only the
 * issue time, the month and the deduction, so rows can hold forms the app would not write itself.
 * Checks that read the page come after settle(), since the page's loads answer only after it is
 * built. cleanup() drops the page, so each test opens a fresh one.
 */
#include "components/row_combo_box.h"
#include "components/title_bar.h"
#include "data/db_helper.h"
#include "data/salary_archive.h"
#include "payroll/element_salaire.h"
#include "screens/archive_page.h"
#include "support/accessibility.h"
#include "support/choose_entry.h"
#include "support/fake_services.h"
#include "support/shown_screen.h"
#include "support/test_database.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Only the two ids and the issue time lack defaults, so most tests write {worker, company, time}
// and get salary 27300 with deduction 1007.4, whose net 26292.6 the cards are checked against.
struct Payslip {
    qint64 employeeId;
    std::optional<qint64> entrepriseId;
    QVariant createdAt; // the text stored; null: the column's default
    QString month = {}; // empty: the month of the issue, as the payslip screen writes it
    double salary = 27300.0;
    QVariant irg = 1007.4; // null: not stored
};

} // namespace

class ArchivePageTest : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    // Held across one test and released in cleanup(); showScreen() is given it when a test opens
    // the page.
    std::unique_ptr<ArchivePage> m_page;

    // Inserts a company with a name only and blocks on the insert, returning the new id.
    qint64 addCompany(const QString &name)
    {
        return await(DBHelper().insertEntreprise({{QStringLiteral("name"), name}}));
    }

    // Archived workers are stored with is_archived 1; the filter test shows they leave the worker
    // choice but their archived payslips stay in the list.
    qint64 addWorker(const QVariant &name, qint64 entrepriseId, bool archived = false)
    {
        return await(DBHelper().insertEmployee({{QStringLiteral("name"), name},
                                                {QStringLiteral("entreprise_id"), entrepriseId},
                                                {QStringLiteral("is_archived"), archived ? 1 : 0}}));
    }

    // Archives a payslip through the payslip screen's own row (salaryArchiveRow); the issue time is
    // stored as given, so that the other forms a file may hold can be tried too.
    qint64 archive(const Payslip &payslip)
    {
        SalaryArchive issued;
        issued.employeeId = payslip.employeeId;
        issued.entrepriseId = payslip.entrepriseId;
        issued.salary = payslip.salary;
        issued.irg = payslip.irg.toDouble();
        issued.cnas = 30000;
        issued.elements = defaultElements(QStringLiteral("30000"));
        // The issue time is read with the page's own parser so the month the row computes follows
        // the stored time; a null or unreadable createdAt falls back to now, which only feeds the
        // computed columns because created_at is replaced below.
        issued.issued.local = readArchiveTime(payslip.createdAt.toString()).value_or(QDateTime::currentDateTime());
        RowMap row;
        // Copies every column salaryArchiveRow produces, replacing three: created_at takes the
        // given text verbatim or is left out so the database default applies, month takes the
        // override only when one is given, and irg takes payslip.irg as it is.
        for (const auto &[column, value] : salaryArchiveRow(issued)) {
            if (column == QLatin1String("created_at")) {
                if (!payslip.createdAt.isNull())
                    row.insert(column, payslip.createdAt);
            } else if (column == QLatin1String("month") && !payslip.month.isEmpty()) {
                row.insert(column, payslip.month);
            } else {
                row.insert(column, column == QLatin1String("irg") ? payslip.irg : value);
            }
        }
        // Blocks until the insert returns the new row's id.
        return await(DBHelper().insertSalaryArchive(row));
    }

    // Opens the page and waits until both of its loads have been answered.
    void openPage(QSize size = QSize(900, 700))
    {
        showScreen(m_page, size);
        settle();
        // At least one of the empty text and the list must be visible; neither means the page
        // never got its answer.
        QVERIFY(m_page->emptyText()->isVisible() || m_page->archiveList()->isVisible());
    }

    // Chooses an entry as the user does, and waits for the reload it starts.
    void choose(RowComboBox *filter, const QString &text)
    {
        // chooseEntry reports whether the text was found and picked; the text is printed when it
        // was not.
        QVERIFY2(chooseEntry(filter, text), qPrintable(text));
        settle();
    }

    void settle() { m_db.settle(); }

    // Reads column 0 of the list's model in row order; a hidden list counts as no names, so the
    // empty state yields an empty list.
    QStringList shownNames()
    {
        QStringList names;
        if (!m_page->archiveList()->isVisible())
            return names;
        const QAbstractItemModel *model = m_page->archiveList()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row, 0).data().toString());
        return names;
    }

    // Takes the structured card data from the model's CardRole rather than from what is painted.
    ArchiveCard card(int row)
    {
        return m_page->archiveModel()->index(row).data(ArchiveModel::CardRole).value<ArchiveCard>();
    }

    QStringList entries(const QComboBox *combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }

private slots:
    void initTestCase()
    {
        // Right to left across the application, so the layout and painting tests expect the worker
        // choice and the worker's name on the right.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        FakeServices::install();
    }

    // Every test starts from an empty database.
    void init() { m_db.clear(); }
    void cleanup() { m_page.reset(); }

    void newDatabaseShowsTheEmptyTextAndTheFilters()
    {
        openPage();
        QCOMPARE(m_page->titleBar()->titleLabel()->text(), QStringLiteral("أرشيف الرواتب"));
        QCOMPARE(m_page->titleBar()->palette().color(QPalette::Window), QColor(0x00, 0x96, 0x88));
        QVERIFY(m_page->emptyText()->isVisible());
        QCOMPARE(m_page->emptyText()->text(), QStringLiteral("لا يوجد أرشيف بعد"));
        QVERIFY(!m_page->archiveList()->isVisible());

        QCOMPARE(m_page->workerChoice()->count(), 0);
        QCOMPARE(m_page->workerChoice()->placeholderText(), QStringLiteral("اختر الموظف"));
        QCOMPARE(m_page->monthChoice()->placeholderText(), QStringLiteral("اختر الشهر"));
        QCOMPARE(m_page->yearChoice()->placeholderText(), QStringLiteral("اختر السنة"));
        QCOMPARE(entries(m_page->monthChoice()).first(), QStringLiteral("شهر 1"));
        QCOMPARE(entries(m_page->monthChoice()).last(), QStringLiteral("شهر 12"));
        QCOMPARE(m_page->monthChoice()->count(), 12);
        // The year choice offers the current year and the four before it, newest first, so the
        // expectation is built from today's date.
        const int year = QDate::currentDate().year();
        QCOMPARE(entries(m_page->yearChoice()),
                 (QStringList {QString::number(year), QString::number(year - 1), QString::number(year - 2),
                               QString::number(year - 3), QString::number(year - 4)}));
        // No filter is chosen at start: each choice shows its placeholder and the clear button is
        // disabled.
        for (const QComboBox *filter : {m_page->workerChoice(), m_page->monthChoice(), m_page->yearChoice()})
            QCOMPARE(filter->currentIndex(), -1);
        QVERIFY(!m_page->clearFiltersButton()->isEnabled());
        QCOMPARE(m_page->clearFiltersButton()->text(), QStringLiteral("إلغاء التصفية"));
        QCOMPARE(unnamedControls(m_page.get()), QStringList());
    }

    // The worked example of a payslip, and the rows a deleted worker or company leaves behind.
    void cardShowsTheArchivedPayslip()
    {
        const qint64 atlas = addCompany(QStringLiteral("Sarl Atlas"));
        const qint64 karim = addWorker(QStringLiteral("كريم بن علي"), atlas);
        archive({karim, atlas, QStringLiteral("2025-03-14T10:22:05.123")});
        // Ids 40 above the real ones have no worker or company rows, standing for a deleted worker
        // and company; this payslip also carries its own month text, a different salary and no
        // deduction.
        archive({karim + 40, atlas + 40, QStringLiteral("2025-03-13T09:00:00.000"), QStringLiteral("2025-02"), 45000.5,
                 QVariant()});
        openPage();

        // Rows are newest first, so the payslip issued on 14 March is row 0 and the one from 13
        // March is row 1.
        QCOMPARE(m_page->archiveModel()->rowCount(), 2);
        const ArchiveCard first = card(0);
        QCOMPARE(first.name, QStringLiteral("كريم بن علي"));
        QCOMPARE(first.company, QStringLiteral("Sarl Atlas"));
        // Net is salary minus deduction, 27300.0 − 1007.4 = 26292.6; the month comes from the
        // issue time and the date is shown day first, cut to the minute.
        const QList<std::pair<QString, QString>> expected {
            {QStringLiteral("الراتب"), QStringLiteral("27300.0 DA")},
            {QStringLiteral("الخصم (IRG)"), QStringLiteral("1007.4 DA")},
            {QStringLiteral("الصافي"), QStringLiteral("26292.6 DA")},
            {QStringLiteral("الشهر"), QStringLiteral("2025-03")},
            {QStringLiteral("التاريخ"), QStringLiteral("14/03/2025 10:22")},
        };
        QCOMPARE(first.details, expected);

        // With no worker or company rows the card shows fallback name and company, and with no
        // stored deduction the net equals the salary, 45000.5.
        const ArchiveCard orphan = card(1);
        QCOMPARE(orphan.name, QStringLiteral("غير معروف"));
        QCOMPARE(orphan.company, QStringLiteral("-"));
        QCOMPARE(orphan.details[0].second, QStringLiteral("45000.5 DA"));
        QCOMPARE(orphan.details[1].second, QStringLiteral("-")); // no amount stored
        QCOMPARE(orphan.details[2].second, QStringLiteral("45000.5 DA"));
        QCOMPARE(orphan.details[3].second, QStringLiteral("2025-02"));
    }

    void issueTimeIsReadInBothStoredForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Seconds and their fractions are dropped, not rounded: 10:22:59.999999 still shows 10:22;
        // text that cannot be read is shown unchanged.
        QTest::newRow("ISO 8601, milliseconds") << "2025-03-14T10:22:05.123"
                                                << "14/03/2025 10:22";
        QTest::newRow("ISO 8601, microseconds") << "2025-03-14T10:22:59.999999"
                                                << "14/03/2025 10:22";
        QTest::newRow("database default") << "2025-03-14 10:22:00"
                                          << "14/03/2025 10:22";
        QTest::newRow("evening, 24-hour clock") << "2025-12-01T23:05:00.000"
                                                << "01/12/2025 23:05";
        QTest::newRow("unreadable, shown as stored") << "hier à midi"
                                                     << "hier à midi";
    }

    void issueTimeIsReadInBothStoredForms()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // Worker id 1 with no company; only the issue time matters here.
        archive({1, std::nullopt, stored});
        openPage();
        QCOMPARE(card(0).details[4].second, shown);
    }

    void issueTimeDefaultsToNow()
    {
        // A null createdAt leaves created_at to the column's default; the card must then show a
        // time within two minutes of now, read back in day/month/year hour:minute form.
        archive({1, std::nullopt, QVariant()});
        const QDateTime now = QDateTime::currentDateTime();
        openPage();
        const QDateTime shown = QDateTime::fromString(card(0).details[4].second, QStringLiteral("dd/MM/yyyy HH:mm"));
        QVERIFY2(qAbs(shown.secsTo(now)) < 120, qPrintable(card(0).details[4].second));
    }

    // Newest issue first; month and year filter on the issue time, not the "month" column; choices
    // add up; the clear button brings every row back.
    void filtersNarrowTheListAndClearBringsEverythingBack()
    {
        const qint64 atlas = addCompany(QStringLiteral("Sarl Atlas"));
        const qint64 amina = addWorker(QStringLiteral("Amina"), atlas);
        const qint64 yacine = addWorker(QStringLiteral("Yacine"), atlas);
        const qint64 retired = addWorker(QStringLiteral("Retraité"), atlas, true);
        const int year = QDate::currentDate().year();
        // Builds an issue time at 10:00 with two-digit month and day, e.g. at(2025, 3, 5) gives
        // 2025-03-05T10:00:00.000.
        const auto at = [](int year, int month, int day) {
            return QStringLiteral("%1-%2-%3T10:00:00.000")
                .arg(year)
                .arg(month, 2, 10, QChar('0'))
                .arg(day, 2, 10, QChar('0'));
        };
        // Issued in March of last year but labelled February in its month column, so the month-3
        // filter keeps it only if filtering uses the issue time.
        archive({amina, atlas, at(year - 1, 3, 5), QStringLiteral("%1-02").arg(year - 1)});
        archive({yacine, atlas, at(year, 3, 2)});
        archive({amina, atlas, at(year, 4, 1)});
        archive({retired, atlas, at(year, 3, 20)});
        openPage();

        QCOMPARE(entries(m_page->workerChoice()), (QStringList {"Amina", "Yacine"})); // not the archived worker
        // Newest issue first: Amina on 1 April, Retraité on 20 March, Yacine on 2 March, then last
        // year's Amina.
        QCOMPARE(shownNames(), (QStringList {"Amina", "Retraité", "Yacine", "Amina"}));

        choose(m_page->monthChoice(), QStringLiteral("شهر 3"));
        QCOMPARE(m_page->monthChoice()->currentText(), QStringLiteral("شهر 3"));
        QVERIFY(m_page->clearFiltersButton()->isEnabled());
        // Month 3 drops only the April payslip and keeps last year's row despite its February
        // label.
        QCOMPARE(shownNames(), (QStringList {"Retraité", "Yacine", "Amina"}));
        choose(m_page->yearChoice(), QString::number(year));
        // Adding this year removes last year's March payslip.
        QCOMPARE(shownNames(), (QStringList {"Retraité", "Yacine"}));
        choose(m_page->workerChoice(), QStringLiteral("Amina"));
        // Amina has no payslip in March of this year, so the combined choices leave nothing and
        // the empty text shows.
        QVERIFY(m_page->emptyText()->isVisible());
        QCOMPARE(shownNames(), QStringList());

        QTest::mouseClick(m_page->clearFiltersButton(), Qt::LeftButton);
        settle();
        // Clearing reloads every row, resets all three choices to their placeholders and disables
        // the button; the worker choice keeps its entries.
        QCOMPARE(shownNames(), (QStringList {"Amina", "Retraité", "Yacine", "Amina"}));
        for (const QComboBox *filter : {m_page->workerChoice(), m_page->monthChoice(), m_page->yearChoice()}) {
            QCOMPARE(filter->currentIndex(), -1);
            QVERIFY(!filter->placeholderText().isEmpty());
        }
        QVERIFY(!m_page->clearFiltersButton()->isEnabled());
        QCOMPARE(entries(m_page->workerChoice()), (QStringList {"Amina", "Yacine"}));
    }

    void archivesIssuedWhileOpenShowAfterTheNextChoice()
    {
        // Rows inserted after the page opened stay hidden until a filter choice reloads, and
        // picking the same month a second time still reloads.
        archive({1, std::nullopt, QStringLiteral("2025-03-14T10:22:05.123")});
        openPage();
        archive({2, std::nullopt, QStringLiteral("2025-03-15T10:22:05.123")});
        settle();
        QCOMPARE(m_page->archiveModel()->rowCount(), 1);
        choose(m_page->monthChoice(), QStringLiteral("شهر 3"));
        QCOMPARE(m_page->archiveModel()->rowCount(), 2);
        archive({3, std::nullopt, QStringLiteral("2025-03-16T10:22:05.123")});
        choose(m_page->monthChoice(), QStringLiteral("شهر 3")); // the same entry again
        QCOMPARE(m_page->archiveModel()->rowCount(), 3);
    }

    // Each card is one item for assistive technology and for the keyboard.
    void cardsAreAccessibleItems()
    {
        const qint64 atlas = addCompany(QStringLiteral("Sarl Atlas"));
        const qint64 karim = addWorker(QStringLiteral("Karim"), atlas);
        archive({karim, atlas, QStringLiteral("2025-03-14T10:22:05.123")});
        archive({karim, atlas, QStringLiteral("2025-02-14T10:22:05.123"), QStringLiteral("2025-02")});
        openPage();

        QListView *list = m_page->archiveList();
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list);
        QVERIFY(view);
        QCOMPARE(view->childCount(), 2);
        // Each item's accessible name carries the worker, the company and each detail written as
        // label: value.
        const QString spoken = view->child(0)->text(QAccessible::Name);
        for (const QString &part :
             {QStringLiteral("Karim"), QStringLiteral("Sarl Atlas"), QStringLiteral("الراتب: 27300.0 DA"),
              QStringLiteral("الخصم (IRG): 1007.4 DA"), QStringLiteral("الصافي: 26292.6 DA"),
              QStringLiteral("الشهر: 2025-03"), QStringLiteral("التاريخ: 14/03/2025 10:22")})
            QVERIFY2(spoken.contains(part), qPrintable(spoken));
        QVERIFY(view->child(1)->text(QAccessible::Name).contains(QStringLiteral("الشهر: 2025-02")));

        // Down arrow moves the current item from the first card to the second, so each card is one
        // keyboard stop.
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
    }

    void cardsArePaintedAsRoundedCards()
    {
        const qint64 atlas = addCompany(QStringLiteral("Sarl Atlas"));
        archive({addWorker(QStringLiteral("كريم"), atlas), atlas, QStringLiteral("2025-03-14T10:22:05.123")});
        openPage();
        QListView *list = m_page->archiveList();
        const QRect item = list->visualRect(list->model()->index(0, 0));
        // Cards are tall items, over 200 px, so the pixel probes below land inside a single card.
        QVERIFY(item.height() > 200);
        const QImage image = list->viewport()->grab(item).toImage();
        const QColor page = image.pixelColor(item.width() / 2, 2); // the margin above the card
        QCOMPARE(page, QColor(0xFA, 0xFA, 0xFA));
        QCOMPARE(image.pixelColor(8 + 8, item.height() / 2), QColor(Qt::white)); // the face, inside its padding
        // Rounded: the face's corner is cut, the page shows through.
        QVERIFY(image.pixelColor(8 + 1, 8 + 1) != QColor(Qt::white));

        // Right to left: the worker's name (dark) at the right end of the first line, the company
        // (teal) at the left end.
        int nameLeft = image.width(), companyRight = -1;
        // Scans a 30-pixel band across the card's first line: pixels with green and blue both more
        // than 60 above red count as the teal company text, other pixels with lightness under 80
        // count as the dark name.
        for (int y = 8 + 16; y < 8 + 16 + 30; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.green() > c.red() + 60 && c.blue() > c.red() + 60)
                    companyRight = qMax(companyRight, x);
                else if (c.lightness() < 80)
                    nameLeft = qMin(nameLeft, x);
            }
        }
        // The name's leftmost dark pixel must lie in the right half and the company's rightmost
        // teal pixel in the left quarter.
        QVERIFY2(nameLeft > image.width() / 2, qPrintable(QString::number(nameLeft)));
        QVERIFY2(companyRight >= 0 && companyRight < image.width() / 4, qPrintable(QString::number(companyRight)));
    }

    void filtersWrapWhenTheWindowIsNarrow()
    {
        // At 1000 px the worker and year choices share one row, the worker to the right of the
        // month in right-to-left layout.
        openPage(QSize(1000, 600));
        const int top = m_page->workerChoice()->y();
        QCOMPARE(m_page->yearChoice()->y(), top);
        // Right to left: the worker list comes first, at the right.
        QVERIFY(m_page->workerChoice()->x() > m_page->monthChoice()->x());
        // At 320 px the year choice wraps below; QTRY waits for the relayout, then the filters
        // must still end above the bottom of the list's parent, with the divider below them.
        m_page->resize(320, 600);
        QTRY_VERIFY(m_page->yearChoice()->y() > top);
        QVERIFY(m_page->yearChoice()->geometry().bottom() < m_page->archiveList()->parentWidget()->height());
        QVERIFY(m_page->findChild<QWidget *>(QStringLiteral("divider"))->y()
                > m_page->yearChoice()->geometry().bottom());
    }

    // "No archive yet" is not said before the page knows: nothing shows until the first answer.
    void nothingShowsUntilTheArchiveIsLoaded()
    {
        archive({1, std::nullopt, QStringLiteral("2025-03-14T10:22:05.123")});
        // Built without being shown, so isVisibleTo reports visibility relative to the page
        // itself; after settle only the list may be visible, since a payslip exists.
        ArchivePage page;
        QVERIFY(!page.emptyText()->isVisibleTo(&page));
        QVERIFY(!page.archiveList()->isVisibleTo(&page));
        settle();
        QVERIFY(!page.emptyText()->isVisibleTo(&page));
        QVERIFY(page.archiveList()->isVisibleTo(&page));
    }

    void loadAfterThePageClosedIsDropped()
    {
        archive({1, std::nullopt, QStringLiteral("2025-03-14T10:22:05.123")});
        // Deletes the page while its load is still pending, then runs another query and spins the
        // event loop for 50 ms so any answer still queued is delivered.
        auto *page = new ArchivePage;
        delete page;
        m_db.query(QStringLiteral("SELECT 1"));
        QTest::qWait(50); // a result applied to the deleted page would crash here
    }
};

QTEST_MAIN(ArchivePageTest)
#include "archive_page_test.moc"
