/*
 * Turns a month's run draft into compact JSON text and reads it back. The template elements keep
 * all six of their fields. Workers are keyed by their id written as decimal text, because JSON
 * object keys are strings. Writing leaves out empty or unset worker members, and reading turns a
 * missing or wrongly typed member back into an empty text or nullopt, so the two sides round-trip.
 */
#include "payroll/pay_run_draft.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Writing and reading share these keys; renaming one makes drafts that were saved earlier read as
// empty.
const QString templateKey = QStringLiteral("template");
const QString workersKey = QStringLiteral("workers");
const QString baseKey = QStringLiteral("base");
const QString absenceKey = QStringLiteral("absence");
const QString overtimeKey = QStringLiteral("overtime");
const QString bonusKey = QStringLiteral("bonus");
const QString checkedKey = QStringLiteral("checked");

QJsonObject elementObject(const ElementSalaire &element)
{
    return {{QStringLiteral("name"), element.name},       {QStringLiteral("base"), element.base},
            {QStringLiteral("taux"), element.taux},       {QStringLiteral("isCnas"), element.isCnas},
            {QStringLiteral("isSalaireBase"), element.isSalaireBase}, {QStringLiteral("perWorker"), element.perWorker}};
}

ElementSalaire elementOf(const QJsonObject &object)
{
    // A missing or non-string text member reads as an empty string, and a missing or non-boolean
    // flag reads as false.
    return {object.value(QStringLiteral("name")).toString(), object.value(QStringLiteral("base")).toString(),
            object.value(QStringLiteral("taux")).toString(), object.value(QStringLiteral("isCnas")).toBool(),
            object.value(QStringLiteral("isSalaireBase")).toBool(), object.value(QStringLiteral("perWorker")).toBool()};
}

QJsonObject workerObject(const WorkerDraft &worker)
{
    QJsonObject object;
    // An empty base text is still written, because the optional holds a value; it reads back as an
    // empty text, not as none.
    if (worker.base)
        object.insert(baseKey, *worker.base);
    // The three variables are written only when non-empty, so an empty text and a missing member
    // read back the same.
    for (const auto &[key, text] : {std::pair {absenceKey, worker.absenceDays}, std::pair {overtimeKey, worker.overtimeHours},
                                    std::pair {bonusKey, worker.bonus}}) {
        if (!text.isEmpty())
            object.insert(key, text);
    }
    if (worker.checked)
        object.insert(checkedKey, *worker.checked);
    return object;
}

WorkerDraft workerOf(const QJsonObject &object)
{
    WorkerDraft worker;
    // The base is kept only when it is a string, so none (the recorded salary) stays distinct from
    // an empty text.
    if (object.value(baseKey).isString())
        worker.base = object.value(baseKey).toString();
    worker.absenceDays = object.value(absenceKey).toString();
    worker.overtimeHours = object.value(overtimeKey).toString();
    worker.bonus = object.value(bonusKey).toString();
    // A missing or non-boolean check leaves checked unset, meaning the default check.
    if (object.value(checkedKey).isBool())
        worker.checked = object.value(checkedKey).toBool();
    return worker;
}

} // namespace

QString encodeDraft(const PayRunDraft &draft)
{
    QJsonArray elements;
    for (const ElementSalaire &element : draft.templateElements)
        elements.append(elementObject(element));
    QJsonObject workers;
    for (auto it = draft.workers.cbegin(); it != draft.workers.cend(); ++it)
        workers.insert(QString::number(it.key()), workerObject(it.value()));
    const QJsonObject root {{templateKey, elements}, {workersKey, workers}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

std::optional<PayRunDraft> decodeDraft(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // The template is required, but the workers member is not: a missing one reads as an empty
    // object and gives no workers.
    if (!document.isObject() || !document.object().value(templateKey).isArray())
        return std::nullopt;
    PayRunDraft draft;
    for (const QJsonValue &element : document.object().value(templateKey).toArray()) {
        // A single template entry that is not an object rejects the whole draft. A bad worker
        // entry, by contrast, is only skipped.
        if (!element.isObject())
            return std::nullopt;
        draft.templateElements.append(elementOf(element.toObject()));
    }
    const QJsonObject workers = document.object().value(workersKey).toObject();
    for (auto it = workers.constBegin(); it != workers.constEnd(); ++it) {
        bool isId = false;
        const qint64 id = it.key().toLongLong(&isId);
        // A key that is not a number, or a value that is not an object, is dropped without failing
        // the draft.
        if (isId && it.value().isObject())
            draft.workers.insert(id, workerOf(it.value().toObject()));
    }
    return draft;
}
