#include "sdk/remote_config/RemoteFolder.h"

#include <filesystem>

namespace rf {
namespace {
struct FolderState {
    std::string folder = std::string(RAILFILL_SOURCE_ASSETS) + "/remote";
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
    return St().folder;
}
std::string RemoteFolder::File(const std::string& name) {
    return (std::filesystem::path(St().folder) / name).string();
}

}  // namespace rf
