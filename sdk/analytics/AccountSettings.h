#pragma once
// Account settings of the platforms (analytics keys, the social application id,
// later the ad networks' ids): read from a JSON file that is never committed with
// real values. The file is the one given by SetPath (the runner's flag), else the
// one named by $RAILFILL_ACCOUNTS, else config/accounts.json (working folder first,
// then the source tree). A missing file leaves every setting empty, with one warning.
//
//   {"analytics": {"gameKey": "...", "secretKey": "..."}, "social": {"appId": "..."}}
//
// Values are never written to the log: they may be secrets.
#include <string>

namespace rf {

class AccountSettings {
public:
    static constexpr const char* EnvVar = "RAILFILL_ACCOUNTS";

    static void SetPath(const std::string& path);  // empty: the usual places
    // The text under section.key; empty when the file, the section or the key is missing.
    static std::string Text(const std::string& section, const std::string& key);
    // The file that is (or would be) read.
    static std::string ResolvedPath();
    // Forget what was read; the file is read again at the next access.
    static void Reload();
};

}  // namespace rf
