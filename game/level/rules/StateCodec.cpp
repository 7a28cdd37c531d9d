/*
 * Packs a train state into a short byte string and unpacks it, relative to one fixed start state.
 * A key holds a three-byte count of entered cells, their steps at four to a byte, then one bit per
 * car to collect. Both directions rely on the same start and car numbering, so a key has to be
 * read by a codec built from the same board and start.
 */
#include "game/level/rules/StateCodec.h"

#include <algorithm>

namespace rf {

StateCodec::StateCodec(const Board& board, TrainState start) : m_start(std::move(start)) {
    m_ordinals.assign(static_cast<size_t>(board.CellCount()), -1);
    // The scan order fixes which bit of a key belongs to which car.
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c)
            if (board.At(Coord(r, c))->IsSnakePiece())
                m_ordinals[static_cast<size_t>(board.CellIndex(Coord(r, c)))] = m_cars++;
}

int StateCodec::FrontLength(const std::string& key) {
    int front = 0;
    // The cast keeps a byte of 0x80 or more from sign-extending over the higher bits.
    for (int b = 0; b < kCountBytes; ++b) front |= static_cast<uint8_t>(key[static_cast<size_t>(b)]) << (8 * b);
    return front;
}

// The entries in front of the start's entries, walked from the start toward the head.
std::string StateCodec::Encode(const TrainState& s) const {
    int front = static_cast<int>(s.Path.size()) - m_start.InitialPathLength;
    std::string key;
    key.reserve(static_cast<size_t>(kCountBytes + (front + 3) / 4 + (m_cars + 7) / 8));
    for (int b = 0; b < kCountBytes; ++b) key.push_back(static_cast<char>((front >> (8 * b)) & 0xff));
    uint8_t acc = 0;
    int bits = 0;
    // The path runs head first, so counting down gives the steps oldest first. Of five steps, four
    // fill a byte and the fifth takes the low two bits of the next.
    for (int i = front - 1; i >= 0; --i) {
        Coord step = s.Path[static_cast<size_t>(i)] - s.Path[static_cast<size_t>(i) + 1];
        auto d = StepDirection(step);
        acc = static_cast<uint8_t>(acc | (static_cast<int>(d ? *d : Direction::Top) << bits));
        bits += 2;
        if (bits == 8) {
            key.push_back(static_cast<char>(acc));
            acc = 0;
            bits = 0;
        }
    }
    if (bits) key.push_back(static_cast<char>(acc));
    // Ten cars take two bytes; ordinal 9 is bit 1 of the second.
    std::vector<uint8_t> eaten(static_cast<size_t>((m_cars + 7) / 8), 0);
    for (size_t i = 0; i < m_ordinals.size(); ++i)
        if (m_ordinals[i] >= 0 && s.Eaten[i]) eaten[static_cast<size_t>(m_ordinals[i] / 8)] |= 1 << (m_ordinals[i] % 8);
    key.append(eaten.begin(), eaten.end());
    return key;
}

TrainState StateCodec::Decode(const std::string& key) const {
    TrainState s = m_start;
    int front = FrontLength(key);
    std::vector<Coord> cells(static_cast<size_t>(front));
    Coord at = m_start.Path[0];
    for (int k = 0; k < front; ++k) {
        auto byte = static_cast<uint8_t>(key[static_cast<size_t>(kCountBytes + k / 4)]);
        auto d = static_cast<Direction>((byte >> ((k % 4) * 2)) & 3);
        at = GetNextCoord(at, d);
        // Steps are read oldest first but the path is newest first, so the cells fill from the
        // back.
        cells[static_cast<size_t>(front - 1 - k)] = at;
    }
    s.Path.insert(s.Path.begin(), cells.begin(), cells.end());
    size_t eatenAt = static_cast<size_t>(kCountBytes + (front + 3) / 4);
    for (size_t i = 0; i < m_ordinals.size(); ++i) {
        int o = m_ordinals[i];
        if (o < 0) continue;
        if (static_cast<uint8_t>(key[eatenAt + static_cast<size_t>(o / 8)]) & (1 << (o % 8))) {
            s.Eaten[i] = 1;
            ++s.EatenCount;
        }
    }
    // Each collected car adds one part, so the key needs no length.
    s.Length = m_start.Length + s.EatenCount;
    return s;
}

}  // namespace rf
