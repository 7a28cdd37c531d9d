// One frame of a full board: a 10 × 10 board of tiles ringed by blocks, a
// 100-part train snaking over it, a particle effect and a few UI widgets,
// drawn at 720 × 1280 into an off-screen software target.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene3d/scene3d.h"
#include "engine/ui/ui.h"
#include "render/frame.h"
#include "render/sdl/offscreen.h"
#include "render/sdl/sdl_backend.h"

using namespace rf;

namespace {

// Cells per side. The ring adds one cell at each edge, so the grid has 12 x 12 = 144 pieces: 100
// tiles and 44 blocks.
constexpr int kSide = 10;

// Sways the train a little every frame so the update has something to do.
struct Sway : Component {
    // Scene time so far, used as radians: one full sway takes about 6.28 s and reaches 0.05 units
    // to each side.
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime;
        transform().localPosition.x = std::sin(phase) * 0.05f;
    }
};

struct BoardScene {
    World world;

    explicit BoardScene(int trainParts = kSide * kSide) {
        Device::Reset();
        SceneObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0, -9, -16};
        cam->transform().localRotation = Quat::LookRotation(Vec3{0, 9, 16});
        cam->AddComponent<Camera>()->fieldOfView = 45;

        auto tile = Material::Create("tile", Color::Rgb(0xE8D9B5));
        auto tileTop = Material::Create("tileTop", Color::Rgb(0xF4EAD0));
        auto block = Material::Create("block", Color::Rgb(0x6B8E4E));
        auto body = Material::Create("body", Color::Rgb(0xD9534F));
        auto trim = Material::Create("trim", Color::Rgb(0x333333));
        auto glass = Material::Create("glass", Color::Rgb(0x9FD3F0));

        SceneObject* grid = world.CreateObject("Grid");
        auto cell = [](int c) { return static_cast<float>(c) + 0.5f - kSide * 0.5f; };
        for (int r = -1; r <= kSide; ++r) {
            for (int c = -1; c <= kSide; ++c) {
                SceneObject* piece = world.CreateObject("GridPiece", grid);
                piece->transform().localPosition = {cell(c), cell(r), 0};
                bool ring = r < 0 || c < 0 || r == kSide || c == kSide;
                if (ring) {
                    auto* b =
                        piece->AddComponent<MeshRenderer>(MeshKind::Box, Vec3{0.96f, 0.96f, 0.8f}, block);
                    b->transform().localPosition.z = -0.3f;
                    b->isStatic = true;
                } else {
                    auto* t =
                        piece->AddComponent<MeshRenderer>(MeshKind::Tile, Vec3{0.96f, 0.96f, 0.2f}, tile);
                    t->SetSharedMaterial(1, tileTop);
                    t->isStatic = true;
                }
            }
        }

        // The train snakes row by row: the head on the last cell, the cars behind it.
        SceneObject* snake = world.CreateObject("Snake");
        snake->AddComponent<Sway>();
        for (int i = kSide * kSide - trainParts; i < kSide * kSide; ++i) {
            int r = i / kSide, c = (r % 2 == 0) ? i % kSide : kSide - 1 - i % kSide;
            bool head = i == kSide * kSide - 1;
            SceneObject* part = world.CreateObject(head ? "Head" : "Car", snake);
            part->transform().localPosition = {cell(c), cell(r), -0.45f};
            float heading = (r % 2 == 0) ? -90.f : 90.f;  // along +x or -x
            part->transform().localRotation = Quat::Euler(0, 0, heading);
            auto* mr = part->AddComponent<MeshRenderer>(head ? MeshKind::Locomotive : MeshKind::Car,
                                                        Vec3{0.8f, 0.9f, 0.7f}, body);
            mr->SetSharedMaterial(1, trim);
            mr->SetSharedMaterial(2, glass);
        }

        auto* fx = world.CreateObject("Fx")->AddComponent<ParticleSystem>();
        fx->main.startLifetime = 1;
        fx->emission.rateOverTime = 60;
        fx->main.startSize = 0.2f;

        Canvas* canvas = CreateCanvas(world, "Canvas");
        RectTransform* bar = CreateUIObject(world, "Banner", &canvas->gameObject());
        bar->SetAnchors({0, 0}, {1, 0});
        bar->SetPivot({0.5f, 0});
        bar->SetSizeDelta({0, 100});
        bar->gameObject().AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 0.8f);
        RectTransform* label = CreateUIObject(world, "LevelText", &canvas->gameObject());
        label->SetAnchors({0.5f, 1}, {0.5f, 1});
        label->SetPivot({0.5f, 1});
        label->SetSizeDelta({400, 100});
        auto* text = label->gameObject().AddComponent<Text>();
        text->text = "Level 12";
        text->fontSize = 56;
        text->color = Color(1, 1, 1);
        text->shadow = true;

        world.StepFrames(30);
    }
};

void BM_FrameUpdateAndRender(benchmark::State& state) {
    BoardScene scene;
    OffscreenTarget target(720, 1280);
    SdlBackend backend(target.Renderer(), target.Surface());
    FrameBuilder builder;
    DrawList list;
    // Each pass covers a whole frame in order: the step moves the train, the build reads the new
    // positions, and the draw uses the list just built.
    for (auto _ : state) {
        scene.world.Step(1.f / 60.f);
        builder.Build(scene.world, 720, 1280, list);
        backend.Draw(list);
        // Reading a pixel back gives the drawing a used result.
        benchmark::DoNotOptimize(target.PixelAt(360, 640));
    }
    // Read after the loop, so the counters describe the last frame built, not a sum over the run.
    state.counters["triangles"] = static_cast<double>(builder.Scene().LastStats().triangles);
    state.counters["culled"] = static_cast<double>(builder.Scene().LastStats().culled);
    // The board counter is set only if the list holds a scene command; with more than one, the
    // last would win.
    for (auto& c : list.Commands())
        if (auto* s = std::get_if<SceneCommand>(&c))
            state.counters["board"] = static_cast<double>(s->board->triangles.size());
}
BENCHMARK(BM_FrameUpdateAndRender)->Unit(benchmark::kMillisecond);

// The CPU side alone: walk, transform, light, cull, sort.
void BM_BuildDrawList(benchmark::State& state) {
    BoardScene scene;
    FrameBuilder builder;
    DrawList list;
    for (auto _ : state) {
        // The world is not stepped here, so each pass builds from the same positions and the
        // update's cost stays out of the figure.
        builder.Build(scene.world, 720, 1280, list);
        benchmark::DoNotOptimize(list.Commands().data());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

// The software rasteriser alone, on a list built once.
void BM_DrawSoftware(benchmark::State& state) {
    BoardScene scene;
    OffscreenTarget target(720, 1280);
    SdlBackend backend(target.Renderer(), target.Surface());
    FrameBuilder builder;
    DrawList list;
    // The backend reads this same list on each pass, so neither the update nor the build is timed.
    builder.Build(scene.world, 720, 1280, list);
    for (auto _ : state) {
        backend.Draw(list);
        benchmark::DoNotOptimize(target.PixelAt(360, 640));
    }
}
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMillisecond);

// Through a renderer alone, as WebGL is driven (SDL's software renderer standing in for the
// GPU): every triangle each frame (0), the board from its kept texture (1), and only the
// changes over the previous frame's pixels, as the web canvas keeps them (2). A 30-part train
// sways every frame, so everything under it is painted again.
void BM_DrawThroughRenderer(benchmark::State& state) {
    BoardScene scene(30);
    OffscreenTarget target(720, 1280);
    SdlBackend backend(target.Renderer());
    backend.SetKeepBoard(state.range(0) > 0);
    FrameBuilder builder;
    DrawList list, shown;
    bool anyShown = false;
    double changed = 0, frames = 0;
    for (auto _ : state) {
        scene.world.Step(1.f / 60.f);
        builder.Build(scene.world, 720, 1280, list);
        if (!(state.range(0) == 2 && anyShown && backend.DrawChanges(shown, list, {0, 0, 720, 1280})))
            backend.Draw(list);
        changed += backend.LastSceneStats().repaintedShare;
        ++frames;
        std::swap(shown, list);
        anyShown = true;
        benchmark::DoNotOptimize(target.PixelAt(360, 640));
    }
    state.counters["repainted"] = frames > 0 ? changed / frames : 0;
}
BENCHMARK(BM_DrawThroughRenderer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
