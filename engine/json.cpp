/*
 * Loads JSON text and reads values out of it, with errors that say where the fault lies.
 * ParseJsonFile fetches the bytes and hands them to ParseJson, which lets CheckDepth refuse deep
 * nesting before the recursive parser sees the text. A JsonView then walks the result: each
 * operator[] returns a new view whose path is one step longer, so a read that fails deep down can
 * name the whole way to it. Views point into the parsed document without owning it, so the Json
 * must outlive them.
 */
#include "engine/json.h"

#include "engine/input_file.h"

#include <cmath>
#include <limits>

namespace rf {

JsonError::JsonError(const std::string& file, const std::string& path, const std::string& problem)
    : std::runtime_error(file + ": " + (path.empty() ? std::string() : path + ": ") + problem),
      m_file(file),
      m_path(path),
      m_problem(problem) {}

namespace {

// Line and column (from 1) of a byte offset, as a person finds them in an editor.
std::string LineAndColumn(const std::string& text, size_t at) {
    at = std::min(at, text.size());
    int line = 1, col = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// A flat pass over the text before any parse: counts the open arrays and
// objects outside strings and refuses the first bracket past the limit.
// Anything else wrong with the text is left to the parser.
void CheckDepth(const std::string& text, const std::string& fileLabel) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and a bracket after it is not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counted before the comparison: the 64th open bracket passes and the 65th throws.
            if (++depth > kMaxJsonDepth)
                throw JsonError(fileLabel, "", "nested deeper than " + std::to_string(kMaxJsonDepth) +
                                                   " arrays and objects at " + LineAndColumn(text, i));
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero. That does not let deep nesting
            // through, as the parser stops at that closer before it reaches what follows.
            --depth;
        }
    }
}

}  // namespace

Json ParseJson(const std::string& text, const std::string& fileLabel) {
    CheckDepth(text, fileLabel);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // e.byte counts from 1: the offending byte is at e.byte - 1.
        size_t at = e.byte > 0 ? static_cast<size_t>(e.byte) - 1 : 0;
        throw JsonError(fileLabel, "", "not valid JSON at " + LineAndColumn(text, at));
    } catch (const Json::out_of_range&) {
        // A number too large for a double (e.g. 1e999999) is not a syntax error but still unreadable.
        throw JsonError(fileLabel, "", "not valid JSON: a number is out of range");
    }
}

Json ParseJsonFile(const std::string& path, const std::string& fileLabel) {
    std::string label = fileLabel.empty() ? path : fileLabel;
    std::string text;
    try {
        text = ReadInputFile(path, kMaxJsonFileBytes);
    } catch (const InputFileError& e) {
        // Only the problem is taken over, not e.what(), which already begins with the path and
        // would name the file twice.
        throw JsonError(label, "", e.Problem());
    }
    return ParseJson(text, label);
}

void JsonView::Fail(const std::string& problem) const { throw JsonError(m_file, m_path, problem); }

// A value of the wrong kind is reported at this view's own path, a missing member at the path it
// would have had. From Datas[3], key "grid" gives Datas[3].grid; at the root the key stands alone,
// without a leading dot.
JsonView JsonView::operator[](const std::string& key) const {
    if (!m_json->is_object()) Fail("expected an object");
    auto it = m_json->find(key);
    std::string p = m_path.empty() ? key : m_path + "." + key;
    if (it == m_json->end()) throw JsonError(m_file, p, "missing");
    return JsonView(*it, m_file, p);
}

JsonView JsonView::operator[](size_t index) const {
    if (!m_json->is_array()) Fail("expected an array");
    std::string p = m_path + "[" + std::to_string(index) + "]";
    if (index >= m_json->size()) throw JsonError(m_file, p, "missing");
    return JsonView((*m_json)[index], m_file, p);
}

// False for anything but an object, so Find and the reads with a fallback treat a wrong kind of
// parent as an absent key instead of throwing.
bool JsonView::Has(const std::string& key) const { return m_json->is_object() && m_json->contains(key); }

std::optional<JsonView> JsonView::Find(const std::string& key) const {
    if (!Has(key)) return std::nullopt;
    return (*this)[key];
}

size_t JsonView::Size() const {
    if (!m_json->is_array()) Fail("expected an array");
    return m_json->size();
}

int JsonView::Int() const {
    const Json& j = *m_json;
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("integer out of range");
        return static_cast<int>(v);
    }
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) Fail("integer out of range");
        return static_cast<int>(v);
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Whole numbers written as floats are accepted: 3.0 and 1e3 give 3 and 1000, while 2.5
        // falls through to the error. The magnitude test keeps the cast within what an int can
        // hold.
        if (std::floor(d) == d && std::fabs(d) < 2147483647.0) return static_cast<int>(d);
    }
    Fail("expected an integer");
}

float JsonView::Float() const {
    if (!m_json->is_number()) Fail("expected a number");
    double d = m_json->get<double>();
    // Checked while still a double, since converting a value beyond float's range is undefined.
    // 1e39 is refused here, as a float ends near 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail("number out of range");
    return static_cast<float>(d);
}

bool JsonView::Bool() const {
    if (!m_json->is_boolean()) Fail("expected true or false");
    return m_json->get<bool>();
}

std::string JsonView::String() const {
    if (!m_json->is_string()) Fail("expected a text");
    return m_json->get<std::string>();
}

// The fallback stands in only for an absent key. A member that is there with the wrong type, null
// included, still throws.
int JsonView::Int(const std::string& key, int fallback) const { return Has(key) ? (*this)[key].Int() : fallback; }
float JsonView::Float(const std::string& key, float fallback) const {
    return Has(key) ? (*this)[key].Float() : fallback;
}
bool JsonView::Bool(const std::string& key, bool fallback) const {
    return Has(key) ? (*this)[key].Bool() : fallback;
}
std::string JsonView::String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? (*this)[key].String() : fallback;
}

}  // namespace rf
