#pragma once
// JSON for the game's loaders. `JsonView` reads a parsed document with errors
// that name the file and the JSON path, e.g.
//   LevelDatas.json: Datas[3].grid[7].type: expected an integer
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace rf {

using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
public:
    JsonError(const std::string& file, const std::string& path, const std::string& problem);
    const std::string& File() const { return m_file; }
    const std::string& Where() const { return m_path; }
    const std::string& Problem() const { return m_problem; }

private:
    std::string m_file, m_path, m_problem;
};

// The deepest nesting of arrays and objects any reader accepts. The game's own
// documents stay under 10; a deeper one is refused before it is parsed, since
// building and copying a value is recursive and a deep enough one overflows the stack.
constexpr int kMaxJsonDepth = 64;

// Parses text; throws JsonError naming the file, line and column on a syntax
// error or on nesting deeper than kMaxJsonDepth.
Json ParseJson(const std::string& text, const std::string& fileLabel);
// Reads and parses a file; throws JsonError when it is missing, unreadable or not JSON.
Json ParseJsonFile(const std::string& path, const std::string& fileLabel = "");

class JsonView {
public:
    JsonView(const Json& json, std::string file, std::string path = "")
        : m_json(&json), m_file(std::move(file)), m_path(std::move(path)) {}

    // A member that must be there.
    JsonView operator[](const std::string& key) const;
    JsonView operator[](size_t index) const;
    bool Has(const std::string& key) const;
    std::optional<JsonView> Find(const std::string& key) const;

    size_t Size() const;  // of an array (throws for anything else)
    int Int() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    int Int(const std::string& key, int fallback) const;
    float Float(const std::string& key, float fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string String(const std::string& key, const std::string& fallback) const;

    bool IsObject() const { return m_json->is_object(); }
    bool IsArray() const { return m_json->is_array(); }
    bool IsString() const { return m_json->is_string(); }
    const Json& Raw() const { return *m_json; }
    const std::string& Path() const { return m_path; }
    const std::string& File() const { return m_file; }
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    const Json* m_json;
    std::string m_file, m_path;
};

}  // namespace rf
