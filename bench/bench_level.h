#pragma once
// A level's grid and train in a bare world, built from the content's real templates: what the
// level benchmarks load and run.
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/engine.h"
#include "game/level/Engine.h"
#include "game/level/Grid.h"
#include "game/level/Snake.h"
#include "game/level/tools/Ascii.h"

namespace rf::bench {

// A square board with every cell open: the train has one part per cell.
inline LevelData OpenBoard(int side) {
    return LevelFromAscii(std::vector<std::string>(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '.')));
}

struct BenchLevel {
    World world;
    Grid* grid = nullptr;
    Snake* snake = nullptr;
    LevelData data;

    explicit BenchLevel(LevelData layout) : data(std::move(layout)) {
        content::RegisterLevelTemplates();
        auto* engine = world.CreateObject("Engine")->AddComponent<Engine>();
        engine->gridPieceTemplate.name = content::kGridPieceTemplate;
        grid = world.CreateObject("Grid")->AddComponent<Grid>();
        snake = world.CreateObject("Snake")->AddComponent<Snake>();
        grid->engine = engine;
        grid->snake = snake;
        snake->grid = grid;
        snake->snakePieceTemplate.name = content::kCarTemplate;
    }
    void Load() {
        grid->Reset(data);
        snake->Reset(data);
    }
};

}  // namespace rf::bench
