#pragma once
// The game's scenes and object templates. RegisterAll makes them known to the engine
// (World::RegisterScene, Templates::Register); calling it again changes nothing.
#include <vector>

#include "engine/scene3d/material.h"

namespace rf::content {

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMainScene = "Main";

// Template names.
inline constexpr const char* kGridPieceTemplate = "GridPiece";
inline constexpr const char* kArrowTemplate = "Arrow";
inline constexpr const char* kBridgeTemplate = "Bridge";
inline constexpr const char* kCarTemplate = "SnakePiece";

void RegisterAll();

// The train's materials, two per look, shared by the head and every car.
const std::vector<MaterialPtr>& TrainMaterials();
// The body colour of each car look of the shop, by skin id - 1.
const std::vector<MaterialPtr>& CarLookMaterials();

// Parts, for the scene builders and tests.
void RegisterLevelTemplates();
void RegisterStartupScene();
void RegisterMainScene();

}  // namespace rf::content
