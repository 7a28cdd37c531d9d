#pragma once
// Compact identity of a standing train: the cells entered since the start as 2-bit steps, and
// which cars have been collected. Two states with the same key play the same from there on.
#include <string>
#include <vector>

#include "game/level/rules/Train.h"

namespace rf {

class StateCodec {
public:
    StateCodec(const Board& board, TrainState start);

    std::string Encode(const TrainState& s) const;
    TrainState Decode(const std::string& key) const;
    // Cells entered since the start, read from a key.
    static int FrontLength(const std::string& key);
    const TrainState& Start() const { return m_start; }

private:
    static constexpr int kCountBytes = 3;
    TrainState m_start;
    std::vector<int> m_ordinals;  // per cell index: ordinal of its car to collect, or -1
    int m_cars = 0;
};

}  // namespace rf
