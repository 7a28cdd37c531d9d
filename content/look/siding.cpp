#include "content/look/siding.h"

#include <cmath>

#include "content/look/palette.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh_renderer.h"

namespace rf::look {

namespace {

// Across the track: the bed, the sleepers, the rails' distance from the middle.
// The sleepers stick out past the cars' sides, so each row of waiting cars shows its track.
constexpr float kBedWidth = 0.88f;
constexpr float kSleeperLength = 0.96f;
constexpr float kSleeperWidth = 0.09f;
constexpr float kSleeperStep = 1.f / 3;
constexpr float kBendSleeperLength = 0.8f, kBendSleeperAt = 0.45f;
constexpr float kGauge = 0.2f;
constexpr float kRailWidth = 0.06f;
// Depths (negative toward the viewer): the bed's top is level with the board's surface, so the
// track lies flat where the board's tiles stand up.
constexpr float kBedZ = 0.03f, kBedThick = 0.06f;
constexpr float kSleeperZ = -0.02f, kSleeperThick = 0.04f;
constexpr float kRailZ = -0.07f, kRailThick = 0.06f;
// How far past the last cell's middle the track runs, and where its buffer stop stands.
constexpr float kRunOut = 0.75f;
constexpr float kBufferAt = 0.62f;

struct Materials {
    MaterialPtr bed, sleeper, rail, buffer, bufferFace, post, shedWall, shedRoof, shedRoofLight, shedMouth;
};

const Materials& SidingMaterials() {
    static const Materials m{
        Material::Create("SidingBed", palette::SidingBed),     Material::Create("SidingSleeper", palette::SidingSleeper),
        Material::Create("SidingRail", palette::SidingRail),   Material::Create("BufferStop", palette::BufferStop),
        Material::Create("BufferFace", palette::White),        Material::Create("BufferPost", palette::Wheel),
        Material::Create("ShedWall", palette::ShedWall),       Material::Create("ShedRoof", palette::ShedRoof),
        Material::Create("ShedRoofLight", palette::ShedRoofLight), Material::Create("ShedMouth", palette::ShedMouth),
    };
    return m;
}

// A still box centred at `at`, `along` long in the direction `d` (a unit step along x or y),
// `across` wide and `thick` deep.
void Box(SceneObject& root, const char* name, Vec3 at, Vec3 d, float along, float across, float thick,
         const MaterialPtr& material) {
    SceneObject* o = root.world().CreateObject(name, &root);
    o->transform().localPosition = at;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = MeshKind::Box;
    const bool alongX = std::fabs(d.x) > 0.5f;
    r->size = alongX ? Vec3{along, across, thick} : Vec3{across, along, thick};
    r->SetSharedMaterials({material});
    r->isStatic = true;  // painted from the kept board layer until the camera moves
}

Vec3 Flat(Vec3 v, float z) { return {v.x, v.y, z}; }

// Track from a cell's middle `c` out along `d`, from `from` to `to` (in cells along d). `turn` is the
// cell's other way out when it bends (zero when the track runs straight on): the rails then meet
// those of the other half at the bend's inner and outer corner.
void Track(SceneObject& root, Vec3 c, Vec3 d, float from, float to, Vec3 turn, const Materials& m) {
    const bool bends = turn.x != 0 || turn.y != 0;
    Box(root, "Bed", Flat(c + d * ((from + to) * 0.5f), kBedZ), d, to - from, kBedWidth, kBedThick, m.bed);
    if (bends) {
        // One short sleeper by the cell's edge, clear of the other half's.
        Box(root, "Sleeper", Flat(c + d * kBendSleeperAt, kSleeperZ), d, kSleeperWidth, kBendSleeperLength,
            kSleeperThick, m.sleeper);
    } else {
        for (float t = from + kSleeperStep * 0.5f; t < to; t += kSleeperStep)
            Box(root, "Sleeper", Flat(c + d * t, kSleeperZ), d, kSleeperWidth, kSleeperLength, kSleeperThick,
                m.sleeper);
    }
    const Vec3 side{-d.y, d.x, 0};  // across the track
    for (float s : {-1.f, 1.f}) {
        const Vec3 offset = side * (s * kGauge);
        // At a bend the inner rail starts where it meets the other half's inner rail, the outer one
        // where the outer rails meet.
        const float start = bends ? (Vec3::Dot(offset, turn) > 0 ? kGauge : -kGauge) : from;
        Box(root, "Rail", Flat(c + d * ((start + to) * 0.5f) + offset, kRailZ), d, to - start, kRailWidth,
            kRailThick, m.rail);
    }
}

void BufferStop(SceneObject& root, Vec3 at, Vec3 d, const Materials& m) {
    // Two posts behind a beam across the rails, the beam's face painted white in the middle.
    const Vec3 side{-d.y, d.x, 0};
    for (float s : {-1.f, 1.f})
        Box(root, "BufferPost", Flat(at + d * 0.08f + side * (s * kGauge), -0.1f), d, 0.1f, 0.1f, 0.2f, m.post);
    Box(root, "BufferBeam", Flat(at, -0.16f), d, 0.14f, 0.7f, 0.2f, m.buffer);
    Box(root, "BufferFace", Flat(at, -0.265f), d, 0.141f, 0.24f, 0.01f, m.bufferFace);
}

// A shed over the cell at `at`, the track running into it along `into`: brick walls, a roof of
// two slopes (the ridge along the track, one slope lit) that hides the cars inside, and the dark
// open end the train comes out of.
void Shed(SceneObject& root, Vec3 at, Vec3 into, const Materials& m) {
    const Vec3 side{-into.y, into.x, 0};
    const Vec3 mid = at + into * ((kShedLength - 1) * 0.5f);
    Box(root, "ShedWalls", Flat(mid, -kShedHeight * 0.4f), into, kShedLength, kShedWidth, kShedHeight * 0.8f,
        m.shedWall);
    for (float s : {-1.f, 1.f})
        Box(root, "ShedRoof", Flat(mid + side * (s * kShedWidth * 0.27f), -kShedHeight * (s < 0 ? 0.9f : 0.92f)), into,
            kShedLength + 0.08f, kShedWidth * 0.56f, kShedHeight * 0.2f, s < 0 ? m.shedRoof : m.shedRoofLight);
    // The open end: dark inside, framed by the walls.
    Box(root, "ShedMouth", Flat(at - into * (0.5f - 0.015f), -kShedHeight * 0.36f), into, 0.04f, kShedWidth * 0.7f,
        kShedHeight * 0.7f, m.shedMouth);
}

Vec3 Step(Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    return {d.x > 0.5f ? 1.f : d.x < -0.5f ? -1.f : 0.f, d.y > 0.5f ? 1.f : d.y < -0.5f ? -1.f : 0.f, 0};
}

}  // namespace

void BuildSiding(SceneObject& root, const std::vector<Vec3>& line, bool shed) {
    if (line.size() < 2) return;
    const Materials& m = SidingMaterials();
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec3 c = line[i];
        const Vec3 back = Step(c, line[i - 1]);
        const bool last = i + 1 == line.size();
        if (last && shed && i >= 2) {
            // The track runs on into the shed.
            Track(root, c, back * -1.f, -0.5f, 0.5f, {}, m);
            Shed(root, c, back * -1.f, m);
            break;
        }
        // The last cell runs straight on into the buffer stop.
        const Vec3 on = last ? back * -1.f : Step(c, line[i + 1]);
        const float end = last ? kRunOut : 0.5f;
        if (Vec3::Dot(back, on) < -0.5f) {
            Track(root, c, on, -0.5f, end, {}, m);
        } else {
            Box(root, "Bed", Flat(c, kBedZ), on, kBedWidth, kBedWidth, kBedThick, m.bed);
            Track(root, c, back, 0, 0.5f, on, m);
            Track(root, c, on, 0, end, back, m);
        }
        if (last) BufferStop(root, c + on * kBufferAt, on, m);
    }
}

}  // namespace rf::look
