#pragma once
// The shipped level pack and its stored solutions, read once per test program.
#include <string>

#include "game/level/LevelPack.h"

namespace rf::e2e {

struct ShippedPack {
    LevelPack Levels;
    LevelSolutions Solutions;
};

inline const ShippedPack& Shipped() {
    static const ShippedPack pack = [] {
        std::string dir = DefaultLevelsDir();
        return ShippedPack{LoadLevelPack(dir), LoadSolutions(dir + "/" + kSolutionsFile)};
    }();
    return pack;
}

}  // namespace rf::e2e
