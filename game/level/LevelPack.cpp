/*
 * Turns a level pack folder into the level table, the layouts and the winning swipes, and writes
 * them back. Reading goes from a path through ReadPackFile to a Json tree, which the Parse
 * functions walk into plain structs, throwing at the first value they cannot accept. Writing
 * builds the texts by hand so that line breaks fall where a diff reads well, then replaces the
 * target through a temporary file. SelectLevel ties the two halves of a loaded pack together: a
 * level number picks a table record, and that record's Index picks the layout.
 */
#include "game/level/LevelPack.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level/LevelError.h"
#include "game/level/LevelPackCodec.h"
#include "engine/resources/resources.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

std::string Join(const std::string& dir, const char* file) { return (fs::path(dir) / file).string(); }

Json ReadPackFile(const std::string& path) {
    // Parse errors name the file the way a person edits it; a missing file names the whole path.
    std::string label = fs::path(path).filename().string();
    // The error_code form returns false instead of throwing when the path cannot be examined, so a
    // missing file and a folder end in the same JsonError.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw JsonError(path, "", "missing or not a file");
    return ParseJsonFile(path, label);
}

// The temporary file lies beside the target, so the rename stays within one folder. The parent
// folders are made first because opening a stream does not create them.
void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error(tmp + ": cannot be written");
        out << text;
        // Output is buffered, so a full disk may show only at the flush; throwing here keeps a
        // truncated file from being renamed into place. The stream closes with the block, before
        // the rename, which some platforms refuse for an open file.
        if (!out.flush()) throw std::runtime_error(tmp + ": cannot be written");
    }
    fs::rename(tmp, path);  // the old file stays whole until the new one is complete
}

std::string Quote(const std::string& s) { return Json(s).dump(); }

std::string FloatText(float f) {
    Json j = static_cast<double>(f);
    if (static_cast<float>(static_cast<int64_t>(f)) == f) return std::to_string(static_cast<int64_t>(f));
    return j.dump();
}

}  // namespace

LevelTable_LevelDatas ParseLevelTable(const Json& json, const std::string& fileLabel) {
    JsonView root(json, fileLabel);
    JsonView list = root["LevelDatas"];
    LevelTable_LevelDatas table;
    size_t n = list.Size();
    table.LevelDatas.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        JsonView r = list[i];
        if (!r.IsObject()) r.Fail("expected an object");
        GameTable::LevelData rec;
        rec.LevelID = r.Int("LevelID", 0);
        rec.Name = r.String("Name", "");
        // Index alone is read without a default, because a made-up 0 would silently play the first
        // layout.
        rec.Index = r["Index"].Int();
        rec.Guide = r.Int("Guide", 0);
        rec.Key = r.Bool("Key", false);
        rec.Bonus = r.Bool("Bonus", false);
        table.LevelDatas.push_back(std::move(rec));
    }
    return table;
}

// Counts and positions are taken as they stand: nothing here compares the grid with cols times
// rows or looks for two pieces on one cell, so callers cannot assume a full rectangle.
LevelDatas ParseLevelDatas(const Json& json, const std::string& fileLabel) {
    JsonView root(json, fileLabel);
    JsonView list = root["Datas"];
    LevelDatas datas;
    size_t n = list.Size();
    datas.Datas.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        JsonView d = list[i];
        if (!d.IsObject()) d.Fail("expected an object");
        LevelData level;
        level.cols = d["cols"].Int();
        level.rows = d["rows"].Int();
        level.snakeLength = d.Int("snakeLength", 0);
        level.cameraSize = d.Float("cameraSize", 0);
        level.moveCount = d.Int("moveCount", 0);
        level.duration = d.Float("duration", 0);
        JsonView grid = d["grid"];
        size_t m = grid.Size();
        level.grid.reserve(m);
        for (size_t k = 0; k < m; ++k) {
            JsonView p = grid[k];
            if (!p.IsObject()) p.Fail("expected an object");
            GridPieceData piece;
            // The enum has a fixed int32_t base, so an unknown type such as 40 is kept as a value
            // and LevelDatasToText writes the same number back.
            piece.type = static_cast<GridPieceType>(p["type"].Int());
            piece.dir = static_cast<GridPieceDirection>(p.Int("dir", 0));
            piece.x = p["x"].Int();
            piece.y = p["y"].Int();
            level.grid.push_back(piece);
        }
        datas.Datas.push_back(std::move(level));
    }
    return datas;
}

LevelSolutions ParseSolutions(const Json& json, const std::string& fileLabel) {
    JsonView root(json, fileLabel);
    JsonView list = root["solutions"];
    // Sized up front so that entry i belongs to layout i even when its move list is empty.
    LevelSolutions out(list.Size());
    for (size_t i = 0; i < out.size(); ++i) {
        JsonView moves = list[i];
        size_t n = moves.Size();
        for (size_t k = 0; k < n; ++k) {
            JsonView m = moves[k];
            auto d = ParseMove(m.String());
            if (!d) m.Fail("expected one of up, right, down, left");
            out[i].push_back(*d);
        }
    }
    return out;
}

LevelTable_LevelDatas LoadLevelTable(const std::string& path) {
    return ParseLevelTable(ReadPackFile(path), fs::path(path).filename().string());
}
LevelDatas LoadLevelDatas(const std::string& path) {
    return ParseLevelDatas(ReadPackFile(path), fs::path(path).filename().string());
}
LevelSolutions LoadSolutions(const std::string& path) {
    return ParseSolutions(ReadPackFile(path), fs::path(path).filename().string());
}

// Reads the JSON layouts, not the compact copy. The table comes first, so its error is the one
// reported when both files are bad.
LevelPack LoadLevelPack(const std::string& dir) {
    LevelPack pack;
    pack.Table = LoadLevelTable(Join(dir, kLevelTableFile));
    pack.Layouts = LoadLevelDatas(Join(dir, kLevelDatasFile));
    return pack;
}

std::string DefaultLevelsDir() {
    return Resources::Root();
}

std::string LevelTableToText(const LevelTable_LevelDatas& table) {
    std::ostringstream o;
    o << "{\"LevelDatas\":[\n";
    for (size_t i = 0; i < table.LevelDatas.size(); ++i) {
        const auto& r = table.LevelDatas[i];
        o << "{\"LevelID\":" << r.LevelID << ",\"Name\":" << Quote(r.Name) << ",\"Index\":" << r.Index
          << ",\"Guide\":" << r.Guide << ",\"Key\":" << (r.Key ? "true" : "false")
          << ",\"Bonus\":" << (r.Bonus ? "true" : "false") << "}" << (i + 1 < table.LevelDatas.size() ? "," : "")
          << "\n";
    }
    o << "]}\n";
    return o.str();
}

std::string LevelDatasToText(const LevelDatas& layouts) {
    std::ostringstream o;
    o << "{\"Datas\":[\n";
    for (size_t i = 0; i < layouts.Datas.size(); ++i) {
        const auto& d = layouts.Datas[i];
        o << "{\"cols\":" << d.cols << ",\"rows\":" << d.rows << ",\"snakeLength\":" << d.snakeLength
          << ",\"cameraSize\":" << FloatText(d.cameraSize) << ",\"moveCount\":" << d.moveCount
          << ",\"duration\":" << FloatText(d.duration) << ",\"grid\":[";
        // With cols 6, a line starts before pieces 0, 6, 12 and so on. The cols > 0 test keeps the
        // remainder from dividing by zero; without columns the pieces share one line.
        for (size_t k = 0; k < d.grid.size(); ++k) {
            const auto& p = d.grid[k];
            // One row of the layout per line keeps the file readable in a diff.
            if (k == 0 || (d.cols > 0 && k % static_cast<size_t>(d.cols) == 0)) o << "\n  ";
            o << "{\"type\":" << static_cast<int>(p.type) << ",\"dir\":" << static_cast<int>(p.dir)
              << ",\"x\":" << p.x << ",\"y\":" << p.y << "}" << (k + 1 < d.grid.size() ? "," : "");
        }
        o << "]}" << (i + 1 < layouts.Datas.size() ? "," : "") << "\n";
    }
    o << "]}\n";
    return o.str();
}

std::string SolutionsToText(const LevelSolutions& solutions) {
    std::ostringstream o;
    o << "{\"solutions\":[\n";
    for (size_t i = 0; i < solutions.size(); ++i) {
        o << "[";
        for (size_t k = 0; k < solutions[i].size(); ++k)
            o << (k ? "," : "") << "\"" << MoveName(solutions[i][k]) << "\"";
        o << "]" << (i + 1 < solutions.size() ? "," : "") << "\n";
    }
    o << "]}\n";
    return o.str();
}

// The files are replaced one after another, so an exception leaves the earlier ones new and the
// later ones old. With no solutions given, a solutions file already in the folder is left
// untouched.
void SaveLevelPack(const std::string& dir, const LevelPack& pack, const LevelSolutions& solutions) {
    WriteText(Join(dir, kLevelTableFile), LevelTableToText(pack.Table));
    WriteText(Join(dir, kLevelDatasFile), LevelDatasToText(pack.Layouts));
    SaveLevelDatasBinary(Join(dir, kLevelDatasBinaryFile), pack.Layouts);
    if (!solutions.empty()) WriteText(Join(dir, kSolutionsFile), SolutionsToText(solutions));
}

// With 10 records, levels 1 and 11 both give 0, while level 0 gives -1 % 10 = -1, moved up to 9.
// The long long keeps levelNum - 1 from overflowing at the lowest int.
int SelectRecordIndex(int levelNum, int recordCount) {
    if (recordCount <= 0) return -1;
    long long i = (static_cast<long long>(levelNum) - 1) % recordCount;
    return static_cast<int>(i < 0 ? i + recordCount : i);  // level numbers below 1 still land in the table
}

LevelSelection SelectLevel(const LevelTable_LevelDatas& table, const LevelDatas& layouts, int levelNum) {
    int n = static_cast<int>(table.LevelDatas.size());
    // Tested first because SelectRecordIndex answers -1 for an empty table, which would become a
    // huge index in the size_t cast below.
    if (n == 0) throw LevelError(-1, std::nullopt, "the level table has no records");
    LevelSelection s;
    s.RecordIndex = SelectRecordIndex(levelNum, n);
    s.Record = table.LevelDatas[static_cast<size_t>(s.RecordIndex)];
    s.LayoutIndex = s.Record.Index;
    int count = static_cast<int>(layouts.Datas.size());
    if (s.LayoutIndex < 0 || s.LayoutIndex >= count)
        throw LevelError(-1, std::nullopt,
                         "level " + std::to_string(levelNum) + " (table record " + std::to_string(s.RecordIndex) +
                             ") has Index " + std::to_string(s.LayoutIndex) + ", outside the " +
                             std::to_string(count) + " layouts");
    s.Layout = &layouts.Datas[static_cast<size_t>(s.LayoutIndex)];
    return s;
}

}  // namespace rf
