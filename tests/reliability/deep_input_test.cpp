// Every reader of outside JSON given the document that once overflowed the stack while it was
// parsed: a 100,000-deep array followed by a second key. Each must refuse it by name and go on.
#include <gtest/gtest.h>

#include "tests/reliability/GameProcess.h"
#include "tests/reliability/StoreFixture.h"

using namespace rf::reliability;

namespace {

const std::string kDeep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":1}";
const std::string kRefusal = ": nested deeper than 64 arrays and objects at line 1, column 69";

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(DeepInput, EveryReaderRefusesItByNameAndTheGameGoesOn) {
    TempDir dir;
    Write(dir.path / "deep.json", kDeep);
    Write(dir.path / "remote" / "values.json", kDeep);
    Write(dir.path / "remote" / "config.json", kDeep);
    // The shipped level table with deep layouts beside it.
    fs::create_directories(dir.path / "levels" / "Table");
    fs::copy(fs::path(RAILFILL_SOURCE_ASSETS) / "Table", dir.path / "levels" / "Table");
    Write(dir.path / "levels" / "levels" / "LevelDatas.json", kDeep);
    const std::string deep = dir.File("deep.json");
    const std::string levels = dir.File("levels");
    struct Case {
        std::vector<std::string> args, command;
        std::vector<std::string> named;  // each file the errors must name
        int status;
    } cases[] = {
        {{"--ads", deep}, {}, {deep}, 0},
        {{"--remote", dir.File("remote")}, {}, {"values.json", "config.json"}, 0},
        {{"--levels", levels}, {}, {"LevelDatas.json"}, 0},
        {{}, {"levels", "check", "--levels", levels}, {"LevelDatas.json"}, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        fs::path data = dir.path / ("data" + std::to_string(n));
        GameProcess game({data, "frames 2", dir.path / ("run" + std::to_string(n++)), -1, c.args, c.command});
        int status = game.Wait();
        std::string err = game.Err();
        EXPECT_EQ(status, c.status) << err;
        for (const std::string& file : c.named) EXPECT_NE(err.find(file + kRefusal), std::string::npos) << err;
    }
}

}  // namespace
