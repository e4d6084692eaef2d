/*
 * Tests that a pay-run draft comes back unchanged from encodeDraft followed by decodeDraft, and
 * how decodeDraft handles bad text. Text that is malformed at the top level or in the template
 * list gives no draft at all. Worker entries of the wrong shape are dropped one at a time.
 */
#include "payroll/pay_run_draft.h"

#include <QtTest>

class PayRunDraftTest : public QObject {
    Q_OBJECT

private slots:
    // What is typed comes back as typed: unreadable texts, Arabic letters, marks and checks.
    void roundTrip()
    {
        PayRunDraft draft;
        draft.templateElements = runTemplateElements();
        draft.templateElements.insert(1, {QStringLiteral("Prime \"collective\""), QStringLiteral("1 500"), QStringLiteral("10%")});
        draft.templateElements.last().perWorker = true;
        // Texts stay as typed and are not parsed, so Arabic-Indic digits and letters in these
        // fields must come back unchanged.
        draft.workers.insert(7, {QStringLiteral("٣٠٠٠٠"), QStringLiteral("2"), QString(), QStringLiteral("abc"), false});
        // Absent values must stay absent rather than turn into empty text or false.
        draft.workers.insert(12, {std::nullopt, QString(), QStringLiteral("8,5"), QString(), std::nullopt});
        draft.workers.insert(13, {});
        QCOMPARE(decodeDraft(encodeDraft(draft)), std::optional(draft));
    }

    // A text that is not a draft is no draft; members of the wrong type are left out.
    void badTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("cut short") << R"({"template": [)";
        QTest::newRow("an array") << "[]";
        QTest::newRow("no template") << R"({"workers": {}})";
        QTest::newRow("template not a list") << R"({"template": 3})";
        QTest::newRow("element not an object") << R"({"template": [1]})";
    }

    void badTexts()
    {
        QFETCH(QString, text);
        QCOMPARE(decodeDraft(text), std::nullopt);
    }

    void wrongTypesAreLeftOut()
    {
        const std::optional<PayRunDraft> draft = decodeDraft(
            R"({"template": [], "workers": {"x": {"base": "1"}, "5": {"base": 3, "absence": "2", "checked": "yes"}, "6": 4}})");
        QVERIFY(draft);
        QCOMPARE(draft->workers.keys(), QList<qint64> {5});
        const WorkerDraft expected {std::nullopt, QStringLiteral("2"), QString(), QString(), std::nullopt};
        QCOMPARE(draft->workers.value(5), expected);
    }
};

QTEST_GUILESS_MAIN(PayRunDraftTest)
#include "pay_run_draft_test.moc"
