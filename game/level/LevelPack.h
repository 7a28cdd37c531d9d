#pragma once
// Reading and writing a level pack folder:
//   <dir>/Table/LevelTable_LevelDatas_a.json   the level table
//   <dir>/levels/LevelDatas.json               the layouts
//   <dir>/levels/solutions.json                one winning swipe sequence per layout (optional)
//   <dir>/levels/LevelDatas.bin                the layouts again, compact, for the game (LevelPackCodec.h)
// Parse errors are JsonError naming the file and the JSON path; selection errors are LevelError.
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/level/LevelData.h"

namespace rf {

inline constexpr const char* kLevelTableFile = "Table/LevelTable_LevelDatas_a.json";
inline constexpr const char* kLevelDatasFile = "levels/LevelDatas.json";
inline constexpr const char* kSolutionsFile = "levels/solutions.json";
// Resource path of the table, as the game flow asks for it.
inline constexpr const char* kLevelTableResource = "Table/LevelTable_LevelDatas_a";

struct LevelPack {
    LevelTable_LevelDatas Table;
    LevelDatas Layouts;
};

// One swipe sequence per layout, by layout index.
using LevelSolutions = std::vector<std::vector<Direction>>;

LevelTable_LevelDatas ParseLevelTable(const Json& json, const std::string& fileLabel);
LevelDatas ParseLevelDatas(const Json& json, const std::string& fileLabel);
LevelSolutions ParseSolutions(const Json& json, const std::string& fileLabel);

LevelTable_LevelDatas LoadLevelTable(const std::string& path);
LevelDatas LoadLevelDatas(const std::string& path);
LevelSolutions LoadSolutions(const std::string& path);
// Both files of the folder; throws JsonError for a missing or malformed file.
LevelPack LoadLevelPack(const std::string& dir);

// The shipped pack in the source tree.
std::string DefaultLevelsDir();

std::string LevelTableToText(const LevelTable_LevelDatas& table);
std::string LevelDatasToText(const LevelDatas& layouts);
std::string SolutionsToText(const LevelSolutions& solutions);
// Writes the table and the layouts, JSON and compact (and solutions unless empty) under dir, making folders.
void SaveLevelPack(const std::string& dir, const LevelPack& pack, const LevelSolutions& solutions = {});

// Record of a 1-based level number, wrapping round the table: (L - 1) mod n.
int SelectRecordIndex(int levelNum, int recordCount);

struct LevelSelection {
    int RecordIndex = 0;
    GameTable::LevelData Record;
    int LayoutIndex = 0;
    const LevelData* Layout = nullptr;  // points into the LevelDatas passed in
};
// Throws LevelError for an empty table or a record whose Index lies outside the layouts.
LevelSelection SelectLevel(const LevelTable_LevelDatas& table, const LevelDatas& layouts, int levelNum);

}  // namespace rf
