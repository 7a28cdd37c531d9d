#pragma once
// The service locator: every part of the game reaches the long-lived plain
// services here. Each is created on first use through Singleton<T> and then
// cached for the rest of the run. Main thread only.
#include <memory>

namespace rf {

class User;
class SkinManager;
class LevelManager1;
class EventManager;
class PlayerRecords;

class Game {
public:
    static bool IsAnalysisInited;
    static bool IsAdsInited;

    static rf::User& User();
    static rf::SkinManager& SkinManager();
    static LevelManager1& LevelManager();
    static rf::EventManager& EventManager();
    // Level records, the daily's solved dates and streaks (game/player/PlayerRecords.h).
    static PlayerRecords& Records();
    // Whether Records() has been loaded (a query that must not create it asks first).
    static bool HasRecords() { return records != nullptr; }
    static bool IsAllModuleInited() { return IsAnalysisInited && IsAdsInited; }

    // Forgets the services and clears the flags, so that a test (or a fresh
    // run in the same process) starts from the settings store again.
    static void Reset();

private:
    static std::shared_ptr<LevelManager1> levelManager;
    static std::shared_ptr<rf::SkinManager> skinManager;
    static std::shared_ptr<rf::User> user;
    static std::shared_ptr<rf::EventManager> eventManager;
    static std::shared_ptr<PlayerRecords> records;
};

}  // namespace rf
