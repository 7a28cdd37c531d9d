/*
 * Scores a win, merges it into the level's best values, and converts the records to and from a
 * flat integer list. Encoding and decoding must keep the same order of four numbers, since the
 * list carries no field names or version.
 */
#include "game/daily/LevelRecords.h"

#include <algorithm>

namespace rf::daily {

int StarsFor(int swipes, int shortest, int hints) {
    // Any hint caps the win at one star, even in the shortest number of swipes. Without hints, 12
    // swipes against a shortest of 12 give three stars and 13 give two.
    if (hints > 0) return 1;
    return swipes <= shortest ? 3 : 2;
}

bool FoldWin(LevelRecordMap& records, int level, int swipes, int shortest, int hints) {
    const LevelRecord won{swipes, hints, StarsFor(swipes, shortest, hints)};
    // emplace leaves an existing record untouched and returns it, so the merge below starts from
    // the stored values.
    auto [it, first] = records.emplace(level, won);
    if (first) return true;
    LevelRecord& r = it->second;
    const LevelRecord before = r;
    // The fields may come from different wins. A stored 12 swipes, 1 hint, 1 star merged with a
    // hintless 14-swipe win (shortest 12) becomes 12, 0, 2, so stars cannot be recomputed from the
    // other two.
    r.Swipes = std::min(r.Swipes, won.Swipes);
    r.Hints = std::min(r.Hints, won.Hints);
    r.Stars = std::max(r.Stars, won.Stars);
    return !(r == before);
}

std::vector<int> EncodeRecords(const LevelRecordMap& records) {
    std::vector<int> list;
    list.reserve(records.size() * 4);
    for (const auto& [level, r] : records) {
        list.push_back(level);
        list.push_back(r.Swipes);
        list.push_back(r.Hints);
        list.push_back(r.Stars);
    }
    return list;
}

LevelRecordMap DecodeRecords(const std::vector<int>& list, int* dropped) {
    LevelRecordMap records;
    int left = 0;
    size_t i = 0;
    // Only whole groups are read. A list of 10 numbers stops at index 8, and the last 2 are added
    // to the dropped count after the loop.
    for (; i + 4 <= list.size(); i += 4) {
        const int level = list[i];
        const LevelRecord r{list[i + 1], list[i + 2], list[i + 3]};
        if (level < 1 || r.Swipes < 0 || r.Hints < 0 || r.Stars < 1 || r.Stars > 3) {
            left += 4;
            continue;
        }
        records[level] = r;  // a level given twice: the later group wins
    }
    left += static_cast<int>(list.size() - i);
    if (dropped) *dropped = left;
    return records;
}

RecordTotals Totals(const LevelRecordMap& records) {
    RecordTotals t;
    for (const auto& [level, r] : records) {
        ++t.LevelsWon;
        t.Stars += r.Stars;
        t.ThreeStars += r.Stars == 3;
    }
    return t;
}

}  // namespace rf::daily
