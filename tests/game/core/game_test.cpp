/*
 * Exercises the service locator behind Game, the Singleton template it draws on, and the Launch
 * component that brings up the main scene. Settings store and services are process-wide, so the
 * fixture puts in an in-memory store and resets the locator around each test that uses it. The
 * Launch test does without the fixture and clears the static instance itself before building a
 * world.
 */
#include "game/core/Game.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"
#include "game/core/Launch.h"
#include "game/core/LevelManager1.h"
#include "game/core/Singleton.h"
#include "game/player/User.h"

using namespace rf;

namespace {

struct GameTest : ::testing::Test {
    void SetUp() override {
        Prefs::Use(std::make_unique<MemorySettingsStore>());
        Game::Reset();
    }
    void TearDown() override {
        Game::Reset();
        // Dropped after the services, so that none of them is still around once its store is gone.
        Prefs::Use(nullptr);
    }
};

class Hidden {
    friend class Singleton<Hidden>;
    Hidden() = default;

public:
    int value = 7;
};

}  // namespace

TEST_F(GameTest, ServicesAreCreatedOnceAndCached) {
    User& first = Game::User();
    EXPECT_EQ(Prefs::GetInt("LevelNum"), 1);  // creating the profile loaded it
    // Written behind the profile's back: a second construction would load 50 and fail the check
    // for 0.
    Prefs::SetInt("Coins", 50);
    User& second = Game::User();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Coins.Value(), 0);  // not constructed again
    EXPECT_EQ(&Game::User(), Singleton<User>::Instance().get());
    EXPECT_EQ(&Game::EventManager(), &Game::EventManager());
}

TEST_F(GameTest, AllModulesNeedsBothFlags) {
    EXPECT_FALSE(Game::IsAllModuleInited());
    Game::IsAnalysisInited = true;
    EXPECT_FALSE(Game::IsAllModuleInited());
    Game::IsAdsInited = true;
    EXPECT_TRUE(Game::IsAllModuleInited());
}

TEST_F(GameTest, SecondCreateReplacesTheSingletonButNotTheLocatorsCopy) {
    LevelManager1& cached = Game::LevelManager();
    Singleton<LevelManager1>::Create();
    EXPECT_NE(Singleton<LevelManager1>::Instance().get(), &cached);
    EXPECT_EQ(&Game::LevelManager(), &cached);
    cached.Init();  // still alive: the locator shares ownership

    // Instance() does not create on demand; it is empty before Create and again after Destroy.
    EXPECT_FALSE(Singleton<Hidden>::Instance());
    Singleton<Hidden>::Create();
    EXPECT_EQ(Singleton<Hidden>::Instance()->value, 7);
    Singleton<Hidden>::Destroy();
    EXPECT_FALSE(Singleton<Hidden>::Instance());
}

TEST(LaunchTest, LoadsMainOnceAndASecondCopyRemovesItself) {
    // Static, so the scene builder can count without capturing a local.
    static int mainBuilds = 0;
    mainBuilds = 0;
    World::RegisterScene("Main", [](World& w) {
        ++mainBuilds;
        w.CreateObject("MainMarker");
    });
    World world;
    Launch::Instance = nullptr;
    auto* first = world.CreateObject("Launch");
    first->AddComponent<Launch>();
    Ref<SceneObject> firstRef(first);
    world.StepFrames(2);
    EXPECT_EQ(world.ActiveScene(), "Main");
    EXPECT_EQ(mainBuilds, 1);
    EXPECT_TRUE(firstRef);  // survives the scene load

    auto* second = world.CreateObject("Launch2");
    second->AddComponent<Launch>();
    Ref<SceneObject> secondRef(second);
    world.StepFrames(2);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Launch::Instance.Get(), first->GetComponent<Launch>());
    EXPECT_EQ(mainBuilds, 1);

    Launch::Instance->Close();
    EXPECT_FALSE(Launch::Instance);
    // Close clears Instance at once; that the object itself is gone is checked after one more
    // step.
    world.Step(1 / 60.f);
    EXPECT_FALSE(firstRef);
}
