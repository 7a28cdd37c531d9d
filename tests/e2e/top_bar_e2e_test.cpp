// On a tall screen with the banner shown the shop's window is pushed up towards the top bar; it
// shrinks under the bar instead, so its close button stays clear of the coin counter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "engine/ui/ui.h"
#include "game/ui/UIManager.h"
#include "sdk/ads/AdSandbox.h"

using namespace rf;
namespace fs = std::filesystem;

namespace {

// The comparisons are strict, so rectangles that merely touch don't overlap: if `a` spans x 0 to
// 10 and `b` starts at x 10, `10 < 10` fails and the result is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The shown object called `name` under `root`.
SceneObject* Shown(SceneObject& root, const std::string& name) {
    // An inactive object ends the search of its whole branch, so a hidden screen's button of the
    // same name can't be returned.
    if (!root.activeInHierarchy()) return nullptr;
    if (root.name == name) return &root;
    // Depth first in child order: with duplicate names the first match wins, and a parent comes
    // before its descendants.
    for (const auto& child : root.Children())
        if (SceneObject* found = Shown(*child, name)) return found;
    return nullptr;
}

TEST(TopBarE2E, TheShopOpenedInPlayWithABannerKeepsItsCloseButtonClearOfTheCoinCounter) {
    // The process id keeps test processes running at the same time out of each other's profile.
    const fs::path data = fs::temp_directory_path() / ("railfill-top-bar-" + std::to_string(::getpid()));
    fs::remove_all(data);
    SessionOptions options;
    options.data = data.string();
    options.seed = 3;
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    ASSERT_TRUE(session) << err.str();
    session->Seconds(1);
    ASSERT_TRUE(session->Tap("BtnStart"));
    session->Seconds(0.5f);
    session->Swipe(Direction::Top);
    session->WaitForTrain();
    session->Seconds(3);
    // Without a banner the overlap check below could pass without testing the crowded layout.
    ASSERT_FALSE(AdSandbox::Banners().empty()) << "the banner this is about";
    ASSERT_TRUE(session->Tap("BtnSkin"));
    session->Seconds(1);

    UIManager* ui = UIManager::Instance.Get();
    ASSERT_TRUE(ui && ui->Popup);
    SceneObject* shop = Shown(*ui->Popup, "ShopScreen");
    ASSERT_TRUE(shop);
    SceneObject* close = Shown(*shop, "BtnClose");
    SceneObject* counter = Shown(*ui->Popup, "CoinUI");
    // The popup layer's own counter is preferred; the game screen's is used only when no shown one
    // is found there.
    if (!counter) counter = Shown(ui->GameScreen_->gameObject(), "CoinUI");
    ASSERT_TRUE(close && counter);
    // World rectangles make the two comparable even when they sit under different parents.
    const Rect closeRect = GetRect(*close)->GetWorldRect();
    const Rect counterRect = GetRect(*counter)->GetWorldRect();
    // EXPECT rather than ASSERT, so a failure here still reaches the cleanup below.
    EXPECT_FALSE(Overlap(closeRect, counterRect))
        << "close " << closeRect.x << "," << closeRect.y << " " << closeRect.width << "x" << closeRect.height
        << ", counter " << counterRect.x << "," << counterRect.y << " " << counterRect.width << "x"
        << counterRect.height;
    // The session is destroyed before the folder it was started on is deleted.
    session.reset();
    fs::remove_all(data);
}

}  // namespace
