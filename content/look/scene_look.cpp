#include "content/look/scene_look.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/look/siding.h"
#include "content/look/sprites.h"
#include "content/look/themes.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/AdsEnvironment.h"
#include "game/ads/BannerAd.h"
#include "game/ads/UIBanner.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"
#include "game/level/Snake.h"
#include "game/ui/AboveBanner.h"
#include "game/ui/OverBoard.h"
#include "game/ui/UIManager.h"

namespace rf::look {

namespace {

AnimationClipPtr PersonClip(const std::string& state, int person, bool cheering) {
    const float length = cheering ? 0.9f : 2.4f;
    auto clip = AnimationClip::Create(state, length, cheering ? WrapMode::Once : WrapMode::Loop);
    clip->ambient = !cheering;
    const std::string idle = PersonSprite(person, false), smile = PersonSprite(person, true);
    clip->sampler = [=](SceneObject& o, float t) {
        auto* picture = o.GetComponent<PictureRenderer>();
        if (!picture) return;
        float k = t / length;
        if (cheering) {
            // Jump for joy: up and back down once, stretched at the top.
            picture->sprite = smile;
            float hop = std::sin(k * Mathf::PI);
            o.transform().localScale = {1 - 0.04f * hop, 1 + 0.08f * hop, 1};
        } else {
            // Waiting: a slow breath, and a blink-free glance of joy now and then keeps it alive.
            picture->sprite = (k > 0.86f && k < 0.94f) ? smile : idle;
            float breath = std::sin(k * 2 * Mathf::PI);
            o.transform().localScale = {1, 1 + 0.02f * breath, 1};
        }
    };
    return clip;
}

ParticleSystem* Confetti(SceneObject& o, const char* sprite, Color color, int count, float speed, float size,
                         uint32_t seed) {
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->main.duration = 1.2f;
    ps->main.loop = false;
    ps->main.startLifetime = 1.6f;
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startColor = color;
    ps->main.gravityModifier = 0.6f;
    ps->emission.rateOverTime = 0;
    ps->emission.SetBurst(count);
    ps->shape.shape = ParticleSystem::ShapeModule::Shape::Cone;
    ps->shape.angle = 50;
    ps->shape.radius = 0.5f;
    ps->overLifetime.endSizeScale = 0.6f;
    ps->overLifetime.endColor = {1, 1, 1, 0};
    ps->randomSeed = seed;
    auto* r = o.AddComponent<ParticleSystemRenderer>();
    r->sprite = sprite;
    r->sortingOrder = 20;
    return ps;
}

}  // namespace

PictureRenderer* BuildBackdrop(Camera& camera, const std::string& name) {
    SceneObject* o = camera.world().CreateObject(name, &camera.gameObject());
    // Far enough that it never cuts into the board or the risen board.
    o->transform().localPosition = {0, 0, 80};
    auto* p = o->AddComponent<PictureRenderer>();
    p->sortingOrder = -100;
    p->isStatic = true;  // it follows the camera, which redraws the board layer anyway
    p->SetSharedMaterial(BackgroundMaterials().front());
    o->AddComponent<FillView>();
    return p;
}

void FillView::LateUpdate() {
    auto* picture = GetComponent<PictureRenderer>();
    Camera* camera = gameObject().parent() ? gameObject().parent()->GetComponent<Camera>() : nullptr;
    if (!picture || !camera) return;
    float distance = transform().localPosition.z;
    float height = camera->orthographic
                       ? camera->orthographicSize * 2
                       : 2 * distance * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A hair larger than the view, so its edges never show.
    picture->size = {height * camera->aspect() * 1.02f, height * 1.02f};
}

float PlayViewFraming::FovFor(const Camera& camera, float baseFov, float boardWidth, int rows, int cols,
                              float topMargin, float maxFov) {
    if (rows <= 0 || cols <= 0) return baseFov;
    // The middle of the board's top edge, on the board's surface, in the camera's view space.
    const Vec3 top{0, boardWidth * static_cast<float>(rows) / static_cast<float>(cols) * 0.5f, 0};
    const Transform& t = camera.transform();
    const Vec3 v = t.rotation().Inverse() * (top - t.position());
    if (v.z <= 0) return baseFov;
    auto fits = [&](float fov) {
        float viewportY = 0.5f + 0.5f * v.y / (v.z * std::tan(fov * 0.5f * Mathf::Deg2Rad));
        return viewportY <= 1 - topMargin;
    };
    if (fits(baseFov)) return baseFov;
    float lo = baseFov, hi = maxFov;
    if (!fits(hi)) return hi;
    for (int i = 0; i < 24; ++i) {
        float mid = (lo + hi) * 0.5f;
        (fits(mid) ? hi : lo) = mid;
    }
    return hi;
}

namespace {
// Steps of the framing search: fine enough that the view is never visibly wider than needed.
constexpr float kFovStep = 0.5f, kLiftStep = 0.1f, kPullStep = 0.25f;

using Region = PlayViewFraming::Region;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

bool Outside(Vec3 v, const Rect& bounds) {
    return v.z <= 0 || v.x < bounds.x || v.y < bounds.y || v.x > bounds.xMax() || v.y > bounds.yMax();
}

// Whether a region is clear: every point in front of the camera and inside the bounds, and its
// screen box over none of the blocked rectangles.
bool Clear(const Camera::ViewportProjection& project, const Region& region, const std::vector<Rect>& blocked,
           Rect bounds) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec3& p : region) {
        Vec3 v = project(p);
        if (Outside(v, bounds)) return false;
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    const Rect box = Rect::MinMax(x0, y0, x1, y1);
    for (const Rect& r : blocked)
        if (Overlaps(box, r)) return false;
    return true;
}

// How many regions are not clear with the camera where it is now, counted up to `enough` (the
// search only cares whether a pose beats the best so far).
int Violations(const Camera& camera, const std::vector<Region>& regions, const std::vector<Rect>& blocked,
               Rect bounds, int enough) {
    const Camera::ViewportProjection project = camera.Projection();
    int bad = 0;
    for (size_t i = 0; i < regions.size() && bad < enough; ++i)
        bad += Clear(project, regions[i], blocked, bounds) ? 0 : 1;
    return bad;
}

// The lift tried `i`th at each distance: the smallest first, up before down.
float LiftAt(int i) {
    return static_cast<float>((i + 1) / 2) * kLiftStep * (i % 2 == 1 ? 1.f : -1.f);
}

// The distances in the order the search tries them: from the closest view outward, first the
// camera backs away, then the view widens. (pull, fov) pairs.
std::vector<std::pair<float, float>> Zooms(float baseFov, const PlayViewFraming::Limits& limits) {
    std::vector<std::pair<float, float>> zooms;
    for (float pull = 0; pull <= limits.maxPull + 0.001f; pull += kPullStep) zooms.push_back({pull, baseFov});
    for (float fov = baseFov + kFovStep; fov <= limits.maxFov + 0.001f; fov += kFovStep)
        zooms.push_back({limits.maxPull, fov});
    return zooms;
}

// A pose that does not fit, and the poses around it that cannot fit either: a region misses its
// place there by `slack` of the viewport, and none of its points crosses the viewport faster than
// `perPull` per unit the camera backs away or `perLift` per unit it rises or sinks, while neither
// moves more than `travel`. Lets the search skip those poses without looking at them.
struct Miss {
    float pull, lift, slack, perPull, perLift, travel;
    bool Covers(float p, float l) const {
        const float dp = std::fabs(p - pull), dl = std::fabs(l - lift);
        return dp <= travel && dl <= travel && dp * perPull + dl * perLift < slack;
    }
    // Once the search has backed away this far, it covers nothing further out.
    bool Behind(float p) const { return p - pull > travel || (p - pull) * perPull >= slack; }
};

// The miss around the present pose for a region that is not clear there; none when it misses by
// too little (or the camera is too close) to build on. Conservative, so every pose it covers
// would fail as computed.
std::optional<Miss> MeasureMiss(const Camera::ViewportProjection& project, Vec3 back, const Region& region,
                                const std::vector<Rect>& blocked, Rect bounds) {
    if (project.orthographic) return std::nullopt;
    // The rates below hold within a given travel and loosen with it, so each travel is tried and
    // the one covering the most poses is kept.
    constexpr std::array<float, 4> kTravels{0.5f, 1, 2, 4};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, out = 0;
    std::array<float, 4> perPull{}, perLift{};
    // The camera's moves as seen from it: a point drifts against them.
    const Vec3 pullDrift = project.toView * back, liftDrift = project.toView * Vec3{0, 1, 0};
    for (const Vec3& p : region) {
        const Vec3 v = project(p);
        if (v.z <= 2 * kTravels.back() + 1) return std::nullopt;
        out = std::max({out, bounds.x - v.x, v.x - bounds.xMax(), bounds.y - v.y, v.y - bounds.yMax()});
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        // In view space the point is (x, y, z), x = (v.x - 0.5) * 2 * halfW * z. Moving it by a unit
        // along e changes x / z by at most (|e.x| + |x / z| |e.z|) / z; after a travel t in both
        // ways, |x| may have grown and z shrunk by 2t.
        const float z = v.z;
        const float x = std::fabs(v.x - 0.5f) * 2 * project.halfW * z;
        const float y = std::fabs(v.y - 0.5f) * 2 * project.halfH * z;
        for (size_t k = 0; k < kTravels.size(); ++k) {
            const float t = 2 * kTravels[k], near = z - t, sx = (x + t) / near, sy = (y + t) / near;
            auto rate = [&](Vec3 e) {
                return std::max(0.5f * (std::fabs(e.x) + sx * std::fabs(e.z)) / (near * project.halfW),
                                0.5f * (std::fabs(e.y) + sy * std::fabs(e.z)) / (near * project.halfH));
            };
            perPull[k] = std::max(perPull[k], rate(pullDrift));
            perLift[k] = std::max(perLift[k], rate(liftDrift));
        }
    }
    float miss = out;
    for (const Rect& r : blocked)
        miss = std::max(miss, std::min({r.xMax() - x0, x1 - r.x, r.yMax() - y0, y1 - r.y}));
    // Well above the rounding of a projection.
    const float slack = miss - 1e-4f;
    if (slack <= 0) return std::nullopt;
    std::optional<Miss> best;
    float most = 0;
    for (size_t k = 0; k < kTravels.size(); ++k) {
        const float t = kTravels[k];
        auto reach = [&](float rate) { return rate > 0 ? std::min(t, slack / rate) : t; };
        const float covered = reach(perPull[k]) * reach(perLift[k]);
        if (covered > most) most = covered, best = Miss{0, 0, slack, perPull[k], perLift[k], t};
    }
    return best;
}
}  // namespace

PlayViewFraming::Frame PlayViewFraming::Solve(Camera& camera, float baseFov,
                                              const std::vector<Region>& regions,
                                              const std::vector<Rect>& blocked, Rect bounds,
                                              const Limits& limits) {
    Transform& t = camera.transform();
    const Vec3 base = t.position();
    const Vec3 back = t.rotation() * Vec3{0, 0, -1};
    const float keptFov = camera.fieldOfView;
    auto place = [&](float pull, float fov, float lift) {
        camera.fieldOfView = fov;
        t.SetPosition(base + back * pull + Vec3{0, lift, 0});
    };
    // The first pose that fits. Each pose that does not leaves a miss around it, and the poses a
    // miss covers are skipped; the region that failed last is tried first.
    Frame best{baseFov, 0, 0, false};
    const std::vector<std::pair<float, float>> zooms = Zooms(baseFov, limits);
    const int last = 2 * static_cast<int>(limits.maxLift / kLiftStep);
    std::vector<Miss> misses;
    std::vector<size_t> order(regions.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto fits = [&](float pull, float fov, float lift) {
        place(pull, fov, lift);
        const Camera::ViewportProjection project = camera.Projection();
        for (size_t k = 0; k < order.size(); ++k) {
            const Region& region = regions[order[k]];
            if (Clear(project, region, blocked, bounds)) continue;
            std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k),
                        order.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            if (std::optional<Miss> miss = MeasureMiss(project, back, region, blocked, bounds)) {
                miss->pull = pull, miss->lift = lift;
                misses.push_back(*miss);
            }
            return false;
        }
        return true;
    };
    float missesFov = baseFov;
    for (size_t z = 0; z < zooms.size() && !best.fits; ++z) {
        // Plain copies, not a structured binding: lambdas below use them.
        const float pull = zooms[z].first, fov = zooms[z].second;
        if (fov != missesFov) misses.clear(), missesFov = fov;
        // Misses from too far behind can no longer cover anything.
        std::erase_if(misses, [&](const Miss& m) { return m.Behind(pull); });
        // The lifts up (odd turns) and down (even turns) are walked side by side, so a miss lets
        // its side jump past every lift it covers.
        for (int up = 1, down = 0; !best.fits && (up <= last || down <= last);) {
            int& i = up < down ? up : down;
            const float lift = LiftAt(i);
            auto covering = std::find_if(misses.begin(), misses.end(),
                                         [&](const Miss& m) { return m.Covers(pull, lift); });
            if (covering != misses.end()) {
                const Miss m = *covering;
                do i += 2;
                while (i <= last && m.Covers(pull, LiftAt(i)));
                continue;
            }
            if (fits(pull, fov, lift)) best = {fov, lift, pull, true};
            i += 2;
        }
    }
    if (!best.fits) {
        // Nothing fits: the view that clears the most regions, the first such in the search's order.
        int fewest = static_cast<int>(regions.size()) + 1;
        for (const auto& [pull, fov] : zooms)
            for (int i = 0; i <= last; ++i) {
                place(pull, fov, LiftAt(i));
                int bad = Violations(camera, regions, blocked, bounds, fewest);
                if (bad < fewest) fewest = bad, best = {fov, LiftAt(i), pull, false};
            }
    }
    t.SetPosition(base);
    camera.fieldOfView = keptFov;
    return best;
}

Vec3 PlayViewFraming::Frame::Position(const Camera& camera, Vec3 base) const {
    return base + camera.transform().rotation() * Vec3{0, 0, -pull} + Vec3{0, lift, 0};
}

void PlayViewFraming::ScreenControls(Controls& out) {
    out.shown.clear();
    out.rises.clear();
    out.names.clear();
    out.coming.clear();
    out.banner = 0;
    out.size = {0, 0};
    UIManager* ui = UIManager::Instance.Get();
    SceneObject* screen = ui && ui->GameScreen_ ? &ui->GameScreen_->gameObject() : nullptr;
    if (!screen) return;
    // The screen's canvas and the objects that may count as controls (buttons, and the pictures
    // that carry the top bar: the level's pill, the coin counter) are found once per change of
    // the tree, in the order of a walk from the screen; whether each is shown is read every frame.
    const uint64_t version = screen->world().HierarchyVersion();
    if (out.screen != screen || out.version != version) {
        out.screen = screen;
        out.version = version;
        out.canvas = Canvas::RootCanvasOf(*screen);
        out.candidates.clear();
        // With the part of the screen's height above it that each one rises by when the banner
        // lifts the screen's bottom: all of it along the bottom, none along the top.
        std::vector<std::pair<SceneObject*, float>> stack{{screen, 0.f}};
        while (!stack.empty()) {
            auto [o, rise] = stack.back();
            stack.pop_back();
            if (o->GetComponent<OverBoard>()) continue;  // a passing offer over the board
            auto* image = o->GetComponent<Image>();
            bool button = o->GetComponent<Button>() != nullptr;
            RectTransform* rect = GetRect(*o);
            if (o->parent() == screen && rect) rise = 1 - rect->anchorMin().y;
            if (o != screen && (button || image) && rect)
                out.candidates.push_back({o, image, rect, button, rise, o->GetComponent<ComesInPlay>() != nullptr});
            // A control still to come counts whole from the start: its parts are not looked at, so
            // its showing changes nothing the framing reads.
            if (o->GetComponent<ComesInPlay>()) continue;
            for (const auto& child : o->Children()) stack.push_back({child.get(), rise});
        }
    }
    Canvas* canvas = out.canvas;
    if (!canvas || !screen->activeInHierarchy()) return;
    canvas->Refresh();
    const Vec2 size = canvas->size();
    if (size.x <= 0 || size.y <= 0) return;
    for (const Controls::Candidate& c : out.candidates)
        if ((c.object->activeInHierarchy() || (c.comesInPlay && c.object->parent()->activeInHierarchy())) &&
            (c.button || c.image->color.a > 0)) {
            out.shown.push_back(c.rect);
            out.rises.push_back(c.rise);
            out.coming.push_back(!c.object->activeInHierarchy());
            out.names.push_back(&c.object->name);
        }
    const float bannerUp = std::max(0.f, AboveBanner::BannerInset());
    out.bannerInset = bannerUp;
    // While a banner may come, its space is kept from the level's start: a banner that arrives
    // in the middle of play then finds the view already clear of it and moves nothing.
    if (BannerAd::Instance && AdsEnvironment::Current().ShowAd())
        out.bannerInset = std::max(out.bannerInset, UIBanner::ReservedHeight());
    out.banner = static_cast<int>(out.bannerInset);
    // The controls along the bottom are lifted by the banner when it comes.
    out.pendingLift = out.bannerInset - bannerUp;
    out.size = size;
}

std::vector<Rect> PlayViewFraming::Controls::Blocked(bool withComing) const {
    std::vector<Rect> out;
    const float gap = 10;  // canvas units kept clear around every control
    auto add = [&](Rect r) {
        out.push_back(Rect::MinMax((r.x - gap) / size.x, (r.y - gap) / size.y, (r.xMax() + gap) / size.x,
                                   (r.yMax() + gap) / size.y));
    };
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!withComing && i < coming.size() && coming[i]) continue;
        // Clear of the control where it is and where the coming banner will lift it.
        Rect r = shown[i]->GetWorldRect();
        const float lift = i < rises.size() ? pendingLift * rises[i] : 0;
        add(Rect::MinMax(r.x, r.y, r.xMax(), r.yMax() + lift));
    }
    if (bannerInset > 0) add({0, -gap, size.x, bannerInset});
    return out;
}

std::vector<PlayViewFraming::Region> PlayViewFraming::LevelRegions() const {
    std::vector<Region> out;
    GamePlay* flow = GamePlay::Instance.Get();
    if (!flow || !flow->Grid || !flow->Snake) return out;
    const Grid& grid = *flow->Grid;
    const Transform& space = grid.transform();
    // Boxes in the board's space (one unit per cell), from the board's surface up to `height`.
    auto box = [&](float x0, float y0, float x1, float y1, float height) {
        Region r;
        for (float z : {0.f, -height})
            for (Vec3 p : {Vec3{x0, y0, z}, Vec3{x1, y0, z}, Vec3{x0, y1, z}, Vec3{x1, y1, z}})
                r.push_back(space.TransformPoint(p));
        return r;
    };
    const float cols = static_cast<float>(grid.LevelData.cols),
                rows = static_cast<float>(grid.LevelData.rows);
    if (cols <= 0 || rows <= 0) return out;
    out.push_back(box(-cols / 2, -rows / 2, cols / 2, rows / 2, 0.72f));  // block tops stand this high
    const Snake& train = *flow->Snake;
    const SidingLayout& siding = train.SidingCells();
    if (!siding.Cells.empty()) {
        // The parts still on the siding where it shows them, and the shed while cars wait in it.
        const Transform& trainSpace = train.transform();
        auto cell = [&](Vec3 c, float height) {
            Region r;
            for (float z : {0.f, -height})
                for (float dx : {-0.5f, 0.5f})
                    for (float dy : {-0.5f, 0.5f}) r.push_back(trainSpace.TransformPoint({c.x + dx, c.y + dy, z}));
            out.push_back(std::move(r));
        };
        const std::vector<Coord>& path = train.pathCoords();
        for (size_t i = 0; i < path.size() && static_cast<int>(i) < train.Length(); ++i) {
            const int k = train.WaitingIndex(path[i]);
            if (k >= 0 && k < siding.Shown) cell(siding.Cells[static_cast<size_t>(k)], 0.7f);
        }
        if (siding.HasShed() && train.CarsInShed() > 0) cell(siding.ShedAt(), kShedHeight + kShedCountHeight);
        return out;
    }
    // The head and the first cars behind it on the stacked cell.
    const std::vector<Coord>& path = train.pathCoords();
    for (size_t i = 0; i < path.size() && i <= static_cast<size_t>(carsInView); ++i) {
        Vec3 c = grid.Coord2Pos(path[i]);
        out.push_back(box(c.x - 0.5f, c.y - 0.5f, c.x + 0.5f, c.y + 0.5f, 0.7f));
    }
    return out;
}

void PlayViewFraming::Awake() {
    m_basePosition = transform().position();
    if (auto* camera = GetComponent<Camera>()) m_baseFov = camera->fieldOfView;
}

void PlayViewFraming::LateUpdate() {
    auto* camera = GetComponent<Camera>();
    GamePlay* flow = GamePlay::Instance.Get();
    if (!camera || !flow || !flow->Grid || !flow->IsStageReady() || flow->GameState != GameState::Gaming)
        return;
    Grid& grid = *flow->Grid;
    // The start view keeps the board out of sight, far below; only the play pose is framed.
    if (grid.transform().localPosition.y != 0) return;
    ScreenControls(m_controls);
    const int rows = grid.LevelData.rows, cols = grid.LevelData.cols;
    const FramedFor::Change change = m_framed.Update(m_controls, flow->CurrentLevel(), rows, cols);
    if (change == FramedFor::Change::Same) return;

    const std::vector<Rect> blocked = m_controls.Blocked();
    const Rect bounds = Rect::MinMax(sideMargin, 0, 1 - sideMargin, 1);
    // A control that appears where the present view already keeps the board and the train clear
    // changes nothing: the camera stays where it is instead of jumping in the middle of play.
    if (change == FramedFor::Change::ControlsAdded && !blocked.empty() &&
        Violations(*camera, LevelRegions(), blocked, bounds, 1) == 0)
        return;

    Transform& t = transform();
    t.SetPosition(m_basePosition);
    Frame frame;
    if (blocked.empty()) {
        // No screen to read (tools, tests without UI): keep the board's top below the margin.
        frame.fov = FovFor(*camera, m_baseFov, grid.Width, rows, cols, topMargin, maxFov);
    } else {
        camera->fieldOfView = m_baseFov;
        const std::vector<Region> regions = LevelRegions();
        frame = Solve(*camera, m_baseFov, regions, blocked, bounds, {maxPull, maxFov, maxLift});
        // Where the level cannot be kept clear of the controls still to come as well, it is
        // framed for the ones shown.
        if (!frame.fits) {
            const Frame shownOnly =
                Solve(*camera, m_baseFov, regions, m_controls.Blocked(false), bounds, {maxPull, maxFov, maxLift});
            if (shownOnly.fits) frame = shownOnly;
        }
    }
    const Vec3 pose = frame.Position(*camera, m_basePosition);
    t.SetPosition(pose);
    camera->fieldOfView = frame.fov;
    flow->SetPlayPose(pose, frame.fov);
}

PlayViewFraming::FramedFor::Change PlayViewFraming::FramedFor::Update(const Controls& controls, int level, int rows,
                                                                     int cols) {
    const int width = static_cast<int>(controls.size.x), height = static_cast<int>(controls.size.y);
    const Ints now{level, rows, cols, controls.banner, width, height};
    bool same = framed && now == ints && controls.names.size() == names.size();
    for (size_t i = 0; same && i < names.size(); ++i) same = *controls.names[i] == names[i];
    if (same) return Change::Same;
    // Only additions: the old names appear in the new list in the same order.
    bool added = framed && now == ints && controls.names.size() > names.size();
    for (size_t i = 0, k = 0; added && i < names.size(); ++i, ++k) {
        while (k < controls.names.size() && *controls.names[k] != names[i]) ++k;
        added = k < controls.names.size();
    }
    framed = true;
    ints = now;
    names.resize(controls.names.size());
    for (size_t i = 0; i < names.size(); ++i) names[i] = *controls.names[i];
    return added ? Change::ControlsAdded : Change::Other;
}

Passenger BuildPassenger(World& world, const std::string& name) {
    Passenger out;
    out.object = world.CreateObject(name);
    out.object->transform().localPosition = Tuning::PersonPosition;
    out.picture = out.object->AddComponent<PictureRenderer>();
    out.picture->sprite = PersonSprite(1, false);
    out.picture->size = {Tuning::PersonSize, Tuning::PersonSize};
    out.picture->sortingOrder = 10;
    out.animator = out.object->AddComponent<Animator>();
    for (int person = 1; person <= 2; ++person) {
        std::string n = std::to_string(person);
        out.animator->AddState("Person" + n + "Idle", PersonClip("Person" + n + "Idle", person, false));
        out.animator->AddState("Person" + n, PersonClip("Person" + n, person, true), 0,
                               "Person" + n + "Idle");
    }
    out.object->SetActive(false);
    return out;
}

Animation* BuildSuccessEffect(World& world, const std::string& name) {
    SceneObject* root = world.CreateObject(name);
    root->transform().localPosition = Tuning::SuccessEffectPosition;
    root->SetActive(false);

    SceneObject* rays = world.CreateObject("Rays", root);
    auto* rayPicture = rays->AddComponent<PictureRenderer>();
    rayPicture->sprite = "ui/rays";
    rayPicture->size = {12, 12};
    rayPicture->color = Color::Rgb(0xFFF1B0, 0.0f);
    rayPicture->sortingOrder = 15;

    const Color colours[] = {Color::Rgb(0xFF5E7E), Color::Rgb(0xFFD23F), Color::Rgb(0x3FD6C6),
                             Color::Rgb(0x7B8CFF), Color::Rgb(0x6FD36A)};
    for (int i = 0; i < 5; ++i) {
        SceneObject* burst = world.CreateObject("Confetti" + std::to_string(i), root);
        burst->transform().localPosition = {(i - 2) * 1.6f, -1.5f, 0};
        // Bursts fly up toward the viewer's top edge, fanned a little.
        burst->transform().localRotation = Quat::Euler(0, 0, (i - 2) * -12.f);
        Confetti(*burst, "fx/confetti", colours[i], 24, 9, 0.35f, 11u + i);
    }
    SceneObject* stars = world.CreateObject("Stars", root);
    Confetti(*stars, "fx/star", Color::Rgb(0xFFE066), 16, 6, 0.6f, 97);

    // The flourish: the rays swell, turn and fade while the confetti flies.
    auto clip = AnimationClip::Create("SuccFx", 1.2f);
    clip->sampler = [](SceneObject& o, float t) {
        SceneObject* r = o.FindDescendant("Rays");
        if (!r) return;
        float k = t / 1.2f;
        float grow = 0.4f + 0.8f * std::min(1.f, k * 3);
        r->transform().localScale = {grow, grow, 1};
        r->transform().localRotation = Quat::Euler(0, 0, -40 * k);
        if (auto* p = r->GetComponent<PictureRenderer>()) p->color.a = 0.85f * std::sin(k * Mathf::PI);
    };
    auto* anim = root->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(clip);
    anim->clip = clip;
    return anim;
}

}  // namespace rf::look
