#pragma once
// Loading by resource path ("Table/LevelTable_LevelDatas_a", "AudioClip/coin")
// from the assets folder. The root is set at run time (SetRoot, or the
// RAILFILL_ASSETS environment variable) and defaults to the build's assets;
// folders can be served from elsewhere by prefix, so another level pack
// replaces "Table/..." and "levels/..." and nothing else. Sprite names are
// plain names that the renderer resolves; they do not come through here.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json.h"

namespace rf {

class ResourceError : public std::runtime_error {
public:
    ResourceError(const std::string& resourcePath, const std::string& problem);
    const std::string& ResourcePath() const { return m_path; }

private:
    std::string m_path;
};

class Resources {
public:
    static const std::string& Root();
    static void SetRoot(const std::string& folder);
    // Resource paths whose first segments are `prefix` are read under
    // `folder` instead of the root: SetOverride("levels", "/packs/x") makes
    // "levels/LevelDatas" the file /packs/x/levels/LevelDatas.json.
    static void SetOverride(const std::string& prefix, const std::string& folder);
    static void ClearOverrides();
    // Back to the built-in root with no overrides.
    static void Reset();

    // The folder a resource path is read under (the root or an override).
    static std::string BaseFolderOf(const std::string& resourcePath);
    // The file of a resource path, tried as written and then with each
    // extension in turn; nothing when none exists.
    static std::optional<std::string> FindFile(const std::string& resourcePath,
                                               const std::vector<std::string>& extensions = {".json",
                                                                                             ".txt"});
    // A file (as written, .json or .txt) or a folder with this path.
    static bool Exists(const std::string& resourcePath);

    // Throw ResourceError naming the path and the files tried.
    static std::string LoadText(const std::string& resourcePath);
    static std::optional<std::string> TryLoadText(const std::string& resourcePath);
    // Errors name the file ("levels/LevelDatas.json: line 3, column 7: ...").
    // `label` receives that name for further JsonView reading.
    static Json LoadJson(const std::string& resourcePath, std::string* label = nullptr);

    // Names of the files (with extension) directly in a resource folder,
    // sorted; empty when there is no such folder.
    static std::vector<std::string> ListFolder(const std::string& folderPath);
};

}  // namespace rf
