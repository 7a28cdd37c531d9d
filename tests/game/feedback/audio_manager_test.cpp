/*
 * Tests sound playback through AudioManager: how its pool of players grows and shrinks, how a clip
 * is found by name, and how played sounds are recorded. The fixture gives the manager three silent
 * clips of known length and steps the world once so that its startup has run. Tests then advance
 * simulated time past chosen clip ends and look at the pool or the captured log. The clip root and
 * the record of played sounds are static, so tests that touch them set them up or put them back
 * themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/feedback/AudioManager.h"

using namespace rf;

namespace {
struct AudioFixture : ::testing::Test {
    World world;
    AudioManager* manager = nullptr;
    void SetUp() override {
        auto* o = world.CreateObject("AudioManager");
        manager = o->AddComponent<AudioManager>();
        manager->audioClips = {AudioClip::Silence("short", 0.1f), AudioClip::Silence("mid", 0.2f),
                               AudioClip::Silence("long", 0.5f)};
        world.Step(1 / 60.f);  // Start: the template player and the clip map
    }
    // Entries that test false are skipped, so this counts the players present rather than the
    // length of the list.
    int PoolSize() const {
        int n = 0;
        for (auto& s : manager->audioSourceList) n += s ? 1 : 0;
        return n;
    }
};
}  // namespace

TEST_F(AudioFixture, PoolGrowsWithOverlapAndShrinksPastTheLimit) {
    manager->PlaySound("long", 1);
    manager->PlaySound("long", 1);
    manager->PlaySound("long", 1);
    EXPECT_EQ(PoolSize(), 3);
    // Longer than the 0.5 s clip, so all three players have finished.
    world.StepSeconds(0.6f);
    EXPECT_EQ(PoolSize(), 3);  // three idle players are kept

    // Four overlapping: the first to end is destroyed at once, later ones stay idle.
    manager->PlaySound("short", 1);
    manager->PlaySound("mid", 1);
    manager->PlaySound("long", 1);
    manager->PlaySound("long", 1);
    EXPECT_EQ(PoolSize(), 4);
    // At 0.15 s only the 0.1 s clip has ended: four players become three, and the 0.2 s clip is
    // still playing.
    world.StepSeconds(0.15f);
    EXPECT_EQ(PoolSize(), 3);
    world.StepSeconds(0.5f);
    EXPECT_EQ(PoolSize(), 3);
}

TEST_F(AudioFixture, LoopingPlayerStaysBusyUntilStopped) {
    AudioSource* s = manager->PlaySoundLoop("short", 1);
    ASSERT_NE(s, nullptr);
    // Five times the clip's length; a player that did not loop would have been switched off by
    // now.
    world.StepSeconds(0.5f);
    EXPECT_TRUE(s->enabled());
    s->Stop();
    world.Step(1 / 60.f);
    EXPECT_FALSE(s->enabled());
}

TEST_F(AudioFixture, ClipLookupLogs) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "railfill_audio_test";
    fs::create_directories(root / "AudioClip");
    {
        // A tiny valid WAV: 16-bit mono, 4 samples.
        std::ofstream f(root / "AudioClip" / "beep.wav", std::ios::binary);
        const unsigned char wav[] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                     16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1f, 0, 0, 0x80, 0x3e, 0, 0, 2, 0, 16, 0,
                                     'd', 'a', 't', 'a', 8, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0xf0};
        f.write(reinterpret_cast<const char*>(wav), sizeof wav);
        // Both streams close at the end of this block, so the files are complete before the
        // manager reads them.
        std::ofstream bad(root / "AudioClip" / "broken.wav", std::ios::binary);
        bad << "not a wav";
    }
    AudioManager::SetClipRoot(root.string());
    LogCapture cap;
    // Not among the fixture's clips, so it has to come from the file, and the log notes that once.
    manager->PlaySound("beep", 1);
    EXPECT_EQ(cap.Count("未序列化该音效"), 1);
    manager->PlaySound("beep", 1);
    EXPECT_EQ(cap.Count("未序列化该音效"), 1);  // served from the map the second time

    cap.Clear();
    EXPECT_EQ(manager->PlaySoundLoop("nowhere", 1), nullptr);
    // A miss logs two lines in order: first that the clip is not in the list, then why loading
    // gave nothing.
    ASSERT_EQ(cap.Lines().size(), 2u);
    EXPECT_EQ(cap.Lines()[0].text, "<color=blue> 未序列化该音效 </color>nowhere");
    EXPECT_EQ(cap.Lines()[1].text, "<color=red> Resources加载失败 </color>nowhere");

    cap.Clear();
    // The file exists but cannot be parsed; the log has to name it.
    manager->PlaySound("broken", 1);
    EXPECT_TRUE(cap.Contains("broken.wav"));

    cap.Clear();
    // With no resource path the second line gives the empty path as the reason instead of a failed
    // load.
    manager->clipResourcePath.clear();
    EXPECT_EQ(manager->PlaySoundLoop("nowhere", 1), nullptr);
    EXPECT_EQ(cap.Lines()[1].text, "<color=blue> Resources路径为空 </color>nowhere");
    // The root outlives this test, so it goes back to the shipped assets before the temporary
    // folder is deleted.
    AudioManager::SetClipRoot(RAILFILL_SOURCE_ASSETS);
    fs::remove_all(root);
}

TEST(AudioClips, ShippedClipsAllLoad) {
    for (const char* name : {"level_complete", "coin_reward_open", "page_slide", "car_select",
                             "skin_unlock_select", "car_reward_get", "按钮"}) {
        auto clip = AudioClip::LoadWav(std::string(RAILFILL_SOURCE_ASSETS) + "/AudioClip/" + name + ".wav", name);
        EXPECT_GT(clip->length(), 0.03f) << name;
    }
}

TEST_F(AudioFixture, ALongSessionKeepsTheLatestSoundsAndCountsAll) {
    Audio::ClearPlayed();
    const size_t asked = Audio::KeptPlayed + 2;
    // Only the first two are "long", so a "short" at the front proves that exactly the oldest
    // entries were dropped.
    for (size_t i = 0; i < asked; ++i) manager->PlaySound(i < 2 ? "long" : "short", 1);
    ASSERT_EQ(Audio::Played().size(), Audio::KeptPlayed);
    EXPECT_EQ(Audio::Played().front(), "short");  // the two oldest went
    EXPECT_EQ(Audio::PlayedTotal(), asked);
    Audio::ClearPlayed();
    EXPECT_EQ(Audio::PlayedTotal(), 0u);
}
