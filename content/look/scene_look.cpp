#include "content/look/scene_look.h"

#include <cmath>

#include "content/look/sprites.h"
#include "content/look/themes.h"
#include "engine/particles/particle_system.h"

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

PictureRenderer* BuildBackdrop(World& world, const std::string& name) {
    SceneObject* o = world.CreateObject(name);
    // Far enough behind the board that it never cuts into it, large enough to fill every view.
    o->transform().localPosition = {0, 6, 60};
    auto* p = o->AddComponent<PictureRenderer>();
    p->size = {100, 178};
    p->sortingOrder = -100;
    p->SetSharedMaterial(BackgroundMaterials().front());
    return p;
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
