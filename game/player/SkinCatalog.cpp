/*
 * Reads the skin list entry by entry, so that one bad entry costs only itself. FromJson collects
 * the usable skins and a message for each rejected entry; Load adds the file access and logs the
 * messages, which also stay in Problems for the caller.
 */
#include "game/player/SkinCatalog.h"

#include <map>

#include "engine/log.h"
#include "engine/resources/resources.h"

namespace rf {

SkinCatalog SkinCatalog::Load(const std::string& resourcePath) {
    SkinCatalog catalog;
    std::string label = resourcePath + ".json";
    try {
        Json doc = Resources::LoadJson(resourcePath, &label);
        catalog = FromJson(doc, label);
    } catch (const std::exception& e) {
        // The catalogue is still empty here, so a failed load returns no skins and one problem.
        catalog.Problems.push_back(e.what());
    }
    for (const auto& p : catalog.Problems) Log::Error("skin catalogue: " + p);
    return catalog;
}

SkinCatalog SkinCatalog::FromJson(const Json& document, const std::string& fileLabel) {
    SkinCatalog catalog;
    JsonView root(document, fileLabel);
    size_t count = 0;
    try {
        count = root["Skins"].Size();
    } catch (const JsonError& e) {
        // Without a readable "Skins" list there is nothing to go through.
        catalog.Problems.push_back(e.what());
        return catalog;
    }
    std::map<int, std::string> firstAt;
    for (size_t i = 0; i < count; ++i) {
        JsonView entry = root["Skins"][i];
        CarSkinInfo info;
        try {
            info.SkinId = entry["SkinId"].Int();
            info.Template = entry["Template"].String();
            info.Icon = entry["Icon"].String();
            info.Path = entry.String("Path", "");
            info.Invaild = entry.Bool("Invaild", false);
            info.IsUnlock = entry.Bool("IsUnlock", false);
            // An empty name would leave the bare prefix "cars/" or "CarSkinIcon/" as the path.
            if (info.Template.empty()) entry["Template"].Fail("must not be empty");
            if (info.Icon.empty()) entry["Icon"].Fail("must not be empty");
        } catch (const JsonError& e) {
            catalog.Problems.push_back(std::string(e.what()) + "; entry skipped");
            continue;
        }
        // The first entry with an id wins: ids 1, 2, 1 keep the first two. Rejected entries never
        // get here, so they do not reserve their id.
        auto [it, fresh] = firstAt.emplace(info.SkinId, entry.Path());
        if (!fresh) {
            catalog.Problems.push_back(fileLabel + ": " + entry.Path() + ".SkinId: duplicate id " +
                                       std::to_string(info.SkinId) + " (first at " + it->second +
                                       "); entry skipped");
            continue;
        }
        catalog.Skins.push_back(std::move(info));
    }
    return catalog;
}

}  // namespace rf
