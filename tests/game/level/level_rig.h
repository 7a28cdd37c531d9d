/*
 * Builds a small playable level in a `World` of its own, so that tests can drive the real grid and
 * train without the game's assets. The constructor resets the shared game state, registers the
 * test templates and links engine, grid and train. A test then calls `Load` with a board, moves
 * the train with `Swipe`, or with `Start` and its own stepping, and reads the cars and pieces
 * back. Preferences, `Game`, `Vibrator`, `PlayLinks` and the templates are global, so two rigs
 * should not be alive at once.
 */
#pragma once
// A small level scene for component tests: template holder, grid and train wired together,
// with plain test templates for pieces, arrows, bridges and cars.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/prefs.h"
#include "game/core/Game.h"
#include "game/feedback/Vibrator.h"
#include "game/level/Arrow.h"
#include "game/level/Engine.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/GridPiece.h"
#include "game/level/PlayLinks.h"
#include "game/level/Snake.h"
#include "game/level/SnakePiece.h"
#include "game/level/tools/Ascii.h"

namespace rf::test {

inline SceneObject* Child(World& w, SceneObject* parent, const std::string& name, bool active) {
    SceneObject* o = w.CreateObject(name, parent);
    o->SetActive(active);
    return o;
}

// The builders capture nothing and ask for `World::Current()` when they run, so one registration
// serves whichever world is current at that time. Those with a component keep the object inactive
// until its fields are filled, so whatever activation sets off finds them complete.
inline void RegisterLevelTestTemplates() {
    Templates::Register("test/Arrow", [](SceneObject* parent) {
        World& w = World::Current();
        SceneObject* o = w.CreateObject("Arrow", parent);
        o->SetActive(false);
        auto* a = o->AddComponent<Arrow>();
        // Both lists grow in the same pass, so an index means the same side in each: `arrows[1]`
        // is Right and `raised[1]` is RaisedRight.
        for (const char* n : {"Top", "Right", "Bottom", "Left"}) {
            a->arrows.emplace_back(Child(w, o, n, false));
            a->raised.emplace_back(Child(w, o, std::string("Raised") + n, false));
        }
        a->fx.Reset(Child(w, o, "Fx", false));
        o->SetActive(true);
        return o;
    });
    Templates::Register("test/Bridge",
                        [](SceneObject* parent) { return World::Current().CreateObject("Bridge", parent); });
    Templates::Register("test/GridPiece", [](SceneObject* parent) {
        World& w = World::Current();
        SceneObject* o = w.CreateObject("GridPiece", parent);
        o->SetActive(false);
        auto* p = o->AddComponent<GridPiece>();
        p->arrowTemplate.name = "test/Arrow";
        p->bridgeTemplate.name = "test/Bridge";
        p->body.Reset(Child(w, o, "Body", false));
        p->snakePiece.Reset(Child(w, o, "Car", false));
        p->door.Reset(Child(w, o, "Door", false));
        p->pinBall.Reset(Child(w, o, "PinBall", false));
        p->fx = {Ref<SceneObject>(Child(w, o, "Fx0", false)), Ref<SceneObject>(Child(w, o, "Fx1", false))};
        o->SetActive(true);
        return o;
    });
    Templates::Register("test/Car", [](SceneObject* parent) {
        World& w = World::Current();
        SceneObject* o = w.CreateObject("Car", parent);
        o->SetActive(false);
        auto* c = o->AddComponent<SnakePiece>();
        c->body.Reset(Child(w, o, "Body", true));
        // Only the body is shifted in depth; the position of the car object itself is left alone.
        c->body->transform().localPosition = {0, 0, -0.25f};
        o->SetActive(true);
        return o;
    });
}

// The world is a member and the raw pointers do not own what they point to: the objects live in
// the world and must not be used after the rig is gone.
struct LevelRig {
    World world;
    Engine* engine = nullptr;
    Grid* grid = nullptr;
    Snake* snake = nullptr;

    LevelRig() {
        // The in-memory store goes in before `Game::Reset()`, so preferences read from here on do
        // not come from the user's settings. The destructor does not put an earlier store back.
        Prefs::Use(std::make_unique<MemorySettingsStore>());
        Game::Reset();
        Vibrator::Reset();
        PlayLinks::Clear();
        RegisterLevelTestTemplates();
        engine = world.CreateObject("Engine")->AddComponent<Engine>();
        engine->gridPieceTemplate.name = "test/GridPiece";
        grid = world.CreateObject("Grid")->AddComponent<Grid>();
        snake = world.CreateObject("Snake")->AddComponent<Snake>();
        // Grid and train need each other, so both are created first and linked afterwards.
        grid->engine = engine;
        grid->snake = snake;
        snake->grid = grid;
        snake->snakePieceTemplate.name = "test/Car";
        snake->snakeHead.Reset(world.CreateObject("Head", &snake->gameObject()));
        snake->MoveSpeed = 6;
    }
    // This body runs before the members are destroyed, so the shared state is cleared while the
    // world still exists.
    ~LevelRig() {
        PlayLinks::Clear();
        Vibrator::Reset();
        Game::Reset();
    }

    void Load(const std::vector<std::string>& rows) { Load(LevelFromAscii(rows)); }
    // The grid is reset first because the train points to it and has to start on the new board.
    void Load(const LevelData& level) {
        grid->Reset(level);
        snake->Reset(level);
        world.Step(1 / 60.f);  // lets the previous level's objects go
    }
    // Gives the two arguments of `MoveSnake`: whether the move is horizontal, and its sign. Left
    // becomes {true, -1}.
    static std::pair<bool, int> Axis(Direction d) {
        switch (d) {
            case Direction::Top:
                return {false, 1};
            case Direction::Bottom:
                return {false, -1};
            case Direction::Right:
                return {true, 1};
            case Direction::Left:
                return {true, -1};
        }
        return {false, 1};
    }
    // Only begins the move; the caller steps the world, which lets a test look at the train
    // halfway.
    void Start(Direction d) {
        auto [h, s] = Axis(d);
        snake->MoveSnake(h, s);
    }
    // Swipes and runs the move to its end; returns the frames it took.
    int Swipe(Direction d) {
        Start(d);
        return RunUntilStill();
    }
    // The cap ends a move that would never stop: 2000 frames are about 33 seconds of game time. A
    // result of 0 means that nothing was moving, and one equal to `maxFrames` may mean that the
    // run was cut short.
    int RunUntilStill(int maxFrames = 2000) {
        int frames = 0;
        while (snake->IsMoving && frames < maxFrames) {
            world.Step(1 / 60.f);
            ++frames;
        }
        return frames;
    }
    std::vector<Coord> CarCoords() const {
        std::vector<Coord> out;
        for (auto& c : snake->SnakePieces()) out.push_back(c->Coord);
        return out;
    }
    // Same order as `CarCoords`, so an index refers to the same car in both lists.
    std::vector<int> CarPathIndexes() const {
        std::vector<int> out;
        for (auto& c : snake->SnakePieces()) out.push_back(c->pathIndex);
        return out;
    }
    GridPiece* Piece(int row, int col) const { return grid->PieceAt(Coord(row, col)); }
};

}  // namespace rf::test
