/*
 * Keeps the folder of the server documents in one process-wide setting.
 */
#include "sdk/remote_config/RemoteFolder.h"

#include <filesystem>
#include "engine/resources/resources.h"

namespace rf {
namespace {
struct FolderState {
    std::string folder;  // empty: the assets' remote folder
};
FolderState& St() {
    static FolderState s;
    return s;
}
}  // namespace

void RemoteFolder::Set(const std::string& folder) {
    St().folder = folder;
}
const std::string& RemoteFolder::Get() {
    // Static so that a reference can be returned; it is rebuilt on each call that finds no folder
    // set, and so follows Resources::Root().
    static std::string shipped;
    if (!St().folder.empty()) return St().folder;
    shipped = Resources::Root() + "/remote";
    return shipped;
}
std::string RemoteFolder::File(const std::string& name) {
    return (std::filesystem::path(St().folder) / name).string();
}

}  // namespace rf
