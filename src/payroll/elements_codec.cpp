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

// Reads exactly what encodeElements writes, straight from the UTF-16 text: loading the archive
// decodes one list per payslip, and the general parser spends most of that time building a
// document. Any other text (blanks, escapes, another member order, characters outside the Basic
// Multilingual Plane, malformed JSON) gives nullopt and is left to the general parser.
class CompactReader
{
public:
    explicit CompactReader(QStringView text) : m_text(text) {}

    std::optional<QList<ElementSalaire>> elements()
    {
        QList<ElementSalaire> elements;
        if (!take(u'['))
            return std::nullopt;
        if (!take(u']')) {
            do {
                ElementSalaire element;
                if (!(take(u'{') && member(nameKey) && text(element.name) && take(u',') && member(baseKey)
                      && text(element.base) && take(u',') && member(tauxKey) && text(element.taux) && take(u',')
                      && member(isCnasKey) && flag(element.isCnas) && take(u',') && member(isSalaireBaseKey)
                      && flag(element.isSalaireBase) && take(u'}')))
                    return std::nullopt;
                elements.append(std::move(element));
            } while (take(u','));
            if (!take(u']'))
                return std::nullopt;
        }
        if (m_pos != m_text.size())
            return std::nullopt;
        return elements;
    }

private:
    bool take(char16_t c)
    {
        if (m_pos >= m_text.size() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    bool word(QLatin1String word)
    {
        if (!m_text.sliced(m_pos).startsWith(word))
            return false;
        m_pos += word.size();
        return true;
    }

    bool member(const char *key) { return take(u'"') && word(QLatin1String(key)) && take(u'"') && take(u':'); }

    // A string holding no escape, control character or surrogate.
    bool text(QString &value)
    {
        if (!take(u'"'))
            return false;
        for (const qsizetype start = m_pos; m_pos < m_text.size(); ++m_pos) {
            const char16_t c = m_text[m_pos].unicode();
            if (c == u'"') {
                value = m_text.sliced(start, m_pos - start).toString();
                ++m_pos;
                return true;
            }
            if (c == u'\\' || c < 0x20 || QChar::isSurrogate(c))
                return false;
        }
        return false;
    }

    bool flag(bool &value)
    {
        if (word(QLatin1String("true")))
            value = true;
        else if (word(QLatin1String("false")))
            value = false;
        else
            return false;
        return true;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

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
    if (auto elements = CompactReader(json).elements())
        return elements;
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
