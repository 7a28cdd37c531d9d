/*
 * Turns a slash-separated resource path into a file on disk and reads it as text or JSON. A lookup
 * picks a base folder, either the root or an override, appends the trimmed path and takes the
 * first candidate name that is a regular file; the loaders then read that file under a size cap.
 * The root and overrides live in one process-wide configuration that lookups consult afresh, so a
 * change takes effect from the next call.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/input_file.h"

namespace rf {
namespace fs = std::filesystem;

namespace {
// The build's own assets folder unless RAILFILL_ASSETS names another, so a
// moved or packaged copy of the game finds its files.
std::string DefaultRoot() {
    if (const char* env = std::getenv("RAILFILL_ASSETS"); env && *env) return env;
    return RAILFILL_DEFAULT_ASSETS;
}
struct ResourceConfig {
    // Evaluated whenever a ResourceConfig is built, so Reset reads the environment variable again.
    std::string root = DefaultRoot();
    std::map<std::string, std::string> overrides;  // prefix -> folder
};
ResourceConfig& Config() {
    static ResourceConfig c;
    return c;
}

// "/levels/" becomes "levels". A leading slash has to go because joining an absolute path with
// fs::path replaces the base folder instead of extending it.
std::string Trimmed(std::string path) {
    while (!path.empty() && path.front() == '/') path.erase(path.begin());
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

bool IsFile(const fs::path& p) {
    // With an error code, a path that cannot be queried counts as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::vector<std::string> Candidates(const std::string& resourcePath,
                                    const std::vector<std::string>& extensions) {
    fs::path base = fs::path(Resources::BaseFolderOf(resourcePath)) / Trimmed(resourcePath);
    std::vector<std::string> out{base.string()};
    // Extensions are appended, not substituted, so dots in a name survive: "a.b" gives "a.b.json".
    for (auto& ext : extensions) out.push_back(base.string() + ext);
    return out;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string s;
    for (auto& i : items) s += (s.empty() ? "" : ", ") + i;
    return s;
}
}  // namespace

ResourceError::ResourceError(const std::string& resourcePath, const std::string& problem)
    : std::runtime_error("resource '" + resourcePath + "': " + problem), m_path(resourcePath) {}

// The reference points into the live configuration: copy the string if it must outlast a SetRoot
// or Reset.
const std::string& Resources::Root() {
    return Config().root;
}
void Resources::SetRoot(const std::string& folder) {
    Config().root = folder;
}

void Resources::SetOverride(const std::string& prefix, const std::string& folder) {
    Config().overrides[Trimmed(prefix)] = folder;
}
void Resources::ClearOverrides() {
    Config().overrides.clear();
}
void Resources::Reset() {
    Config() = ResourceConfig{};
}

std::string Resources::BaseFolderOf(const std::string& resourcePath) {
    std::string path = Trimmed(resourcePath);
    // The longest matching prefix wins, matched by whole segments.
    const std::string* best = nullptr;
    size_t bestLen = 0;
    for (auto& [prefix, folder] : Config().overrides) {
        // The slash test keeps "levels" from claiming "levels2/a". With both "Table" and "Table/x"
        // registered, "Table/x/y" goes to the second, as 7 characters beat 5.
        bool match =
            path == prefix || (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
                               path[prefix.size()] == '/');
        if (match && prefix.size() >= bestLen) {
            best = &folder;
            bestLen = prefix.size();
        }
    }
    return best ? *best : Config().root;
}

std::optional<std::string> Resources::FindFile(const std::string& resourcePath,
                                               const std::vector<std::string>& extensions) {
    for (auto& c : Candidates(resourcePath, extensions))
        if (IsFile(c)) return c;
    return std::nullopt;
}

bool Resources::Exists(const std::string& resourcePath) {
    if (FindFile(resourcePath)) return true;
    std::error_code ec;
    return fs::is_directory(fs::path(BaseFolderOf(resourcePath)) / Trimmed(resourcePath), ec);
}

std::optional<std::string> Resources::TryLoadText(const std::string& resourcePath) {
    auto file = FindFile(resourcePath);
    if (!file) return std::nullopt;
    // A file that exists but fails with InputFileError gives the same empty result as a missing
    // one.
    try {
        return ReadInputFile(*file, kMaxTextFileBytes);
    } catch (const InputFileError&) {
        return std::nullopt;
    }
}

std::string Resources::LoadText(const std::string& resourcePath) {
    // The message below repeats FindFile's default extensions by hand, so the two lists must
    // change together.
    auto file = FindFile(resourcePath);
    if (!file)
        throw ResourceError(resourcePath,
                            "not found (tried " + Joined(Candidates(resourcePath, {".json", ".txt"})) + ")");
    try {
        return ReadInputFile(*file, kMaxTextFileBytes);
    } catch (const InputFileError& e) {
        throw ResourceError(resourcePath, e.what());
    }
}

Json Resources::LoadJson(const std::string& resourcePath, std::string* label) {
    auto file = FindFile(resourcePath);
    if (!file)
        throw ResourceError(resourcePath,
                            "not found (tried " + Joined(Candidates(resourcePath, {".json", ".txt"})) + ")");
    // Name the file the way the resource path reads, with the extension found.
    std::string name = Trimmed(resourcePath);
    std::string found = fs::path(*file).filename().string();
    // For "levels/LevelDatas" found as LevelDatas.json, this joins "levels" and the found name
    // into "levels/LevelDatas.json".
    fs::path named = fs::path(name).parent_path() / found;
    std::string fileLabel = named.generic_string();
    // Filled before the load and parse, so the caller has the name even if those throw.
    if (label) *label = fileLabel;
    return ParseJson(LoadText(resourcePath), fileLabel);
}

std::vector<std::string> Resources::ListFolder(const std::string& folderPath) {
    std::vector<std::string> out;
    fs::path dir = fs::path(BaseFolderOf(folderPath)) / Trimmed(folderPath);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    // increment(ec) ends the loop on an error without throwing; names gathered so far are kept.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) out.push_back(it->path().filename().string());
    // Directory iteration order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace rf
