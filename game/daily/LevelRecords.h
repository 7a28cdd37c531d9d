#pragma once
// A level's best, kept for every won level: the fewest swipes, the fewest hints and the most
// stars any win of it earned (each kept on its own, so a later win never lowers one). Stars:
// three for a win in the shortest number of swipes without a hint, two without a hint, one for
// any win. Stored as one integer list of four numbers per level: level, swipes, hints, stars.
#include <map>
#include <string>
#include <vector>

namespace rf::daily {

int StarsFor(int swipes, int shortest, int hints);

struct LevelRecord {
    int Swipes = 0;
    int Hints = 0;
    int Stars = 0;
    bool operator==(const LevelRecord&) const = default;
};

using LevelRecordMap = std::map<int, LevelRecord>;  // by level number

// Folds a win into the record of `level`; true when anything improved (or it is the first).
bool FoldWin(LevelRecordMap& records, int level, int swipes, int shortest, int hints);

std::vector<int> EncodeRecords(const LevelRecordMap& records);
// Groups of four; a group with a level below 1, a negative count or stars outside 1..3 is left
// out (it is not one the game writes), as is an incomplete group at the end. `dropped` counts
// the numbers left out.
LevelRecordMap DecodeRecords(const std::vector<int>& list, int* dropped = nullptr);

struct RecordTotals {
    int LevelsWon = 0;
    int Stars = 0;
    int ThreeStars = 0;
};
RecordTotals Totals(const LevelRecordMap& records);

}  // namespace rf::daily
