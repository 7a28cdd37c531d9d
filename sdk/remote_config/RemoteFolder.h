#pragma once
// The folder that plays the analytics and configuration servers: `values.json`
// (remote values) and `config.json` (remote configuration). The runner's
// `--remote DIR` sets it; the shipped documents in assets/remote/ are the default.
#include <string>

namespace rf {

class RemoteFolder {
public:
    static void Set(const std::string& folder);
    static const std::string& Get();
    static std::string File(const std::string& name);  // a file inside the folder
};

}  // namespace rf
