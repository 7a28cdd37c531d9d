/*
 * Checks how the typed player values read, convert and write back their entries in the settings
 * store, and when they raise onChanged. The fixture puts a fresh write-counting memory store
 * behind Prefs for each test and keeps a raw pointer to it. A test seeds entries through that
 * pointer, makes values on the same keys, calls Init to load them, then compares the value, the
 * stored entry and the events seen.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"
#include "game/player/BoolAttrValue.h"
#include "game/player/IntAttrValue.h"
#include "game/player/IntListAttrValue.h"
#include "game/player/StringAttrValue.h"

using namespace rf;

namespace {

// Counts the writes that reach the store.
struct CountingStore : MemorySettingsStore {
    int writes = 0;
    bool Set(const std::string& key, SettingValue value) override {
        // Counts the call before the base class sees it, so rewriting an equal value counts too; a
        // steady count therefore proves that the write was skipped.
        ++writes;
        return MemorySettingsStore::Set(key, std::move(value));
    }
};

struct AttrValueTest : ::testing::Test {
    CountingStore* store = nullptr;
    void SetUp() override {
        auto s = std::make_unique<CountingStore>();
        // Taken before the move, which leaves s null. Use the pointer only within the test, since
        // TearDown takes the store out of use.
        store = s.get();
        Prefs::Use(std::move(s));
    }
    void TearDown() override { Prefs::Use(nullptr); }
};

}  // namespace

TEST_F(AttrValueTest, IntLoadsDefaultWritesItBackAndRaisesOnce) {
    IntAttrValue v("ChestSkinPassed", 100);
    std::vector<int> seen;
    v.onChanged.Add([&](int x) { seen.push_back(x); });
    EXPECT_EQ(v.Value(), 0);  // nothing is read before Init
    EXPECT_FALSE(store->HasKey("ChestSkinPassed"));
    v.Init();
    EXPECT_EQ(v.Value(), 100);
    EXPECT_EQ(store->Find("ChestSkinPassed"), SettingValue(100));
    EXPECT_EQ(seen, (std::vector<int>{100}));

    // Loading again what is stored writes nothing; an equal assignment is announced, not written.
    int before = store->writes;
    v.Init();
    EXPECT_EQ(store->writes, before);
    v.SetValue(7);
    v.SetValue(7);
    EXPECT_EQ(store->writes - before, 1);
    // Two loads and two assignments give four events: 100 from each Init, then 7 twice, though
    // only one of those assignments was written.
    EXPECT_EQ(seen, (std::vector<int>{100, 100, 7, 7}));
    v.Refresh();
    EXPECT_EQ(store->writes - before, 1);
    EXPECT_EQ(seen.back(), 7);
}

// A stored value of another kind is used where it converts exactly, else the default; either is
// written back in the value's own kind.
TEST_F(AttrValueTest, ValuesOfAnotherKindConvertWhenExactElseLoadAsDefault) {
    store->SetString("Coins", "lots");
    store->SetString("Points", "37");
    // 1.5 has no exact whole number, so the default true is stored as 1; 0.0 converts exactly and
    // overrides its default true.
    store->SetFloat("NoAds", 1.5f);
    store->SetFloat("IsNeedTutorials", 0.f);
    store->SetInt("UnlockedSkin", 3);
    store->SetInt("UserName", 4);
    IntAttrValue coins("Coins", 0);
    IntAttrValue points("Points", 0);
    BoolAttrValue noAds("NoAds", true);
    BoolAttrValue tutorials("IsNeedTutorials", true);
    IntListAttrValue unlocked("UnlockedSkin", "2|5");
    StringAttrValue name("UserName", "");
    for (auto* v : std::initializer_list<IntAttrValue*>{&coins, &points}) v->Init();
    for (auto* v : {&noAds, &tutorials}) v->Init();
    unlocked.Init();
    name.Init();
    EXPECT_EQ(store->Find("Coins"), SettingValue(0));
    EXPECT_EQ(store->Find("Points"), SettingValue(37));
    EXPECT_EQ(store->Find("NoAds"), SettingValue(1));
    EXPECT_EQ(store->Find("IsNeedTutorials"), SettingValue(0));
    EXPECT_EQ(store->Find("UnlockedSkin"), SettingValue(std::string("3")));
    EXPECT_EQ(store->Find("UserName"), SettingValue(std::string("4")));
}

TEST_F(AttrValueTest, FlagIsStoredAsOneOrZero) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    for (const Case& c : {Case{5, false, true}, Case{-1, false, true}, Case{0, true, false},
                          Case{std::nullopt, true, true}, Case{std::nullopt, false, false}}) {
        // Without this, a case with no stored value would read the 1 or 0 written back by the case
        // before it and not reach its default.
        store->DeleteAll();
        if (c.stored) store->SetInt("VibratorEnable", *c.stored);
        BoolAttrValue v("VibratorEnable", c.defaultValue);
        v.Init();
        EXPECT_EQ(v.Value(), c.expected) << c.stored.value_or(99);
        EXPECT_EQ(store->Find("VibratorEnable"), SettingValue(c.expected ? 1 : 0));
    }
}

TEST_F(AttrValueTest, TextRoundTrips) {
    StringAttrValue v("UserName", "Guest");
    std::vector<std::string> seen;
    v.onChanged.Add([&](const std::string& s) { seen.push_back(s); });
    v.Init();
    v.SetValue("Ann");
    EXPECT_EQ(store->GetString("UserName"), "Ann");
    EXPECT_EQ(seen, (std::vector<std::string>{"Guest", "Ann"}));
}

// Blank pieces between bars are dropped, while a piece that is not a whole int becomes 0 and keeps
// its place. So 1||2| loads as two numbers but 1|x|2 as three, and 2147483648, one past INT_MAX,
// loads as 0 and is not clamped.
TEST_F(AttrValueTest, StoredListTextsLoadAndAreRewrittenCanonically) {
    struct Case {
        const char* stored;
        std::vector<int> list;
        const char* rewritten;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"3|10|7", {3, 10, 7}, "3|10|7"},
        {"1||2|", {1, 2}, "1|2"},
        {"1|x|2", {1, 0, 2}, "1|0|2"},
        {" 7 |   |8", {7, 8}, "7|8"},
        {"+5|-0|007|-12", {5, 0, 7, -12}, "5|0|7|-12"},
        {"2147483647|2147483648|-2147483648|-2147483649",
         {INT_MAX, 0, INT_MIN, 0},
         "2147483647|0|-2147483648|0"},
        {"|", {}, ""},
        {"1.5|- 3|3-", {0, 0, 0}, "0|0|0"},
    };
    for (const auto& c : cases) {
        store->SetString("UnlockedSkin", c.stored);
        IntListAttrValue v("UnlockedSkin", "");
        int events = 0;
        v.onChanged.Add([&](const std::vector<int>&) { ++events; });
        v.Init();
        EXPECT_EQ(v.Value(), c.list) << c.stored;
        EXPECT_EQ(store->GetString("UnlockedSkin"), c.rewritten) << c.stored;
        EXPECT_EQ(events, 1);
    }
}

TEST_F(AttrValueTest, ListEditsWriteThroughButAssignmentWaitsForSave) {
    IntListAttrValue v("UnlockedSkin", "");
    std::vector<std::vector<int>> seen;
    v.onChanged.Add([&](const std::vector<int>& l) { seen.push_back(l); });
    v.Init();
    EXPECT_TRUE(v.Value().empty());
    // The fallback text tells a stored empty list from a missing key.
    EXPECT_EQ(store->GetString("UnlockedSkin", "absent"), "");

    v.Add(4);
    v.Add(9);
    v.Add(4);
    EXPECT_EQ(store->GetString("UnlockedSkin"), "4|9|4");
    // Only the first match goes: 4|9|4 becomes 9|4.
    v.Remove(4);
    EXPECT_EQ(store->GetString("UnlockedSkin"), "9|4");
    v.Remove(5);
    EXPECT_EQ(store->GetString("UnlockedSkin"), "9|4");
    v.Clear();
    EXPECT_EQ(store->GetString("UnlockedSkin", "absent"), "");
    // One event from Init, three from Add, two from Remove and one from Clear; removing the absent
    // 5 raised one as well.
    EXPECT_EQ(seen.size(), 7u);

    v.SetValue({1, 2});
    EXPECT_EQ(seen.back(), (std::vector<int>{1, 2}));
    // Still the empty text left by Clear: the assignment raised its event but writes nothing until
    // Save.
    EXPECT_EQ(store->GetString("UnlockedSkin"), "");
    v.Save();
    EXPECT_EQ(store->GetString("UnlockedSkin"), "1|2");
}

TEST_F(AttrValueTest, HandlersRunInSubscriptionOrderAndCanLeaveDuringTheEvent) {
    IntAttrValue v("Coins", 0);
    std::vector<std::string> calls;
    // Captured by reference because Add returns the id only after the handler has been made; the
    // handler reads it when the event runs, by which time it is set.
    int first = 0;
    first = v.onChanged.Add([&](int) {
        calls.push_back("first");
        v.onChanged.Remove(first);
    });
    v.onChanged.Add([&](int x) { calls.push_back("second " + std::to_string(x)); });
    v.SetValue(3);
    v.SetValue(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second 3", "second 4"}));
}
