// Replays every input kept for the fuzz targets (tests/fuzz_corpus/<target>/: the first inputs
// they start from, and every input that ever found a fault) through the same checks.

#include "support/fuzz_checks.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class FuzzCorpusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("TZ", "UTC"); } // as the fuzz targets run

    void keptInputsPass_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("path");
        const QList<FuzzTarget> &targets = fuzzTargets();
        for (int i = 0; i < targets.size(); ++i) {
            const QDir folder(QStringLiteral(FUZZ_CORPUS "/") + QLatin1String(targets[i].name));
            const QStringList files = folder.entryList(QDir::Files, QDir::Name);
            QVERIFY2(!files.isEmpty(), qPrintable(folder.path() + QStringLiteral(" holds no input")));
            for (const QString &file : files) {
                QTest::addRow("%s/%s", targets[i].name, qPrintable(file)) << i << folder.filePath(file);
            }
        }
    }

    void keptInputsPass()
    {
        QFETCH(int, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString fault = fuzzTargets()[target].check(file.readAll());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_APPLESS_MAIN(FuzzCorpusTest)
#include "fuzz_corpus_test.moc"
