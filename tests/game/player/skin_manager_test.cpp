/*
 * Exercises the car skin catalogue and the player's ownership of skins. Constructing a SkinManager
 * reads the catalogue and collects its problems; Init then loads the stored values and marks owned
 * skins as unlocked. Tests therefore plant settings before Init and catalogue files before
 * construction. Most cases use the shipped catalogue, while the last one serves broken JSON from a
 * temporary folder. State outside the manager (settings, random seed, resource overrides) is set
 * up and cleared by the fixture.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/log.h"
#include "engine/resources/resources.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"
#include "game/framework/RandomTools.h"
#include "game/player/SkinCatalog.h"
#include "game/player/SkinManager.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

struct SkinManagerTest : ::testing::Test {
    MemorySettingsStore* store = nullptr;
    void SetUp() override {
        auto s = std::make_unique<MemorySettingsStore>();
        store = s.get();
        Prefs::Use(std::move(s));
        // A fixed seed makes the random reward picks repeatable.
        RandomTools::InitState(7);
    }
    void TearDown() override {
        Prefs::Use(nullptr);
        // Also drops an override left behind when an ASSERT ends a test early.
        Resources::Reset();
    }
};

// A catalogue folder of its own, served for "skins/...".
struct CatalogFolder {
    fs::path path;
    CatalogFolder() {
        std::string pattern = (fs::temp_directory_path() / "rf-skins-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer rather
        // than a literal.
        path = mkdtemp(pattern.data());
        fs::create_directories(path / "skins");
        // The override names the parent folder, so "skins/CarSkins" is looked up as
        // skins/CarSkins.json below it.
        Resources::SetOverride("skins", path.string());
    }
    ~CatalogFolder() {
        std::error_code ec;
        // The error_code form does not throw, which matters in a destructor. The override is not
        // removed here; the test does that itself.
        fs::remove_all(path, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // manager reads it.
    void Write(const std::string& text) { std::ofstream(path / "skins" / "CarSkins.json") << text; }
};

// Keeps catalogue order, so the comparison also checks that skipped entries do not reorder the
// rest.
std::vector<int> Ids(const std::vector<CarSkinInfo>& list) {
    std::vector<int> ids;
    for (const auto& s : list) ids.push_back(s.SkinId);
    return ids;
}

}  // namespace

TEST_F(SkinManagerTest, ShippedCatalogueFillsBothShopPages) {
    SkinManager manager;
    EXPECT_TRUE(manager.CatalogProblems().empty());
    ASSERT_GE(manager.SkinList.size(), 18u);
    std::set<int> ids;
    for (const auto& s : manager.SkinList) {
        // insert reports false in `second` when the id is already there, which exposes duplicates.
        EXPECT_TRUE(ids.insert(s.SkinId).second) << s.SkinId;
        EXPECT_FALSE(s.Template.empty());
        EXPECT_FALSE(s.Icon.empty());
    }
    // The car in use on a first start is owned.
    manager.Init();
    ASSERT_NE(manager.GetCurrSkinInfo(), nullptr);
    EXPECT_TRUE(manager.GetCurrSkinInfo()->IsUnlock);
    // The manager adds the folder prefix; catalogue entries hold the bare name.
    EXPECT_EQ(manager.GetSkinInfo(1)->GetTemplate().name, "cars/" + manager.GetSkinInfo(1)->Template);
    EXPECT_EQ(manager.GetSkinInfo(1)->GetIconprite(), "CarSkinIcon/" + manager.GetSkinInfo(1)->Icon);
}

TEST_F(SkinManagerTest, CleanStoreDefaultsAndUnlocksAreStored) {
    SkinManager manager;
    manager.Init();
    EXPECT_EQ(manager.CurrentTrain.Value(), 0);
    EXPECT_EQ(manager.CurrentSkinId.Value(), 1);
    EXPECT_TRUE(manager.UnlockedSkin.Value().empty());
    EXPECT_EQ(store->Find("CurrentTrain"), SettingValue(0));
    EXPECT_EQ(store->Find("CurrentSkinId"), SettingValue(1));
    EXPECT_EQ(store->Find("UnlockedSkin"), SettingValue(std::string()));

    // Unlocking does not check for ownership, so the second call appends the id again and the
    // stored text becomes "3|3".
    manager.UnlockSkin(3);
    manager.UnlockSkin(3);
    EXPECT_EQ(store->GetString("UnlockedSkin"), "3|3");
    EXPECT_TRUE(manager.GetSkinInfo(3)->IsUnlock);

    // A copy of the list, to show that an unknown id changes no entry's flag. The id 999 is stored
    // all the same.
    auto before = manager.SkinList;
    manager.UnlockSkin(999);
    EXPECT_EQ(store->GetString("UnlockedSkin"), "3|3|999");
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(manager.SkinList[i].IsUnlock, before[i].IsUnlock);
    EXPECT_EQ(manager.GetSkinInfo(999), nullptr);
}

// The inner scope destroys the first manager, so what the second one knows can only come from the
// store.
TEST_F(SkinManagerTest, OwnershipSurvivesARestart) {
    {
        SkinManager manager;
        manager.Init();
        manager.UnlockSkin(5);
        manager.UnlockSkin(12);
    }
    SkinManager restarted;
    EXPECT_FALSE(restarted.GetSkinInfo(5)->IsUnlock);  // ids are applied when the values load
    restarted.Init();
    EXPECT_TRUE(restarted.GetSkinInfo(5)->IsUnlock);
    EXPECT_TRUE(restarted.GetSkinInfo(12)->IsUnlock);
    EXPECT_FALSE(restarted.GetSkinInfo(6)->IsUnlock);
}

TEST_F(SkinManagerTest, RandomRewardsPickOnlyLockedSkinsUntilNoneIsLeft) {
    SkinManager manager;
    manager.Init();
    // The 40 rounds are a bound in case a picked skin never leaves the pool. Normally the loop
    // ends once no locked skin is left to offer.
    for (int round = 0; round < 40 && manager.HasVideoRewardSkin(); ++round) {
        CarSkinInfo* pick = manager.GetRandVideoRewardSkin();
        ASSERT_NE(pick, nullptr);
        EXPECT_FALSE(pick->IsUnlock);
        // Unlocking takes the pick out of later draws; without it the loop would not progress.
        manager.UnlockSkin(pick->SkinId);
    }
    EXPECT_FALSE(manager.HasVideoRewardSkin());
    // Using up the video rewards leaves nothing for chests either, and both getters then return
    // null.
    EXPECT_FALSE(manager.HasChestRewardSkin());
    EXPECT_EQ(manager.GetRandVideoRewardSkin(), nullptr);
    EXPECT_EQ(manager.GetRandChestRewardSkin(), nullptr);
}

TEST_F(SkinManagerTest, TrainLookChangeRaisesOneEvent) {
    // Stored before Init so that it is loaded as 3. The handler is added after Init, so it sees
    // only the change to 4.
    store->SetInt("CurrentTrain", 3);
    SkinManager manager;
    manager.Init();
    std::vector<int> seen;
    manager.CurrentTrain.onChanged.Add([&](int v) { seen.push_back(v); });
    manager.CurrentTrain.SetValue(manager.CurrentTrain.Value() + 1);
    EXPECT_EQ(seen, (std::vector<int>{4}));
    EXPECT_EQ(store->GetInt("CurrentTrain"), 4);
}

TEST_F(SkinManagerTest, BadCataloguesAreReportedAndTheGoodEntriesKept) {
    struct Case {
        const char* name;
        const char* json;  // null: no file at all
        std::vector<int> ids;
        std::vector<std::string> problems;
    };
    // In the long case entries 0 and 5 survive, giving ids 1 and 5. Entries 1 to 4 have a text id,
    // an empty template, a repeated id and a text flag, and each yields one problem in list order.
    const Case cases[] = {
        {"missing", nullptr, {}, {"resource 'skins/CarSkins': not found"}},
        {"malformed", "{\"Skins\": [", {}, {"skins/CarSkins.json: not valid JSON at line 1"}},
        {"no list", "{\"Cars\": []}", {}, {"skins/CarSkins.json: Skins: missing"}},
        {"duplicate and broken entries",
         R"({"Skins":[{"SkinId":1,"Template":"A","Icon":"a"},
                      {"SkinId":"2","Template":"B","Icon":"b"},
                      {"SkinId":3,"Template":"","Icon":"c"},
                      {"SkinId":1,"Template":"D","Icon":"d"},
                      {"SkinId":4,"Template":"E","Icon":"e","IsUnlock":"yes"},
                      {"SkinId":5,"Template":"F","Icon":"f","IsUnlock":true}]})",
         {1, 5},
         {"skins/CarSkins.json: Skins[1].SkinId: expected an integer; entry skipped",
          "skins/CarSkins.json: Skins[2].Template: must not be empty; entry skipped",
          "skins/CarSkins.json: Skins[3].SkinId: duplicate id 1 (first at Skins[0]); entry skipped",
          "skins/CarSkins.json: Skins[4].IsUnlock: expected"}},
    };
    for (const auto& c : cases) {
        // Both the folder and the log capture must exist before the manager, whose constructor
        // reads the catalogue and logs what is wrong.
        CatalogFolder folder;
        if (c.json) folder.Write(c.json);
        LogCapture log;
        SkinManager manager;
        EXPECT_EQ(Ids(manager.SkinList), c.ids) << c.name;
        ASSERT_EQ(manager.CatalogProblems().size(), c.problems.size()) << c.name;
        for (size_t i = 0; i < c.problems.size(); ++i) {
            // rfind with position 0 returns 0 when the text starts with the expected part, so a
            // parser's trailing details may vary.
            EXPECT_EQ(manager.CatalogProblems()[i].rfind(c.problems[i], 0), 0u)
                << c.name << ": " << manager.CatalogProblems()[i];
            EXPECT_TRUE(log.Contains(manager.CatalogProblems()[i]));
        }
        // Play goes on with what there is.
        manager.Init();
        // In the last case skin 5 comes unlocked and this unlocks skin 1, so no reward is left. In
        // the others the list is empty and the id is simply unknown.
        manager.UnlockSkin(1);
        EXPECT_EQ(manager.HasVideoRewardSkin(), false) << c.name;
        // Cleared before `folder` goes out of scope and deletes the directory the override points
        // to.
        Resources::ClearOverrides();
    }
}
