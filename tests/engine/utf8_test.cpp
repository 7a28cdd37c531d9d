/*
 * Feeds valid and broken byte sequences through the UTF-8 repair function and checks both the
 * repaired text and that the JSON writer accepts it.
 */
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include "engine/json.h"

using namespace rf;

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    const std::string R = "\xEF\xBF\xBD";
    // Each byte that cannot be part of a valid sequence gets its own replacement, so a cut-off
    // sequence of two bytes yields two. The last case passes an explicit length to keep its
    // embedded zero byte.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"\xFF\xFE" "A", R + R + "A"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},                   // two bytes
        {"\xE2\x82\xAC\xF0\x9F\x9A\x82", "\xE2\x82\xAC\xF0\x9F\x9A\x82"},  // three and four
        {"\xC3", R},                                       // cut short
        {"\xE2\x82", R + R},
        {"\xC0\xAF", R + R},                               // overlong
        {"\xED\xA0\x80", R + R + R},                       // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},               // past U+10FFFF
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        std::string v = ValidUtf8(c.in);
        EXPECT_EQ(v, c.out) << testing::PrintToString(c.in);
        EXPECT_NO_THROW(Json(v).dump()) << testing::PrintToString(c.in);
    }
}
