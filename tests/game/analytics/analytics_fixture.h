/*
 * Gives the analytics tests a known starting state and puts the shared one back afterwards. SetUp
 * resets the static services, points settings and folders at temporary places, fixes the clock and
 * creates the world last; TearDown destroys the world first and then undoes the rest. Tests add
 * components through the world and read back what was sent from the shared event log, using the
 * static helpers.
 */
#pragma once
// A clean analytics world for the game's tests: fresh SDK stand-ins, a memory
// settings store, temporary data and remote folders, account settings with
// test keys and a simulated wall clock.
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"
#include "game/ads/AdsRemoteConfig.h"
#include "game/analytics/GAWrapper.h"
#include "sdk/analytics/AccountSettings.h"
#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/remote_config/RemoteConfig.h"
#include "sdk/remote_config/RemoteFolder.h"
#include "sdk/social/SocialSdk.h"
#include "tests/sdk/analytics/test_folder.h"

namespace rf::testing {

struct AnalyticsFixture : ::testing::Test {
    TestFolder data, remote;
    // Read when the fixture is constructed, before SetUp replaces the remote folder, so TearDown
    // can restore the earlier value.
    std::string savedRemote = RemoteFolder::Get();
    std::unique_ptr<World> world;

    void SetUp() override {
        ResetServices();
        Prefs::Use(std::make_unique<MemorySettingsStore>());
        EventLog::SetDataFolder(data.Path());
        RemoteFolder::Set(remote.Path());
        // Written before SetPath names it, so the settings never point at a file that does not
        // exist yet.
        data.Write("accounts.json", R"({"analytics":{"gameKey":"test-game-key","secretKey":"test-secret"},)"
                                    R"("social":{"appId":"1234567890"}})");
        AccountSettings::SetPath(data.File("accounts.json"));
        // The A/B draw is seeded from the millisecond of the clock. A fixed 250 makes a fresh
        // install draw the same variant on every run.
        WallClock::SetSimulated(DateTime{2024, 5, 1, 12, 0, 0, 250}.ToUnixMs());
        world = std::make_unique<World>();
    }
    void TearDown() override {
        // Components go first, while the services and settings they may use on destruction are
        // still in place.
        world.reset();
        ResetServices();
        EventLog::SetDataFolder("");
        RemoteFolder::Set(savedRemote);
        AccountSettings::SetPath("");
        WallClock::UseHostClock();
        // Drops whatever store the test left in use, which may be a database inside the temporary
        // folder.
        Prefs::Use(std::make_unique<MemorySettingsStore>());
    }
    static void ResetServices() {
        GameAnalytics::Reset();
        EventLog::Clear();
        RemoteConfig::Reset();
        AdsRemoteConfig::Reset();
        SocialSdk::Reset();
        Device::Reset();
    }

    // The component wakes inside this call, so accounts, remote values and stored settings that
    // matter at start-up must be prepared before it.
    GAWrapper* AddFacade(const std::string& name = "GAWrapper") {
        return world->CreateObject(name)->AddComponent<GAWrapper>();
    }
    // The analytics events recorded so far of one kind, without the dimension every event carries.
    static std::vector<Json> Events(const std::string& kind) {
        std::vector<Json> out;
        // Each event is copied, so removing custom01 from it leaves the recorded log as it was.
        for (Json e : EventLog::Lines()) {
            if (e["kind"] != kind) continue;
            e.erase("custom01");
            out.push_back(std::move(e));
        }
        return out;
    }
    static std::vector<std::string> DesignIds() {
        std::vector<std::string> out;
        for (auto& e : Events("design")) out.push_back(e["eventId"]);
        return out;
    }
    static std::vector<std::string> ConfigEvents() {
        std::vector<std::string> out;
        for (auto& e : Events("config_event")) out.push_back(e["name"]);
        return out;
    }
};

}  // namespace rf::testing
