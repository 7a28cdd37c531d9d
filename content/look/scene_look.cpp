#include "content/look/scene_look.h"

#include <cmath>

#include "content/look/sprites.h"
#include "content/look/themes.h"
#include "engine/particles/particle_system.h"
#include "game/level/GamePlay.h"
#include "game/level/Grid.h"

namespace rf::look {

namespace {

AnimationClipPtr PersonClip(const std::string& state, int person, bool cheering) {
    const float length = cheering ? 0.9f : 2.4f;
    auto clip = AnimationClip::Create(state, length, cheering ? WrapMode::Once : WrapMode::Loop);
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

void PlayViewFraming::Awake() {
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
    const int rows = grid.LevelData.rows, cols = grid.LevelData.cols;
    if (rows != m_rows || cols != m_cols || flow->CurrentLevel() != m_level) {
        // A level has just been loaded: the camera stands at the play pose.
        m_rows = rows;
        m_cols = cols;
        m_level = flow->CurrentLevel();
        m_fov = FovFor(*camera, m_baseFov, grid.Width, rows, cols, topMargin, maxFov);
    }
    camera->fieldOfView = m_fov;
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
