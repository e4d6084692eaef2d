/*
 * Tests for the JSON text of payroll element lists. encodeElements must write an exact compact
 * array of objects, and decodeElements must read it back to an equal list. The decoder must also
 * accept looser input and return no value for texts that are not arrays of objects. Elements are
 * compared with their operator==, and toString lets QCOMPARE print a differing element as name,
 * base, rate and the two flags. filledDefaultList is the shared fixture for both the exact-text
 * rows and the round-trip rows.
 */
#include "payroll/element_salaire.h"
#include "payroll/elements_codec.h"

#include <QtTest>

using Elements = QList<ElementSalaire>;

// Lets a failed comparison show the elements.
char *toString(const ElementSalaire &element)
{
    // The first arg fills %1 to %3 with the three texts, then the two bool args fill %4 and %5 in
    // turn.
    return QTest::toString(QStringLiteral("{%1|%2|%3|%4|%5}")
                               .arg(element.name, element.base, element.taux)
                               .arg(element.isCnas)
                               .arg(element.isSalaireBase));
}

namespace {

ElementSalaire ordinary(const QString &name, const QString &base, const QString &taux)
{
    // Fields go in the order name, base, taux, isCnas, isSalaireBase, and both flags are false
    // here, so only the texts vary between rows.
    return {name, base, taux, false, false};
}

// The default list as it stands once 30000 is typed as the base salary and the CNAS base is filled.
Elements filledDefaultList()
{
    // The base salary typed goes into element 0, as the default-list test shows.
    Elements elements = defaultElements(QStringLiteral("30000"));
    // Element 1 is the CNAS element, whose base starts empty and is filled in here.
    elements[1].base = QStringLiteral("30000.00");
    return elements;
}

} // namespace

class ElementsCodecTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultListStartsWithBaseSalaryThenCnas();
    void encodesExactText_data();
    void encodesExactText();
    void roundTrips_data();
    void roundTrips();
    void decodesLenientMembers_data();
    void decodesLenientMembers();
    void rejectsTextsThatAreNotElementArrays_data();
    void rejectsTextsThatAreNotElementArrays();
};

void ElementsCodecTest::defaultListStartsWithBaseSalaryThenCnas()
{
    const Elements expected{
        {QStringLiteral("Salaire de base"), QStringLiteral("0.00"), QString(), false, true},
        {QStringLiteral("Sec. sociale (CNAS)"), QString(), QStringLiteral("9%"), true, false},
    };
    // The typed salary lands in element 0's base unchanged. The CNAS element starts with an empty
    // base and a 9% rate, and only element 0 carries isSalaireBase.
    QCOMPARE(defaultElements(QStringLiteral("0.00")), expected);
}

void ElementsCodecTest::encodesExactText_data()
{
    QTest::addColumn<Elements>("elements");
    QTest::addColumn<QString>("json");

    // Members are written in a fixed order (name, base, taux, isCnas, isSalaireBase) with no
    // blanks between tokens.
    QTest::newRow("empty list") << Elements() << QStringLiteral("[]");
    QTest::newRow("default list filled")
        << filledDefaultList()
        << QStringLiteral(R"js([{"name":"Salaire de base","base":"30000","taux":"","isCnas":false,"isSalaireBase":true},)js"
                          R"js({"name":"Sec. sociale (CNAS)","base":"30000.00","taux":"9%","isCnas":true,)js"
                          R"js("isSalaireBase":false}])js");
    // Texts are never normalized, so a comma decimal and blanks around the rate survive as typed.
    QTest::newRow("comma base stays as typed")
        << Elements{ordinary(QStringLiteral("Prime"), QStringLiteral("1500,50"), QStringLiteral(" 10 % "))}
        << QStringLiteral(R"js([{"name":"Prime","base":"1500,50","taux":" 10 % ","isCnas":false,"isSalaireBase":false}])js");
    QTest::newRow("Arabic-Indic digits stay as typed")
        << Elements {ordinary(QStringLiteral("منحة"), QStringLiteral("١٥٠٠,٥٠"), QStringLiteral("۱۰%"))}
        << QStringLiteral(
               R"js([{"name":"منحة","base":"١٥٠٠,٥٠","taux":"۱۰%","isCnas":false,"isSalaireBase":false}])js");
    // Quote and backslash are escaped, while the slash is written bare.
    QTest::newRow("quote, backslash and slash")
        << Elements{ordinary(QStringLiteral("a\"b\\c/d"), QString(), QString())}
        << QStringLiteral(R"js([{"name":"a\"b\\c/d","base":"","taux":"","isCnas":false,"isSalaireBase":false}])js");
    QTest::newRow("control characters")
        << Elements{ordinary(QStringLiteral("\n\t\r\b\f") + QChar(0x01) + QChar(0x1f), QString(), QString())}
        << QStringLiteral(
               R"js([{"name":"\n\t\r\b\f\u0001\u001f","base":"","taux":"","isCnas":false,"isSalaireBase":false}])js");
    QTest::newRow("accented and Arabic letters as themselves")
        << Elements{ordinary(QStringLiteral("Indemnité منحة"), QStringLiteral("٥"), QString())}
        << QStringLiteral(
               R"js([{"name":"Indemnité منحة","base":"٥","taux":"","isCnas":false,"isSalaireBase":false}])js");
}

void ElementsCodecTest::encodesExactText()
{
    QFETCH(Elements, elements);
    QFETCH(QString, json);
    QCOMPARE(encodeElements(elements), json);
}

void ElementsCodecTest::roundTrips_data()
{
    QTest::addColumn<Elements>("elements");

    QTest::newRow("empty list") << Elements();
    QTest::newRow("default list filled") << filledDefaultList();
    // These texts mix quotes, escapes, a control character, blank and empty fields, and an element
    // after CNAS, so that nothing may be lost or reordered on the way through.
    QTest::newRow("awkward texts") << Elements{
        ordinary(QStringLiteral("منحة \"السلة\""), QStringLiteral("2500,75"), QStringLiteral("50%")),
        ordinary(QStringLiteral("back\\slash\nline\ttab") + QChar(0x01), QStringLiteral(""), QStringLiteral("")),
        {QStringLiteral("Sec. sociale (CNAS)"), QStringLiteral("  "), QStringLiteral("9%"), true, false},
        ordinary(QStringLiteral("after CNAS"), QStringLiteral("-100"), QStringLiteral("1e2")),
    };
}

void ElementsCodecTest::roundTrips()
{
    QFETCH(Elements, elements);
    // decodeElements returns an optional, so a round trip must give an engaged value equal to the
    // original list.
    QCOMPARE(decodeElements(encodeElements(elements)), std::optional<Elements>(elements));
}

void ElementsCodecTest::decodesLenientMembers_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<Elements>("elements");

    QTest::newRow("blanks between tokens")
        << QStringLiteral(" [ { \"name\" : \"A\" , \"isCnas\" : true } ] ")
        << Elements{{QStringLiteral("A"), QString(), QString(), true, false}};
    // A missing member keeps the default ElementSalaire field, so an empty object gives a
    // default-constructed element.
    QTest::newRow("missing members take defaults") << QStringLiteral("[{}]") << Elements{ElementSalaire()};
    // No type conversion is done: a number, null, the string "true" or 1 for a bool does not
    // count, and the member keeps its default.
    QTest::newRow("members of another type take defaults")
        << QStringLiteral(R"js([{"name":5,"base":30000,"taux":null,"isCnas":"true","isSalaireBase":1}])js")
        << Elements{ElementSalaire()};
    QTest::newRow("members in another order, unknown ignored")
        << QStringLiteral(R"js([{"isSalaireBase":true,"extra":[1],"taux":"x","base":"1","name":"n"}])js")
        << Elements{{QStringLiteral("n"), QStringLiteral("1"), QStringLiteral("x"), false, true}};
    QTest::newRow("escapes") << QStringLiteral(R"js([{"name":"\u0645\u00e9\/\n"}])js")
                             << Elements{{QStringLiteral("مé/\n"), QString(), QString(), false, false}};
}

void ElementsCodecTest::decodesLenientMembers()
{
    QFETCH(QString, json);
    QFETCH(Elements, elements);
    QCOMPARE(decodeElements(json), std::optional<Elements>(elements));
}

void ElementsCodecTest::rejectsTextsThatAreNotElementArrays_data()
{
    QTest::addColumn<QString>("json");

    // An empty or blank text is refused rather than read as an empty list; only [] gives one.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("  ");
    QTest::newRow("truncated") << QStringLiteral(R"js([{"name":"A")js");
    // The whole text must be one array, so anything after it fails the decode.
    QTest::newRow("trailing garbage") << QStringLiteral("[] x");
    QTest::newRow("single quotes") << QStringLiteral("[{'name':'A'}]");
    QTest::newRow("object") << QStringLiteral(R"js({"name":"A"})js");
    QTest::newRow("string") << QStringLiteral(R"js("[]")js");
    QTest::newRow("null") << QStringLiteral("null");
    // Every array item must be an object, so one number or null anywhere fails the whole list.
    QTest::newRow("array of numbers") << QStringLiteral("[1,2]");
    QTest::newRow("object then null") << QStringLiteral("[{},null]");
}

void ElementsCodecTest::rejectsTextsThatAreNotElementArrays()
{
    QFETCH(QString, json);
    // Refusal is an empty optional, which is distinct from an empty list.
    QCOMPARE(decodeElements(json), std::nullopt);
}

QTEST_APPLESS_MAIN(ElementsCodecTest)
#include "elements_codec_test.moc"
