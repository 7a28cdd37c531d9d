// One bad value in the level files makes every level unloadable. Play must pass broken levels
// over without storing a new level number, say so when none loads, and once the pack is mended
// play on from the level the player had reached.
#include <gtest/gtest.h>

#include "engine/json.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/StoreFixture.h"

using namespace rf;
using namespace rf::reliability;

namespace {

TEST(BrokenPack, NoLevelLoadsAndTheStoredLevelStays) {
    TempDir dir;
    fs::path pack = dir.path / "pack";
    fs::create_directories(pack / "levels");
    fs::copy(fs::path(RAILFILL_SOURCE_ASSETS) / "Table", pack / "Table");
    std::string layouts = ReadBytes((fs::path(RAILFILL_SOURCE_ASSETS) / "levels" / "LevelDatas.json").string());
    size_t at = layouts.find("\"snakeLength\":");
    ASSERT_NE(at, std::string::npos);
    at += std::string("\"snakeLength\":").size();
    layouts.replace(at, layouts.find_first_of(",}", at) - at, "1.5");
    WriteBytes((pack / "levels" / "LevelDatas.json").string(), layouts);

    for (int stored : {1, 50}) {
        SCOPED_TRACE("stored level " + std::to_string(stored));
        fs::path data = dir.path / ("data-" + std::to_string(stored));
        fs::create_directories(data);
        std::string path = (data / "settings.sqlite3").string();
        Query(path, "create table settings(key text primary key not null, type text not null check (type in "
                    "('int','float','text')), value not null); insert into settings values ('LevelNum','int'," +
                        std::to_string(stored) + ")");
        // Ten seconds of play on the broken pack.
        GameProcess broken({data, "wait 10; dump -", dir.path / "broken", -1, {"--levels", pack.string()}});
        ASSERT_EQ(broken.Wait(), 0) << broken.Err();
        Json dump = ParseJson(broken.Out(), "dump");
        EXPECT_EQ(dump["settings"]["LevelNum"], stored);
        EXPECT_FALSE(dump["stageReady"].get<bool>());
        EXPECT_EQ(dump["ui"]["notices"], Json::array({"No level can be loaded: the level files are damaged"}));
        EXPECT_NE(broken.Err().find("snakeLength"), std::string::npos) << broken.Err();

        // The shipped pack again: play goes on at the stored level.
        GameProcess mended({data, "frames 3; dump -", dir.path / "mended"});
        ASSERT_EQ(mended.Wait(), 0) << mended.Err();
        Json again = ParseJson(mended.Out(), "dump");
        EXPECT_EQ(again["currentLevel"], stored);
        EXPECT_TRUE(again["stageReady"].get<bool>());
        EXPECT_FALSE(again["ui"].contains("notices"));
    }
}

}  // namespace
