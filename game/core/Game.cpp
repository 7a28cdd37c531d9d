/*
 * Keeps one shared pointer per service and hands out references to the objects. An accessor passes
 * its slot to Locate, which fills an empty slot through Singleton<T> and afterwards just
 * dereferences it. Reset drops both owners, the slot and the singleton, so a reference taken
 * earlier may dangle once it has run.
 */
#include "game/core/Game.h"

#include "game/core/LevelManager1.h"
#include "game/core/Singleton.h"
#include "game/framework/EventManager.h"
#include "game/player/PlayerRecords.h"
#include "game/player/SkinManager.h"
#include "game/player/User.h"

namespace rf {

bool Game::IsAnalysisInited = false;
bool Game::IsAdsInited = false;
std::shared_ptr<LevelManager1> Game::levelManager;
std::shared_ptr<SkinManager> Game::skinManager;
std::shared_ptr<User> Game::user;
std::shared_ptr<EventManager> Game::eventManager;
std::shared_ptr<PlayerRecords> Game::records;

namespace {
template <class T>
T& Locate(std::shared_ptr<T>& cache) {
    // Only the slot is tested: while it is empty, Create runs and replaces whatever instance
    // Singleton<T> already holds.
    if (!cache) {
        Singleton<T>::Create();
        cache = Singleton<T>::Instance();
    }
    return *cache;
}
}  // namespace

User& Game::User() {
    return Locate(user);
}
SkinManager& Game::SkinManager() {
    return Locate(skinManager);
}
LevelManager1& Game::LevelManager() {
    return Locate(levelManager);
}
EventManager& Game::EventManager() {
    return Locate(eventManager);
}
PlayerRecords& Game::Records() {
    return Locate(records);
}

void Game::Reset() {
    IsAnalysisInited = false;
    IsAdsInited = false;
    levelManager.reset();
    skinManager.reset();
    user.reset();
    eventManager.reset();
    records.reset();
    Singleton<LevelManager1>::Destroy();
    Singleton<rf::SkinManager>::Destroy();
    Singleton<rf::User>::Destroy();
    Singleton<rf::EventManager>::Destroy();
    Singleton<PlayerRecords>::Destroy();
}

}  // namespace rf
