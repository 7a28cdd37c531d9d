#pragma once
// The local record of what the game sends to its analytics services: one JSON
// object per line in `analytics.jsonl` of the data folder, flushed per line so a
// crash loses nothing already sent. A line is in the file whole or not at all: a
// write cut short is taken back, and an unfinished last line (a kill mid-write) is
// cut off when the file is opened. The file is never opened through a symbolic
// link. Without a data folder lines are only kept in memory (tests and tools read
// them through Lines()).
#include <cstdio>
#include <string>
#include <vector>

#include "engine/json.h"

namespace rf {

class EventLog {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Where analytics.jsonl is written; set by whoever starts the game. Empty: memory only.
    static void SetDataFolder(const std::string& folder);
    static const std::string& DataFolder();
    static std::string FilePath();  // empty without a data folder

    static void Append(const Json& line);
    // The lines appended since the last Clear, oldest first: the newest 4096 at most (trimmed
    // to the newest half when full; the file keeps every line).
    static const std::vector<Json>& Lines();
    // Forgets the lines in memory and closes the file (the file itself is kept).
    static void Clear();
};

}  // namespace rf
