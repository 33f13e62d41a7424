#include "engine/platform/JsonReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

constexpr eng::JsonWording TERSE{
    .outside = " is outside ",
    .countTooMany = false,
    .emptyString = "empty; a name is needed",
    .colour = "four numbers",
};

// The refusal READ gives for the document TEXT, as "path: reason", or "" when it reads.
template <class Read>
std::string Refusal(const char* text, const eng::JsonWording& wording, Read read) {
    const nlohmann::json doc = nlohmann::json::parse(text);
    try {
        read(eng::JsonNode(doc, "", wording));
    } catch (const eng::FieldError& e) {
        return e.path + ": " + e.reason;
    }
    return "";
}

TEST(JsonNode, RefusalsNameTheFieldPathAndUseTheLoadersWording) {
    struct Case {
        const char* text;
        void (*read)(const eng::JsonNode&);
        const char* plain;
        const char* terse;
    };
    const Case cases[] = {
        {R"({"a": {"b": [1, 2, 30]}})", [](const eng::JsonNode& n) { n.Field("a").Field("b").At(2).Number(0, 10); },
         "a.b[2]: 30 is out of range 0..10", "a.b[2]: 30 is outside 0..10"},
        {R"({"n": 1000001})", [](const eng::JsonNode& n) { n.Field("n").Integer(0, 1000000); },
         "n: 1000001 is out of range 0..1000000", "n: 1000001 is outside 0..1000000"},
        // Above the largest signed whole number: refused as itself, not as a wrapped negative.
        {R"({"n": 18446744073709551615})", [](const eng::JsonNode& n) { n.Field("n").Integer(-5, 5); },
         "n: 18446744073709551615 is out of range -5..5", "n: 18446744073709551615 is outside -5..5"},
        {R"({"l": [1, 2, 3]})", [](const eng::JsonNode& n) { n.Field("l").Count(0, 2); },
         "l: 3 entries, at most 2 allowed", "l: more than 2 entries"},
        {R"({"l": []})", [](const eng::JsonNode& n) { n.Field("l").Count(1, 2); }, "l: 0 entries, at least 1 needed",
         "l: 0 entries, at least 1 needed"},
        {R"({"s": ""})", [](const eng::JsonNode& n) { n.Field("s").String(); }, "s: empty",
         "s: empty; a name is needed"},
        {R"({"c": [1, 1]})", [](const eng::JsonNode& n) { n.Field("c").Color(); }, "c: expected 4 numbers, found 2",
         "c: expected four numbers, found an array"},
        {R"({"c": [1, 1, 2, 1]})", [](const eng::JsonNode& n) { n.Field("c").Color(); }, "c[2]: 2 is out of range 0..1",
         "c[2]: 2 is outside 0..1"},
        {R"({"a": 1, "typo": 2})", [](const eng::JsonNode& n) { n.AllowOnly({"a"}); }, "typo: unknown field",
         "typo: unknown field"},
        {R"({"a": {}})", [](const eng::JsonNode& n) { n.Field("a").Field("b"); }, "a.b: missing", "a.b: missing"},
        {R"({"a": "x"})", [](const eng::JsonNode& n) { n.Field("a").Bool(); },
         "a: expected true or false, found a string", "a: expected true or false, found a string"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Refusal(c.text, eng::PLAIN_WORDING, c.read), c.plain) << c.text;
        EXPECT_EQ(Refusal(c.text, TERSE, c.read), c.terse) << c.text;
    }
}

TEST(JsonNode, OptionalNumbersFallBackOnlyWhenAbsent) {
    const nlohmann::json doc = nlohmann::json::parse(R"({"speed": 3})");
    const eng::JsonNode root(doc, "");
    EXPECT_EQ(root.Number("speed", 0, 10, 7), 3.0f);
    EXPECT_EQ(root.Number("size", 0, 10, 7), 7.0f);
    EXPECT_EQ(
        Refusal(R"({"speed": 30})", eng::PLAIN_WORDING, [](const eng::JsonNode& n) { n.Number("speed", 0, 10, 7); }),
        "speed: 30 is out of range 0..10");
}

TEST(CheckNesting, RefusesTheFirstBracketPastTheDepthAndSkipsStrings) {
    struct Case {
        const char* text;
        const char* fault;  // "" when the text passes
    };
    const Case cases[] = {
        {"[[1]]", ""},
        {"[[[1]]]", "line 1, column 3: nested more than 2 levels deep"},
        {"{\"a\":\n  [{\"b\": 1}]}", "line 2, column 4: nested more than 2 levels deep"},
        {R"(["[[[[", "\"[[["])", ""},  // brackets inside strings, an escaped quote among them
        {"[]\n[]\n[[]]", ""},          // depth falls back after each closing bracket
    };
    for (const Case& c : cases) {
        const eng::Status status = eng::CheckNesting(c.text, 2);
        EXPECT_EQ(status ? std::string() : status.ErrorMessage(), c.fault) << c.text;
    }
}

TEST(LineAndColumn, CountsFromOneAndStopsAtTheTextsEnd) {
    EXPECT_EQ(eng::LineAndColumn("ab\ncd", 0), "line 1, column 1");
    EXPECT_EQ(eng::LineAndColumn("ab\ncd", 4), "line 2, column 2");
    EXPECT_EQ(eng::LineAndColumn("ab", 99), "line 1, column 3");
}

}  // namespace
