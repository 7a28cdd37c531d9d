// Level play's hot paths on a 10 x 10 board with the content's real templates:
//   BM_MotionFrame: one frame of train motion for a 100-part train (goal: under 20 us);
//   BM_LoadLevel:   building a 10 x 10 level's grid and train, the old objects destroyed
//                   (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/engine.h"
#include "game/core/Game.h"
#include "game/level/Engine.h"
#include "game/level/Grid.h"
#include "game/level/Snake.h"
#include "game/level/tools/Ascii.h"

namespace {

using namespace rf;

struct Level {
    World world;
    Grid* grid = nullptr;
    Snake* snake = nullptr;
    LevelData data;

    Level() {
        content::RegisterLevelTemplates();
        auto* engine = world.CreateObject("Engine")->AddComponent<Engine>();
        engine->gridPieceTemplate.name = content::kGridPieceTemplate;
        grid = world.CreateObject("Grid")->AddComponent<Grid>();
        snake = world.CreateObject("Snake")->AddComponent<Snake>();
        grid->engine = engine;
        grid->snake = snake;
        snake->grid = grid;
        snake->snakePieceTemplate.name = content::kCarTemplate;
        // Every cell open: the train has one part per cell, 100 in all.
        data = LevelFromAscii(std::vector<std::string>(10, std::string(10, '.')));
    }
    void Load() {
        grid->Reset(data);
        snake->Reset(data);
    }
};

void BM_MotionFrame(benchmark::State& state) {
    Level l;
    l.Load();
    l.world.Step(1 / 60.f);
    l.snake->MoveSpeed = 1;
    for (auto _ : state) {
        if (!l.snake->IsMoving) {
            state.PauseTiming();
            // Up the first column, then back down it: ten cells each way, every part moving.
            l.snake->MoveSnake(false, l.snake->HeadCoord.Row < 0 ? 1 : -1);
            state.ResumeTiming();
        }
        l.snake->MotionStep(1 / 60.f);
    }
    state.counters["parts"] = l.snake->Length();
}
BENCHMARK(BM_MotionFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadLevel(benchmark::State& state) {
    Level l;
    for (auto _ : state) {
        l.Load();
        l.world.Step(1 / 60.f);  // the previous level's objects go at the end of the frame
    }
    state.counters["parts"] = l.snake->Length();
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
