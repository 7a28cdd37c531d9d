#pragma once
// What the player owns in looks: the train look (CurrentTrain, 0 to 4) and
// the car-skin catalogue with the skin in use and the ids unlocked so far.
// Reached through Game::SkinManager().
#include <string>
#include <vector>

#include "game/player/AttrName.h"
#include "game/player/CarSkinInfo.h"
#include "game/player/IntAttrValue.h"
#include "game/player/IntListAttrValue.h"

namespace rf {

class SkinManager {
public:
    // Loads the catalogue; the stored values wait for Init.
    SkinManager();

    std::vector<CarSkinInfo> SkinList;
    IntAttrValue CurrentSkinId{AttrName::CurrentSkinId, 1};
    IntListAttrValue UnlockedSkin{AttrName::UnlockedSkin, ""};
    IntAttrValue CurrentTrain{"CurrentTrain", 0};

    // Loads the three stored values, then marks every catalogue entry whose id
    // was unlocked before as owned.
    void Init();

    // Records the id (twice if asked twice) and marks the first entry with it owned.
    void UnlockSkin(int skinId);
    // The first entry with the id, or null.
    CarSkinInfo* GetSkinInfo(int skinId);
    CarSkinInfo* GetCurrSkinInfo() { return GetSkinInfo(CurrentSkinId.Value()); }
    bool HasVideoRewardSkin() const;
    bool HasChestRewardSkin() const { return HasVideoRewardSkin(); }
    // A random entry not yet owned, or null when every entry is owned.
    CarSkinInfo* GetRandVideoRewardSkin();
    CarSkinInfo* GetRandChestRewardSkin() { return GetRandVideoRewardSkin(); }

    // Replaces the catalogue from a resource path (the shipped one by default).
    void LoadCatalog(const std::string& resourcePath);
    // What went wrong loading the catalogue; empty when all was well.
    const std::vector<std::string>& CatalogProblems() const { return m_catalogProblems; }

private:
    void ApplyUnlocked();

    std::vector<bool> m_shippedUnlock;  // each entry's flag as the catalogue ships it
    std::vector<std::string> m_catalogProblems;
};

}  // namespace rf
