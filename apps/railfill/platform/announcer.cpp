/*
 * Turns changes in the running game into short phrases. CurrentPlayFacts takes a snapshot of the
 * game, and Next compares it with the one kept from its previous call and returns a phrase for
 * each change it reports.
 */
#include "apps/railfill/platform/announcer.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/settings/prefs.h"
#include "game/player/AttrName.h"

namespace rf {

PlayFacts CurrentPlayFacts() {
    PlayFacts f;
    if (GamePlay* flow = GamePlay::Instance.Get()) {
        f.level = flow->CurrentLevel();
        f.state = flow->GameState;
    }
    f.coins = Prefs::GetInt(AttrName::Coins, 0);
    // Played() keeps the latest names; those past its end are the newest.
    static std::size_t seenTotal = 0, blocked = 0;
    const std::size_t total = Audio::PlayedTotal();
    const auto& played = Audio::Played();
    // With 40 names counted before and 43 now, the last three are new. A total that went down
    // makes the whole list count as new.
    const std::size_t fresh = total >= seenTotal ? std::min(total - seenTotal, played.size()) : played.size();
    for (std::size_t i = played.size() - fresh; i < played.size(); ++i)
        if (played[i] == "blocked") ++blocked;
    seenTotal = total;
    f.blockedSwipes = blocked;
    return f;
}

std::vector<std::string> Announcer::Next(const PlayFacts& now) {
    std::vector<std::string> say;
    const std::string level = "Level " + std::to_string(now.level);
    // The first snapshot only sets the baseline, so coins already held are not announced.
    if (!m_last) {
        if (now.level > 0) say.push_back(level);
        m_last = now;
        return say;
    }
    const PlayFacts& was = *m_last;
    if (now.state == GameState::Gaming && (was.state != GameState::Gaming || was.level != now.level))
        say.push_back(level);
    else if (now.state == GameState::Hall && was.level != now.level && now.level > 0)
        say.push_back(level);
    if (now.blockedSwipes > was.blockedSwipes) say.push_back("Blocked");
    if (now.state == GameState::Result && was.state == GameState::Gaming) say.push_back(level + " won");
    if (now.coins != was.coins) say.push_back(std::to_string(now.coins) + (now.coins == 1 ? " coin" : " coins"));
    // was refers into m_last, so this must stay after the last comparison.
    m_last = now;
    return say;
}

}  // namespace rf
