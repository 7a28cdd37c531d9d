/*
 * Builds the skin list from the catalogue and lays ownership over it. An entry is owned when the
 * catalogue ships it unlocked or its id is in the stored UnlockedSkin list, and the reward picks
 * read just the resulting IsUnlock flag. The constructor fills the list; saved unlocks show once
 * Init has loaded them.
 */
#include "game/player/SkinManager.h"

#include <algorithm>

#include "game/framework/RandomTools.h"
#include "game/player/SkinCatalog.h"

namespace rf {

SkinManager::SkinManager() {
    LoadCatalog(SkinCatalog::DefaultResourcePath);
}

void SkinManager::LoadCatalog(const std::string& resourcePath) {
    SkinCatalog catalog = SkinCatalog::Load(resourcePath);
    SkinList = std::move(catalog.Skins);
    m_catalogProblems = std::move(catalog.Problems);
    // Kept apart because ApplyUnlocked overwrites IsUnlock and would otherwise lose the shipped
    // value by its next pass.
    m_shippedUnlock.clear();
    for (const auto& s : SkinList) m_shippedUnlock.push_back(s.IsUnlock);
    ApplyUnlocked();
}

void SkinManager::Init() {
    CurrentSkinId.Init();
    UnlockedSkin.Init();
    CurrentTrain.Init();
    ApplyUnlocked();
}

void SkinManager::ApplyUnlocked() {
    const auto& owned = UnlockedSkin.Value();
    for (size_t i = 0; i < SkinList.size(); ++i) {
        bool shipped = i < m_shippedUnlock.size() && m_shippedUnlock[i];
        SkinList[i].IsUnlock =
            shipped || std::find(owned.begin(), owned.end(), SkinList[i].SkinId) != owned.end();
    }
}

void SkinManager::UnlockSkin(int skinId) {
    UnlockedSkin.Add(skinId);
    if (CarSkinInfo* info = GetSkinInfo(skinId)) info->IsUnlock = true;
}

// The pointer goes into SkinList, so it must not be kept across a LoadCatalog, which replaces the
// list.
CarSkinInfo* SkinManager::GetSkinInfo(int skinId) {
    for (auto& s : SkinList)
        if (s.SkinId == skinId) return &s;
    return nullptr;
}

bool SkinManager::HasVideoRewardSkin() const {
    return std::any_of(SkinList.begin(), SkinList.end(), [](const CarSkinInfo& s) { return !s.IsUnlock; });
}

CarSkinInfo* SkinManager::GetRandVideoRewardSkin() {
    std::vector<CarSkinInfo*> locked;
    for (auto& s : SkinList)
        if (!s.IsUnlock) locked.push_back(&s);
    if (locked.empty()) return nullptr;
    return RandomTools::PickRandomOne(locked);
}

}  // namespace rf
