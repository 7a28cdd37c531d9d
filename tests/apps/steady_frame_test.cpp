// A steady frame of play allocates nothing: the real grid and train templates on a 10 x 10
// board, the train driven up and down the first column for 600 frames, with a panel of
// buttons under a canvas group beside it. Allocations are
// counted inside the frames only; the swipes between them may allocate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/Content.h"
#include "engine/engine.h"
#include "engine/pool.h"
#include "engine/ui/ui.h"
#include "game/level/Engine.h"
#include "game/level/Grid.h"
#include "game/level/Snake.h"
#include "game/level/tools/Ascii.h"
#include "sdk/haptics/Haptics.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The library's temporary buffers come from the nothrow forms: they are counted too and take
// the same heap, or a sanitizer build reports each such buffer as freed with the wrong function.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
    return operator new(n, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace rf {
namespace {

TEST(SteadyFrame, PlayingFramesAllocateNothing) {
    content::RegisterLevelTemplates();
    World world;
    auto* engine = world.CreateObject("Engine")->AddComponent<Engine>();
    engine->gridPieceTemplate.name = content::kGridPieceTemplate;
    auto* grid = world.CreateObject("Grid")->AddComponent<Grid>();
    auto* snake = world.CreateObject("Snake")->AddComponent<Snake>();
    grid->engine = engine;
    grid->snake = snake;
    snake->grid = grid;
    snake->snakePieceTemplate.name = content::kCarTemplate;
    LevelData level = LevelFromAscii(std::vector<std::string>(10, std::string(10, '.')));
    grid->Reset(level);
    snake->Reset(level);
    snake->MoveSpeed = 8;
    Canvas* canvas = CreateCanvas(world, "Canvas");
    RectTransform* panel = CreateUIObject(world, "Panel", &canvas->gameObject());
    panel->gameObject().AddComponent<CanvasGroup>();
    for (int i = 0; i < 10; ++i) {
        RectTransform* b = CreateUIObject(world, "Button" + std::to_string(i), &panel->gameObject());
        b->gameObject().AddComponent<Image>();
        b->gameObject().AddComponent<Button>();
    }

    // Objects, components and their lists come from the engine's pool, which takes from the
    // heap only when it runs dry: its own count shows what the heap's would miss.
    long allocations = 0, pooled = 0, moves = 0;
    for (int counted = 0; counted < 600;) {
        if (!snake->IsMoving) {
            Haptics::Clear();  // the stand-in keeps every request; emptied, it keeps its room
            snake->MoveSnake(false, snake->HeadCoord.Row < 0 ? 1 : -1);
            ++moves;
        }
        bool count = moves > 1;  // the first run up warms lists and pools up
        g_allocations = 0;
        const uint64_t poolBefore = pool::Allocations();
        g_counting = count;
        world.Step(1 / 60.f);
        g_counting = false;
        if (count) {
            allocations += g_allocations;
            pooled += static_cast<long>(pool::Allocations() - poolBefore);
            ++counted;
        }
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(pooled, 0);
    EXPECT_GT(moves, 4) << "the train kept moving";
}

}  // namespace
}  // namespace rf
