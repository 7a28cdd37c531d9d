/*
 * Turns the stored text into a list and back. Add, Remove and Clear change the list in memory and
 * end in Save, which writes the text before listeners hear of it; SetValue raises the event
 * without writing.
 */
#include "game/player/IntListAttrValue.h"

#include <algorithm>
#include <climits>

#include "engine/settings/prefs.h"

namespace rf {
namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A decimal integer with optional surrounding blanks and a leading sign; 0
// when the piece is anything else or does not fit in 32 bits.
int ParsePiece(const std::string& piece) {
    size_t begin = 0, end = piece.size();
    while (begin < end && IsBlank(piece[begin])) ++begin;
    while (end > begin && IsBlank(piece[end - 1])) --end;
    size_t digits = begin;
    if (digits < end && (piece[digits] == '+' || piece[digits] == '-')) ++digits;
    // Blank pieces and a lone sign end here.
    if (digits == end) return 0;
    long long value = 0;
    for (size_t i = digits; i < end; ++i) {
        if (piece[i] < '0' || piece[i] > '9') return 0;
        value = value * 10 + (piece[i] - '0');
        // The bound is one above INT_MAX so that the digits of -2147483648 pass, and stopping here
        // keeps long digit runs from overflowing `value`. The range test after the sign then
        // refuses +2147483648.
        if (value > static_cast<long long>(INT_MAX) + 1) return 0;
    }
    if (piece[begin] == '-') value = -value;
    if (value < INT_MIN || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

}  // namespace

std::vector<int> IntListAttrValue::Parse(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        std::string piece = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // all_of is true for an empty piece, so "3||x|7" gives 3, 0, 7: the gap vanishes, the bad
        // piece stays as 0.
        if (!std::all_of(piece.begin(), piece.end(), IsBlank)) out.push_back(ParsePiece(piece));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

std::string IntListAttrValue::Format(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '|';
        out += std::to_string(values[i]);
    }
    return out;
}

void IntListAttrValue::Init() {
    m_value = Parse(Prefs::GetString(Name, Default));
    Save();
}

void IntListAttrValue::SetValue(std::vector<int> value) {
    m_value = std::move(value);
    onChanged.Invoke(m_value);
}

void IntListAttrValue::Add(int value) {
    m_value.push_back(value);
    Save();
}

void IntListAttrValue::Remove(int value) {
    auto it = std::find(m_value.begin(), m_value.end(), value);
    if (it != m_value.end()) m_value.erase(it);
    // Runs even when nothing was removed, so listeners are notified either way.
    Save();
}

void IntListAttrValue::Clear() {
    m_value.clear();
    Save();
}

void IntListAttrValue::Save() {
    Prefs::SetString(Name, Format(m_value));
    onChanged.Invoke(m_value);
}

}  // namespace rf
