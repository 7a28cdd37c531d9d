#pragma once
// The plain coloured materials of the five train looks and the board.
#include <vector>

#include "engine/scene3d/material.h"

namespace rf::content {

inline constexpr int kThemeCount = 5;

// Two per theme: 2t the head and the second, fourth, ... car; 2t + 1 the first, third, ... car.
const std::vector<MaterialPtr>& TrainMaterials();
// One background per theme.
const std::vector<MaterialPtr>& BackgroundMaterials();

// Board materials, shared by every piece.
struct BoardMaterials {
    MaterialPtr tileSide, tileTop, block, arrow, bridgeDeck, bridgePost, prize, door, pinBall, wheels,
        windows, connector;
};
const BoardMaterials& Board();

}  // namespace rf::content
