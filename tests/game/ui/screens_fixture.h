#pragma once
// A small main scene for the screens' tests: the profile on a memory store,
// the analytics facade writing to a temporary event log, an ad manager whose
// one network answers only when the test says so, a game flow on the shipped
// levels (no board), a sound player, and the screen manager with its
// containers. Screens are built by hand, only with the parts a test looks at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsEnvironment.h"
#include "game/core/Game.h"
#include "game/feedback/AudioManager.h"
#include "game/framework/RandomTools.h"
#include "game/level/GamePlay.h"
#include "game/level/LevelPack.h"
#include "game/level/PlayLinks.h"
#include "game/player/SkinManager.h"
#include "game/player/User.h"
#include "game/ui/UIManager.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/analytics/analytics_fixture.h"

namespace rf::test {

// Pacing as the game reads it, with the level taken from the game flow.
struct ScreensAdsEnvironment : FakeAdsEnvironment {
    ScreensAdsEnvironment() {
        interstitialOrder = "a1";
        // The game's own configuration has no order for the skip; one here lets the skip button's rule show.
        rewardedOrders = {{AdPlacement::CoinReward, "a1"}, {AdPlacement::TrainReward, "a1"}, {AdPlacement::SkipReward, "a1"}};
    }
    int CurrentLevel() override { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : level; }
};

class ScreensTest : public rf::testing::AnalyticsFixture {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        AnalyticsFixture::SetUp();
        Game::Reset();
        Game::SkinManager().Init();  // as the game flow does when it wakes
        PlayLinks::Clear();
        Time::timeScale = 1;
        RandomTools::InitState(3);
        Random::InitState(3);
        AudioListener::volume = 1;
        Audio::ClearPlayed();
        Log::SetEchoLevel(LogLevel::Error);

        auto environment = std::make_unique<ScreensAdsEnvironment>();
        env = environment.get();
        AdsEnvironment::Set(std::move(environment));

        World& w = *world;
        AddFacade();
        Ads::Setup setup;
        setup.rewardedVideoPlacements = {AdPlacement::CoinReward, AdPlacement::TrainReward, AdPlacement::SkipReward};
        setup.makeAdapters = [this] {
            auto adapter = std::make_unique<ScriptedAd>(Advertiser::AdMob);
            network = adapter.get();
            std::vector<std::unique_ptr<AdBase>> made;
            made.push_back(std::move(adapter));
            return made;
        };
        ads = w.CreateObject("Ads")->AddComponent<Ads>(std::move(setup));

        auto* audio = w.CreateObject("AudioManager")->AddComponent<AudioManager>();
        for (const char* clip : {"coin_reward_open", "car_select", "page_slide", "skin_unlock_select",
                                 "car_reward_get"})
            audio->audioClips.push_back(AudioClip::Silence(clip, 0.05f));

        canvas = CreateCanvas(w, "Canvas");
        popup = &Full("Popup", &canvas->gameObject())->gameObject();
        top = &Full("Top", &canvas->gameObject())->gameObject();
        SceneObject* managerObject = w.CreateObject("UIManager");
        managerObject->SetActive(false);
        ui = managerObject->AddComponent<UIManager>();
        ui->Popup = popup;
        ui->Top = top;
        managerObject->SetActive(true);

        SceneObject* flowObject = w.CreateObject("GamePlay");
        flowObject->SetActive(false);
        flow = flowObject->AddComponent<GamePlay>();
        flow->LevelDatas = LoadLevelDatas(DefaultLevelsDir() + "/" + kLevelDatasFile);
        flowObject->SetActive(true);
        Frames(2);  // everything starts; the game flow enters the gaming state and its level is built
    }
    void TearDown() override {
        world.reset();
        AdsEnvironment::Set(nullptr);
        PlayLinks::Clear();
        Game::Reset();
        Time::timeScale = 1;
        AudioListener::volume = 1;
        Log::SetEchoLevel(LogLevel::Info);
        AnalyticsFixture::TearDown();
    }

    void Frames(int n) { world->StepFrames(n, kFrame); }
    void Seconds(float s) { world->StepSeconds(s, kFrame); }

    // Starts the stored level as the game does after a win or a skip.
    void PlayLevel(int level) {
        Game::User().SetLevelNum(level);
        flow->ResetGame(false);
        flow->EnterGameState();
        Frames(1);
    }

    // Whether a request reached the network; a request takes a frame or two to get there.
    bool AdRequested() {
        for (int i = 0; i < 3 && !network->task; ++i) Frames(1);
        return static_cast<bool>(network->task);
    }
    // The network answers the request it holds; the requester hears it a frame or two later.
    void AnswerAd(bool obtained, bool rewarded) {
        ASSERT_TRUE(AdRequested()) << "no ad was requested";
        auto task = network->task;
        network->task.reset();
        if (obtained)
            task->OnAdCompletedSuccess(rewarded, Advertiser::AdMob);
        else
            task->ReqNextAd();
        Frames(3);
    }

    RectTransform* Full(const std::string& name, SceneObject* parent) {
        RectTransform* rt = CreateUIObject(*world, name, parent);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return rt;
    }
    SceneObject* Child(const std::string& name, SceneObject* parent, bool active = true) {
        SceneObject* o = &CreateUIObject(*world, name, parent)->gameObject();
        o->SetActive(active);
        return o;
    }
    Text* AddText(const std::string& name, SceneObject* parent) {
        return Child(name, parent)->AddComponent<Text>();
    }
    Image* AddPicture(const std::string& name, SceneObject* parent) {
        return Child(name, parent)->AddComponent<Image>();
    }
    // A root built inactive, so that a builder wires it before it wakes.
    SceneObject* InactiveRoot(const std::string& name, SceneObject* parent) {
        return Child(name, parent, false);
    }

    static int CountOf(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
    static int SoundCount(const std::string& clip) { return CountOf(Audio::Played(), clip); }
    // Progression events as "status:p1:p2:p3".
    static std::vector<std::string> Progressions() {
        std::vector<std::string> out;
        for (auto& e : Events("progression")) {
            std::string line = e["status"].get<std::string>();
            for (const char* key : {"p1", "p2", "p3"})
                if (e.contains(key)) line += ":" + e[key].get<std::string>();
            out.push_back(line);
        }
        return out;
    }

    ScreensAdsEnvironment* env = nullptr;
    ScriptedAd* network = nullptr;
    Ads* ads = nullptr;
    Canvas* canvas = nullptr;
    SceneObject* popup = nullptr;
    SceneObject* top = nullptr;
    UIManager* ui = nullptr;
    GamePlay* flow = nullptr;
};

}  // namespace rf::test
