/*
 * Checks how account settings are read from a JSON file of named sections. A test writes
 * accounts.json into its own TestFolder, or leaves it out, points AccountSettings at it with
 * SetPath and looks up texts by section and key. A lookup that finds no text gives an empty one,
 * and trouble with the file is logged once, not once per lookup.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "sdk/analytics/AccountSettings.h"
#include "tests/sdk/analytics/test_folder.h"

using namespace rf;
using rf::testing::TestFolder;

namespace {
struct AccountsFixture : ::testing::Test {
    TestFolder folder;
    // The path is static and leads into a folder that disappears with the fixture, so it is
    // cleared here.
    void TearDown() override { AccountSettings::SetPath(""); }
};
}  // namespace

TEST_F(AccountsFixture, ReadsTheSectionsWithoutLoggingTheirValues) {
    folder.Write("accounts.json",
                 R"({"analytics":{"gameKey":"gk-123","secretKey":"sk-456"},"social":{"appId":"1234567"}})");
    LogCapture log;
    AccountSettings::SetPath(folder.File("accounts.json"));
    EXPECT_EQ(AccountSettings::Text("analytics", "gameKey"), "gk-123");
    EXPECT_EQ(AccountSettings::Text("analytics", "secretKey"), "sk-456");
    EXPECT_EQ(AccountSettings::Text("social", "appId"), "1234567");
    // A key missing from a known section and a section missing altogether both read as empty.
    EXPECT_EQ(AccountSettings::Text("social", "clientToken"), "");
    EXPECT_EQ(AccountSettings::Text("ads", "appId"), "");
    EXPECT_FALSE(log.Contains("sk-456"));
}

TEST_F(AccountsFixture, AMissingFileGivesEmptySettingsAndOneWarning) {
    LogCapture log;
    AccountSettings::SetPath(folder.File("accounts.json"));
    EXPECT_EQ(AccountSettings::Text("analytics", "gameKey"), "");
    EXPECT_EQ(AccountSettings::Text("analytics", "secretKey"), "");
    EXPECT_EQ(AccountSettings::Text("social", "appId"), "");
    // Three lookups but one line. A missing file is only a warning, while bad content in the next
    // test is an error.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains(folder.File("accounts.json")));
}

TEST_F(AccountsFixture, BadContentIsReportedWithFileAndPlace) {
    struct Case {
        const char* text;
        const char* reason;
        const char* gameKey;  // what survives
    };
    // Only a wrong value that stands alone spares its neighbours: the numeric secretKey is dropped
    // and gameKey survives.
    const Case cases[] = {
        {R"({"analytics":{"gameKey":"gk")", "not valid JSON at line 1", ""},
        {R"(["gk"])", "expected an object", ""},
        {R"({"analytics":"gk","social":{"appId":"1"}})", "analytics: expected an object", ""},
        {R"({"analytics":{"gameKey":"gk","secretKey":42}})", "analytics.secretKey: expected a text", "gk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        folder.Write("accounts.json", c.text);
        LogCapture log;
        // The path is the same in each turn while the content differs, so SetPath must cause a new
        // read.
        AccountSettings::SetPath(folder.File("accounts.json"));
        EXPECT_EQ(AccountSettings::Text("analytics", "gameKey"), c.gameKey);
        EXPECT_EQ(AccountSettings::Text("analytics", "secretKey"), "");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(folder.File("accounts.json")));
        EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0].text;
    }
}
