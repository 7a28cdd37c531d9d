#pragma once
// The runner's JSON snapshot of a running game: frame, game state, level, every stored
// setting, the train, the UI, the sounds and haptics so far and the last console lines.
#include <string>

#include "engine/json.h"

namespace rf {
class World;
class Snake;
}  // namespace rf

namespace rf::play {

Json DumpGame(const World& world);
// The same as the runner writes it: one top-level entry per line, each value compact.
std::string DumpGameText(const World& world);
// {"head", "path", "cars", "length", "target", "moving"}; coordinates are [row, col, height].
Json DumpTrain(const Snake& snake);

}  // namespace rf::play
