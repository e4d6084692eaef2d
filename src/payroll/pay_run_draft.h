#pragma once

#include "payroll/element_salaire.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What the user typed in a month's run of a company, kept as typed so that the run opens again as it
// was left: the template, and for each worker touched the base, the month's variables and the check.
struct WorkerDraft {
    std::optional<QString> base; // none: the recorded salary
    QString absenceDays;
    QString overtimeHours;
    QString bonus;
    std::optional<bool> checked; // none: the default check

    bool operator==(const WorkerDraft &other) const = default;
};

struct PayRunDraft {
    QList<ElementSalaire> templateElements;
    QHash<qint64, WorkerDraft> workers; // by worker id

    bool operator==(const PayRunDraft &other) const = default;
};

// The draft as JSON text: {"template": [elements with name, base, taux, isCnas, isSalaireBase,
// perWorker], "workers": {"<id>": {"base", "absence", "overtime", "bonus", "checked"}}}, a worker's
// member left out when it holds nothing.
QString encodeDraft(const PayRunDraft &draft);

// Reads such a text back; nullopt when it is not a JSON object with a template of elements. A member
// of another type than the encoding writes is left out; unknown members are ignored.
std::optional<PayRunDraft> decodeDraft(const QString &text);
