// With the banner up, every button of every screen and popup stays clear of it and takes its
// tap; when the banner hides, the screens come back down.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/railfill/GameSession.h"
#include "content/look/ad_view.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "game/ads/Ads.h"
#include "game/ui/AboveBanner.h"
#include "game/ui/PopupByName.h"
#include "game/ui/UIManager.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// The banner drawn as the runner draws it, over every screen.
struct DrawnAds {
    look::AdOverlayView view;
    DrawnAds() { AdSandbox::SetView(&view); }
    ~DrawnAds() { AdSandbox::SetView(nullptr); }
};

std::unique_ptr<GameSession> StartWithBanner(const std::string& name) {
    fs::path data =
        fs::temp_directory_path() / ("railfill-banner-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    SessionOptions options;
    options.data = data.string();
    options.seed = 4;
    std::ostringstream err;
    auto session = GameSession::Start(options, err);
    session->Seconds(4.5f);  // the banner is asked for three seconds after start
    return session;
}

void CollectButtons(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.GetComponent<Button>()) out.push_back(&o);  // a disabled one must not be hidden either
    for (const auto& child : o.Children()) CollectButtons(*child, out);
}

// Every button shown under `root` takes a press at its centre.
void ExpectEveryButtonTappable(SceneObject& root, const std::string& screen) {
    std::vector<SceneObject*> buttons;
    CollectButtons(root, buttons);
    for (SceneObject* b : buttons) {
        UITarget t = DescribeUITarget(*b);
        if (t.screenRect.width < 1 || t.screenRect.height < 1) continue;  // folded away
        EXPECT_TRUE(t.hitTarget) << screen << ": " << b->name << " is covered at its centre";
    }
}

TEST(BannerLayout, EveryButtonOfEveryScreenAndPopupIsTappableWithTheBannerUp) {
    DrawnAds ads;
    auto session = StartWithBanner("tappable");
    std::optional<UITarget> banner = FindUITarget(session->world(), "TestBanner");
    ASSERT_TRUE(banner) << "no banner was shown";
    ASSERT_GT(AboveBanner::BannerInset(), 0);
    UIManager& ui = *UIManager::Instance;
    SceneObject& gameScreen = ui.GameScreen_->gameObject();
    ExpectEveryButtonTappable(gameScreen, "start view");
    ASSERT_TRUE(session->Tap("BtnStart"));
    session->Seconds(0.5f);
    ExpectEveryButtonTappable(gameScreen, "in play");

    for (const std::string& popup : PopupNames()) {
        std::string why;
        ASSERT_TRUE(OpenPopupByName(popup, &why)) << popup << ": " << why;
        session->Frames(40);
        ExpectEveryButtonTappable(*ui.Popup, popup);
        ExpectEveryButtonTappable(*ui.Top, popup);
        // The shop's second page has a buy button of its own.
        if (popup == "ShopScreen" && session->Tap("BtnNextPage")) {
            session->Seconds(0.5f);
            ExpectEveryButtonTappable(*ui.Popup, "ShopScreen page 2");
        }
        ui.ShowGameUI();  // closes every popup
        for (const auto& child : ui.Top->Children()) session->world().Destroy(child.get());
        session->Frames(2);
    }

    ui.ShowHallUI();
    session->Frames(2);
    ExpectEveryButtonTappable(ui.MainScreen_->gameObject(), "home");
}

TEST(BannerLayout, ScreensStandOnTheBannerAndComeBackDownWhenItHides) {
    DrawnAds ads;
    auto session = StartWithBanner("hides");
    SceneObject* reset = nullptr;
    ASSERT_TRUE(session->Tap("BtnStart"));
    session->Seconds(0.5f);
    std::optional<UITarget> up = FindUITarget(session->world(), "BtnResset");
    ASSERT_TRUE(up);
    reset = up->object;
    const float inset = AboveBanner::BannerInset();
    ASSERT_GT(inset, 0);

    Ads::Instance->HideBanner();
    session->Frames(2);
    EXPECT_EQ(AboveBanner::BannerInset(), 0);
    UITarget down = DescribeUITarget(*reset);
    // The screen's pixels are the canvas units here (720 wide).
    EXPECT_NEAR(up->screenCenter.y - down.screenCenter.y, inset, 1.f);
    EXPECT_TRUE(down.hitTarget);
}

}  // namespace
}  // namespace rf
