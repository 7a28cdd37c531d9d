/*
 * Builds a small asset tree and a second "pack" tree on disk, points Resources at them and checks
 * how a resource path becomes a file. Resources holds its root and its overrides globally, so the
 * fixture sets the root before each test and resets everything afterwards. The tests cover plain
 * lookup, folders redirected to the pack, the two kinds of error and a root taken from the
 * environment.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace rf;
namespace fs = std::filesystem;

namespace {
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel from sharing a folder.
        base = fs::temp_directory_path() / ("rf_resources_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        Write("assets/Table/LevelTable_LevelDatas_a.json", R"({"LevelDatas":[]})");
        Write("assets/levels/LevelDatas.json", R"({"Datas":[1]})");
        Write("assets/remote/ad_config.txt", "a1,a2");
        Write("assets/AudioClip/coin.wav", "RIFF");
        Write("assets/AudioClip/bell.wav", "RIFF");
        Write("pack/levels/LevelDatas.json", R"({"Datas":[2]})");
        // Cut off on purpose: the array and the object are never closed, so parsing has to fail.
        Write("pack/Table/LevelTable_LevelDatas_a.json", R"({"LevelDatas":[)");
        Resources::SetRoot((base / "assets").string());
    }
    void TearDown() override {
        // Without this the next test would inherit the root and overrides of this one.
        Resources::Reset();
        fs::remove_all(base);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((base / rel).parent_path());
        std::ofstream(base / rel) << text;
    }
    fs::path base;
};
}  // namespace

TEST_F(ResourcesTest, LoadsByResourcePathWithOrWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("remote/ad_config"), "a1,a2");
    EXPECT_EQ(Resources::LoadText("remote/ad_config.txt"), "a1,a2");
    EXPECT_EQ(Resources::LoadJson("levels/LevelDatas")["Datas"][0], 1);
    EXPECT_TRUE(Resources::Exists("Table/LevelTable_LevelDatas_a"));
    EXPECT_TRUE(Resources::Exists("AudioClip"));
    EXPECT_FALSE(Resources::Exists("Table/Missing"));
    // The list comes back sorted by name, although coin.wav was written first.
    EXPECT_EQ(Resources::ListFolder("AudioClip"), (std::vector<std::string>{"bell.wav", "coin.wav"}));
    EXPECT_TRUE(Resources::ListFolder("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, OverridesReplaceOnlyTheirFolders) {
    // The override replaces the root, not the folder: the file read is
    // pack/levels/LevelDatas.json, with the folder name kept.
    Resources::SetOverride("levels", (base / "pack").string());
    EXPECT_EQ(Resources::LoadJson("levels/LevelDatas")["Datas"][0], 2);
    EXPECT_EQ(Resources::LoadText("remote/ad_config"), "a1,a2");  // still from the root
    EXPECT_FALSE(Resources::Exists("levelsX/LevelDatas"));        // whole segments only

    // The root still has a good copy of this table. The broken one in the pack must raise an error
    // and not fall back to it.
    Resources::SetOverride("Table", (base / "pack").string());
    std::string label;
    try {
        Resources::LoadJson("Table/LevelTable_LevelDatas_a", &label);
        FAIL() << "a broken file must not load";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("Table/LevelTable_LevelDatas_a.json"), std::string::npos)
            << e.what();
    }
}

TEST_F(ResourcesTest, MissingResourcesNameThePathAndTheFilesTried) {
    try {
        Resources::LoadText("Table/Nope");
        FAIL();
    } catch (const ResourceError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("'Table/Nope'"), std::string::npos) << m;
        EXPECT_NE(m.find("Nope.json"), std::string::npos) << m;
    }
    // The Try form reports a missing file by an empty result. LoadJson throws ResourceError for a
    // missing file and JsonError for one that does not parse.
    EXPECT_FALSE(Resources::TryLoadText("Table/Nope"));
    EXPECT_THROW(Resources::LoadJson("Table/Nope"), ResourceError);
}

// A copy of the game away from its build tree (a package, the web's bundled files)
// names its assets at run time.
TEST_F(ResourcesTest, TheDefaultRootComesFromTheEnvironmentWhenSet) {
    setenv("RAILFILL_ASSETS", (base / "assets").c_str(), 1);
    // Reset makes the root be worked out again, so it has to follow each change of the variable,
    // both here and after the unsetenv below.
    Resources::Reset();
    EXPECT_EQ(Resources::Root(), (base / "assets").string());
    EXPECT_EQ(Resources::LoadText("remote/ad_config.txt"), "a1,a2");
    unsetenv("RAILFILL_ASSETS");
    Resources::Reset();
    EXPECT_EQ(Resources::Root(), RAILFILL_SOURCE_ASSETS);
}
