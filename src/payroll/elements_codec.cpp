#include "payroll/elements_codec.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

// The member names, in the order the encoding writes them.
constexpr const char *nameKey = "name";
constexpr const char *baseKey = "base";
constexpr const char *tauxKey = "taux";
constexpr const char *isCnasKey = "isCnas";
constexpr const char *isSalaireBaseKey = "isSalaireBase";

// A member of the expected type, or the default when it is absent or of another type.
QString textMember(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool flagMember(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

QString encodeElements(const QList<ElementSalaire> &elements)
{
    // ordered_json keeps the members in insertion order; dump() without indent is compact, and
    // without ensure_ascii it escapes only '"', '\' and characters below 0x20 (\b \f \n \r \t,
    // otherwise \u00xx in lower-case hex).
    auto array = nlohmann::ordered_json::array();
    for (const ElementSalaire &element : elements) {
        nlohmann::ordered_json object;
        object[nameKey] = element.name.toStdString();
        object[baseKey] = element.base.toStdString();
        object[tauxKey] = element.taux.toStdString();
        object[isCnasKey] = element.isCnas;
        object[isSalaireBaseKey] = element.isSalaireBase;
        array.push_back(std::move(object));
    }
    return QString::fromStdString(array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::optional<QList<ElementSalaire>> decodeElements(const QString &json)
{
    const auto document = nlohmann::json::parse(json.toStdString(), nullptr, false);
    if (document.is_discarded() || !document.is_array())
        return std::nullopt;

    QList<ElementSalaire> elements;
    elements.reserve(qsizetype(document.size()));
    for (const auto &object : document) {
        if (!object.is_object())
            return std::nullopt;
        elements.append({textMember(object, nameKey), textMember(object, baseKey), textMember(object, tauxKey),
                         flagMember(object, isCnasKey), flagMember(object, isSalaireBaseKey)});
    }
    return elements;
}
