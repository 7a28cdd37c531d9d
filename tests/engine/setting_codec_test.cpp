/*
 * Checks the rules that turn stored database cells into typed settings and convert settings from
 * one type to another. Both follow one idea: a value is either carried over without loss or not
 * converted at all. The three helpers build cells of one storage kind each, and the tables list an
 * input with the result it must give.
 */
#include "engine/settings/setting_codec.h"

#include <gtest/gtest.h>

#include <limits>

using namespace rf;

namespace {

StoredCell Integer(long long v) {
    return {StoredCell::Storage::Integer, v, 0, {}};
}
StoredCell Real(double v) {
    return {StoredCell::Storage::Real, 0, v, {}};
}
StoredCell Text(std::string v) {
    return {StoredCell::Storage::Text, 0, 0, std::move(v)};
}

}  // namespace

TEST(SettingCodec, RowsDecodeToTheirTypeOrToWhatTheyHoldWithoutLoss) {
    struct Case {
        const char* type;
        StoredCell cell;
        SettingValue value;
        bool exact;
    };
    // When a cell does not fit its declared type, it decodes to the first kind that holds it
    // without loss. 37.5 becomes a float, 4294967296 is too large for an int and becomes text, and
    // the double 0.1 equals no float, so it becomes text too.
    const Case cases[] = {
        {"int", Integer(37), 37, true},
        {"float", Real(0.5), 0.5f, true},
        {"float", Integer(2), 2.f, true},  // SQLite keeps 2.0 as an integer
        {"text", Text("3|10|7"), std::string("3|10|7"), true},
        {"int", Text("37"), std::string("37"), false},
        {"int", Real(37.5), 37.5f, false},
        {"bool", Integer(1), 1, false},
        {"int", Integer(4294967296), std::string("4294967296"), false},
        {"float", Real(16777217.0), 16777217, false},  // no float holds it; the int does
        {"float", Real(0.1), std::string("0.1"), false},
        {"text", Integer(5), 5, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a decoder that never sets it fails.
        bool exact = !c.exact;
        auto v = DecodeStoredRow(c.type, c.cell, &exact);
        ASSERT_TRUE(v) << c.type << " " << DescribeSetting(c.value);
        EXPECT_TRUE(*v == c.value) << c.type << " " << DescribeSetting(*v);
        EXPECT_EQ(exact, c.exact) << c.type << " " << DescribeSetting(c.value);
    }
    EXPECT_FALSE(DecodeStoredRow("int", StoredCell{}));
}

TEST(SettingCodec, ConversionsAreExactOrNone) {
    struct Case {
        SettingValue from;
        SettingType to;
        std::optional<SettingValue> result;
    };
    // Written out as -2147483648 the value would not be an int: the minus applies to 2147483648,
    // which needs a wider type.
    const int kMin = std::numeric_limits<int>::min();
    // Text converts only if it is spelled the way the number would be written back. "0.10" would
    // return as "0.1", and "+37" as "37", so both are refused. 3e9 is whole but above the largest
    // int, 2147483647.
    const Case cases[] = {
        {std::string("37"), SettingType::Int, 37},
        {std::string("-2147483648"), SettingType::Int, kMin},
        {std::string("2147483648"), SettingType::Int, std::nullopt},
        {std::string("+37"), SettingType::Int, std::nullopt},
        {std::string(" 37"), SettingType::Int, std::nullopt},
        {std::string("37.5"), SettingType::Int, std::nullopt},
        {std::string(""), SettingType::Int, std::nullopt},
        {37.f, SettingType::Int, 37},
        {37.5f, SettingType::Int, std::nullopt},
        {3e9f, SettingType::Int, std::nullopt},
        {std::numeric_limits<float>::infinity(), SettingType::Int, std::nullopt},
        {-15, SettingType::Float, -15.f},
        {16777217, SettingType::Float, std::nullopt},
        {std::string("0.1"), SettingType::Float, 0.1f},
        {std::string("0.10"), SettingType::Float, std::nullopt},
        {std::string("nan"), SettingType::Float, std::nullopt},
        {-15, SettingType::Text, std::string("-15")},
        {0.1f, SettingType::Text, std::string("0.1")},
        {std::string("abc"), SettingType::Text, std::string("abc")},
    };
    for (const Case& c : cases) {
        auto r = ConvertSetting(c.from, c.to);
        EXPECT_EQ(r.has_value(), c.result.has_value())
            << DescribeSetting(c.from) << " to " << SettingTypeName(c.to);
        // Guards the dereferences when one side is empty; the check above has already reported a
        // mismatch.
        if (r && c.result)
            EXPECT_TRUE(*r == *c.result) << DescribeSetting(c.from) << " gave " << DescribeSetting(*r);
    }
}

TEST(SettingCodec, DescriptionsAreShortAndPrintable) {
    EXPECT_EQ(DescribeSetting(5), "the int 5");
    EXPECT_EQ(DescribeSetting(37.5f), "the float 37.5");
    // The literal is split because A is a hex digit and would otherwise become part of the \xFE
    // escape.
    EXPECT_EQ(DescribeSetting(std::string("\xFF\xFE"
                                          "A\n")),
              "the text '\\xff\\xfeA\\x0a'");
    // Long text is cut after 40 characters and marked with three dots.
    EXPECT_EQ(DescribeSetting(std::string(100, 'a')), "the text '" + std::string(40, 'a') + "...'");
}
