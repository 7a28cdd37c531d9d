/*
 * Converts setting values between stored cells, the int, float and text kinds, and readable
 * descriptions. DecodeStoredRow picks a kind from the cell's storage and then compares it with the
 * declared type, while ConvertSetting changes kind only under its exactness checks and otherwise
 * returns nothing. Both rely on the small number helpers, and ShortestText gives floats the one
 * spelling that the text conversions compare against.
 */
#include "engine/settings/setting_codec.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace rf {
namespace {

// One past it, 16777217, has no float of its own and would round to 16777216.
constexpr int kFloatExactInt = 1 << 24;  // every integer up to here is a float

#if defined(__cpp_lib_to_chars)
template <typename T>
std::string ShortestText(T v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
#else
// The same text as to_chars(v) where the library lacks it for floating point (the web
// build's libc++): the fewest digits that read back as v, fixed or scientific, whichever
// is shorter, fixed on a tie.
template <typename T>
std::string ShortestText(T v) {
    char sci[40];
    // Infinities and NaN have no exponent part for the code below to split.
    if (!std::isfinite(v)) {
        std::snprintf(sci, sizeof sci, "%g", static_cast<double>(v));
        return sci;
    }
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        // %e puts one digit before the point, so the precision is one less than the digit count.
        // 0.1f already reads back from "1e-01", so the loop stops at one digit.
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
        T back = std::is_same_v<T, float> ? static_cast<T>(std::strtof(sci, nullptr)) : static_cast<T>(std::strtod(sci, nullptr));
        if (back == v) break;
    }
    std::string text = sci;
    const bool negative = text[0] == '-';
    const size_t e = text.find('e');
    std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string d;  // the significant digits
    for (char c : mantissa)
        if (c != '.') d += c;
    std::string fixed;
    // The exponent places the point: 1234.5 has digits 12345 and exponent 3, so four digits go
    // before it. 0.05 has digit 5 and exponent -2, so one zero goes between the point and the 5.
    if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (d.size() <= whole) {  // a whole number: written out exactly, as to_chars does
            char exact[400];
            std::snprintf(exact, sizeof exact, "%.0f", std::fabs(static_cast<double>(v)));
            fixed = exact;
        } else
            fixed = d.substr(0, whole) + "." + d.substr(whole);
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + d;
    }
    if (negative) fixed = "-" + fixed;
    // 1000 stays "1000" because "1e+03" is longer, but 100000 becomes "1e+05".
    return fixed.size() <= text.size() ? fixed : text;
}
#endif

std::optional<int> IntOfDouble(double v) {
    // The range is tested before the cast, since casting an out-of-range double to int is
    // undefined.
    if (!std::isfinite(v) || v != std::trunc(v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

// A plain decimal: an optional minus sign and digits, nothing around them.
std::optional<int> IntOfText(const std::string& s) {
    int v = 0;
    const char* end = s.data() + s.size();
    if (s.empty() || s[0] == '+') return std::nullopt;
    auto r = std::from_chars(s.data(), end, v);
    // Parsing must reach the end, so "12a" is refused, as is a number too large for int.
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return v;
}

std::optional<double> DoubleOfText(const std::string& s) {
    double v = 0;
    const char* end = s.data() + s.size();
    if (s.empty() || s[0] == '+') return std::nullopt;
#if defined(__cpp_lib_to_chars)
    auto r = std::from_chars(s.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
#else
    // strtod reads more than from_chars does: no leading space and no hexadecimal here.
    if (std::isspace(static_cast<unsigned char>(s[0])) || s.find_first_of("xX") != std::string::npos)
        return std::nullopt;
    char* stop = nullptr;
    errno = 0;
    v = std::strtod(s.c_str(), &stop);
    if (stop != end || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
#endif
    return v;
}

// A number in the narrowest kind that holds it exactly.
SettingValue FromInteger(long long v) {
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return static_cast<int>(v);
    // Beyond int the digits are kept as text, because a float could lose some: 3000000000 becomes
    // "3000000000".
    return std::to_string(v);
}

SettingValue FromReal(double v) {
    float f = static_cast<float>(v);
    // NaN never equals itself, so it needs its own test to stay a float. Otherwise 0.5 becomes a
    // float, 16777217.0 an int, and the double 0.1, which no float matches, the text "0.1".
    if (std::isnan(v) || static_cast<double>(f) == v) return f;
    if (auto i = IntOfDouble(v)) return *i;
    return ShortestText(v);
}

}  // namespace

std::optional<SettingValue> DecodeStoredRow(std::string_view typeName, const StoredCell& cell, bool* exact) {
    using S = StoredCell::Storage;
    // An unknown type name does not stop decoding: the value is still returned, with exact set to
    // false. A Null cell gives no value.
    auto type = SettingTypeFromName(std::string(typeName));
    std::optional<SettingValue> value;
    switch (cell.storage) {
        case S::Null:
            break;
        case S::Integer:
            value = FromInteger(cell.integer);
            break;
        case S::Real:
            value = FromReal(cell.real);
            break;
        case S::Text:
        case S::Blob:
            value = cell.bytes;
            break;
    }
    bool fits = false;
    if (value && type) {
        // A declared float may be stored as an integer (SQLite keeps 2.0 as 2).
        if (*type == SettingType::Float && cell.storage == S::Integer && cell.integer >= -kFloatExactInt &&
            cell.integer <= kFloatExactInt) {
            // Without this case the cell would decode as an int and count as a mismatch. A
            // declared float stored as 16777217 does stay an int, with exact false.
            value = static_cast<float>(cell.integer);
            fits = true;
        } else {
            fits = TypeOf(*value) == *type;
        }
    }
    if (exact) *exact = fits;
    return value;
}

std::optional<SettingValue> ConvertSetting(const SettingValue& value, SettingType kind) {
    if (TypeOf(value) == kind) return value;
    if (auto* i = std::get_if<int>(&value)) {
        if (kind == SettingType::Text) return std::to_string(*i);
        // Widening first matters because abs of the lowest int would overflow.
        if (std::abs(static_cast<long long>(*i)) <= kFloatExactInt) return static_cast<float>(*i);
        return std::nullopt;
    }
    if (auto* f = std::get_if<float>(&value)) {
        if (kind == SettingType::Text)
            return std::isfinite(*f) ? std::optional<SettingValue>(ShortestText(*f)) : std::nullopt;
        // 3.0 becomes 3; 2.5 has no int and is refused.
        if (auto i = IntOfDouble(*f)) return *i;
        return std::nullopt;
    }
    const auto& text = std::get<std::string>(value);
    if (kind == SettingType::Int) {
        // Leading zeros pass here, so "007" gives 7, unlike the stricter float case below.
        if (auto i = IntOfText(text)) return *i;
        return std::nullopt;
    }
    auto d = DoubleOfText(text);
    if (!d) return std::nullopt;
    // "0.5" converts, but "0.50" is refused: it reads as the same float, whose shortest text is
    // "0.5".
    float f = static_cast<float>(*d);
    // Only a text that is the float's own shortest form converts exactly.
    if (!std::isfinite(f) || ShortestText(f) != text) return std::nullopt;
    return f;
}

std::string DescribeSetting(const SettingValue& value) {
    if (auto* i = std::get_if<int>(&value)) return "the int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return "the float " + ShortestText(*f);
    const auto& text = std::get<std::string>(value);
    constexpr size_t kShown = 40;
    std::string out = "the text '";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Works on bytes, not characters: a newline shows as \x0a. The backslash is escaped too,
        // so a literal one cannot be mistaken for an escape.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // The limit counts source bytes before escaping; a text of exactly 40 gets no dots.
    if (text.size() > kShown) out += "...";
    return out + "'";
}

}  // namespace rf
