#include <gtest/gtest.h>

#include "engine/json.h"

using namespace rf;

namespace {

std::string Nested(int depth, const std::string& inner = "") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

std::string ProblemOf(const std::string& text) {
    try {
        ParseJson(text, "deep.json");
    } catch (const JsonError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonDepth, NestingPastTheLimitIsRefusedByFileAndPlace) {
    const std::string refused = "deep.json: nested deeper than 64 arrays and objects at ";
    struct Case {
        std::string text;
        std::string problem;  // empty: parses
    } cases[] = {
        {Nested(kMaxJsonDepth), ""},
        {"{\"a\":" + Nested(kMaxJsonDepth - 1) + "}", ""},
        {Nested(kMaxJsonDepth + 1), refused + "line 1, column 65"},
        {"{\"a\":\n" + Nested(kMaxJsonDepth) + ",\"b\":1}", refused + "line 2, column 64"},
        // The document: far past any stack, then a second key.
        {"{\"a\":" + Nested(100000) + ",\"b\":1}", refused + "line 1, column 69"},
        // Brackets inside texts, also after an escaped quote, are no nesting.
        {"[\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"]", ""},
        // Depth is counted before syntax: an unclosed deep prefix is refused by depth too.
        {std::string(100000, '['), refused + "line 1, column 65"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProblemOf(c.text), c.problem) << c.text.substr(0, 80);
}

TEST(JsonDepth, SyntaxErrorsStillNameLineAndColumn) {
    EXPECT_EQ(ProblemOf("{\n  \"a\": x}"), "deep.json: not valid JSON at line 2, column 8");
}

}  // namespace
