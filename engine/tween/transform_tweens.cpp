/*
 * Builds the move, rotate, scale, shake and punch tweens of a Transform. The public functions
 * funnel into three kinds: TransformTween for position and scale, EulerTween for angles, and a
 * custom tween that follows a list of offsets for shakes and punches. Each kind reads its start
 * value in its begin step, not when it is made, and then turns eased progress into a value in its
 * apply step. They hold plain pointers to the Transform and do not own it, so each is given that
 * Transform as its target.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/motion.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/tween/tween_state.h"

namespace rf {
namespace {

enum class Prop { World, Local, Scale };

Vec3 Read(const Transform& t, Prop p) {
    return p == Prop::World ? t.position() : p == Prop::Local ? t.localPosition : t.localScale;
}
void Write(Transform& t, Prop p, Vec3 v) {
    if (p == Prop::World)
        t.SetPosition(v);
    else if (p == Prop::Local)
        t.localPosition = v;
    else
        t.localScale = v;
}
// Returns a reference, so it serves for reading and for writing. Any index but 0 and 1 means z, so
// the -1 for all axes must be handled before calling it.
float& Axis(Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Position or scale, all three axes or one. A one-axis tween reads the other
// axes fresh every frame, so tweens of different axes run side by side.
// Written out rather than through getter and setter closures: these are the
// most common tweens of all, so local values are written in place.
class TransformTween : public detail::TweenState {
public:
    TransformTween(Transform& t, Prop prop, int axis, Vec3 end)
        : m_t(&t),
          m_local(prop == Prop::Local ? &t.localPosition : prop == Prop::Scale ? &t.localScale : nullptr),
          m_prop(prop),
          m_axis(axis),
          m_end(end) {}

protected:
    void Begin() override {
        m_start = Read(*m_t, m_prop);
        // A relative end is an offset, and becomes a target only once the start is known: start 3
        // and end 2 make 5.
        if (relative) m_end = m_end + m_start;
    }
    void Apply(float e) override {
        // The two ends are returned as they are, because a + (b - a) * e can round to slightly off
        // b. Progress outside 0..1 is not clamped, so an overshooting ease passes the end: 0 to 10
        // at 1.1 gives 11.
        auto mix = [e](float a, float b) { return e == 1.f ? b : e == 0.f ? a : a + (b - a) * e; };
        if (m_axis >= 0 && m_local) {
            Axis(*m_local, m_axis) = mix(Axis(m_start, m_axis), Axis(m_end, m_axis));
            return;
        }
        if (m_axis < 0) {
            Write(*m_t, m_prop, {mix(m_start.x, m_end.x), mix(m_start.y, m_end.y), mix(m_start.z, m_end.z)});
            return;
        }
        // Only a one-axis world move gets here. It has no field to write to, so the whole position
        // is read, changed on one axis and set again.
        Vec3 v = Read(*m_t, m_prop);
        Axis(v, m_axis) = mix(Axis(m_start, m_axis), Axis(m_end, m_axis));
        Write(*m_t, m_prop, v);
    }

private:
    Transform* m_t;
    Vec3* m_local;  // the field itself for local position and scale; world position goes through the setter
    Prop m_prop;
    int m_axis;
    Vec3 m_start, m_end;
};

// An axis of -1 moves all three. A negative duration counts as 0 before Motion::MoveSeconds gives
// the length used.
Tween Move(Transform& t, Prop prop, int axis, Vec3 end, float d) {
    auto s = std::make_shared<TransformTween>(t, prop, axis, end);
    s->duration = Motion::MoveSeconds(std::max(0.f, d));
    return detail::Adopt(std::move(s)).SetTarget(&t);
}
Tween MoveAxis(Transform& t, Prop prop, int axis, float to, float d) {
    // The other two components of end never reach the transform, since Apply writes just the
    // chosen axis.
    Vec3 end;
    Axis(end, axis) = to;
    return Move(t, prop, axis, end, d);
}

// Euler-angle rotation in world space, interpolated per angle.
class EulerTween : public detail::TweenState {
public:
    EulerTween(Transform& t, Vec3 end, RotateMode mode) : m_t(&t), m_end(end), m_mode(mode) {}

protected:
    void Begin() override {
        m_start = m_t->eulerAngles();
        // Relative is tested before the mode, so the angles are added as written even with Fast.
        if (relative) {
            m_end = m_start + m_end;
        } else if (m_mode == RotateMode::Fast) {
            // Rewrites the end as the start plus the short way round: from 350 to 10 the
            // difference is 20, so the tween runs up to 370 instead of back through 180.
            m_end = {m_start.x + Mathf::DeltaAngle(m_start.x, m_end.x),
                     m_start.y + Mathf::DeltaAngle(m_start.y, m_end.y),
                     m_start.z + Mathf::DeltaAngle(m_start.z, m_end.z)};
        }
    }
    void Apply(float e) override {
        m_t->SetEulerAngles(e == 1.f ? m_end : Vec3::Lerp(m_start, m_end, e));
    }

private:
    Transform* m_t;
    Vec3 m_start, m_end;
    RotateMode m_mode;
};

Tween Rotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
    auto s = std::make_shared<EulerTween>(t, euler, mode);
    s->duration = Motion::MoveSeconds(std::max(0.f, d));
    return detail::Adopt(std::move(s)).SetTarget(&t);
}

// Offsets visited one after another in equal slices of the tween; the last is
// zero, so the value ends where it started.
struct Waypoints {
    std::vector<Vec3> points;
    Vec3 At(float e) const {
        if (points.empty() || e >= 1.f) return {};
        if (e <= 0.f) return {};
        // With 4 points, e = 0.6 gives pos 2.4: 40% of the way from points[1] to points[2]. The
        // first slice starts from zero.
        float pos = e * static_cast<float>(points.size());
        // Just below e = 1 the product can round up to the number of points; the min keeps the
        // index on the last one.
        size_t k = std::min(points.size() - 1, static_cast<size_t>(pos));
        Vec3 from = k == 0 ? Vec3{} : points[k - 1];
        return Vec3::Lerp(from, points[k], pos - static_cast<float>(k));
    }
};

int WaypointCount(float duration, int vibrato) {
    // At least one offset and the closing zero. This also keeps n - 1, the divisor of the fades,
    // from being 0.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

Vec3 RandomDirection() {
    for (;;) {
        Vec3 v = Random::insideUnitSphere();
        // Draws again within 0.01 of the centre, where a vector is too short to give a dependable
        // direction.
        if (v.SqrMagnitude() > 1e-4f) return v.Normalized();
    }
}

Waypoints ShakeWaypoints(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    Waypoints w;
    int n = WaypointCount(duration, vibrato);
    float spread = std::clamp(randomness, 0.f, 180.f) / 180.f;
    Vec3 dir = RandomDirection();
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) {
            // A spread of 0 reverses the last direction exactly, 1 takes a wholly random one, and
            // values between blend the two.
            Vec3 next = Vec3::Lerp(-dir, RandomDirection(), spread).Normalized();
            // The two directions can cancel out in the blend, leaving nothing to normalise; a
            // fresh one is drawn then.
            dir = next.SqrMagnitude() > 0 ? next : RandomDirection();
        }
        // With n = 5 the strengths are 1, 0.75, 0.5 and 0.25, and the zero added after the loop
        // completes the line.
        float fade = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.f;
        w.points.push_back(Vec3::Scale(dir, strength) * fade);
    }
    w.points.push_back({});
    return w;
}

Waypoints PunchWaypoints(Vec3 punch, float duration, int vibrato, float elasticity) {
    Waypoints w;
    int n = WaypointCount(duration, vibrato);
    float bounce = std::clamp(elasticity, 0.f, 1.f);
    for (int i = 0; i < n - 1; ++i) {
        float fade = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        // Even points push along punch, odd ones swing to the other side. With n = 5 and
        // elasticity 0.5 the factors are 1, -0.375, 0.5, -0.125 and the closing 0.
        w.points.push_back(punch * (fade * (i % 2 == 0 ? 1.f : -bounce)));
    }
    w.points.push_back({});
    return w;
}

Vec3 Snapped(Vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

// The offsets added to the local position at the start, back to it exactly at the end.
Tween WaypointTween(Transform& t, float duration, Waypoints w, bool snapping) {
    Transform* p = &t;
    // Shared by the two closures: begin fills it in, apply reads it every frame.
    auto start = std::make_shared<Vec3>();
    auto begin = [p, start] { *start = p->localPosition; };
    auto apply = [p, start, snapping, w = std::move(w)](float e) {
        Vec3 v = e >= 1.f ? *start : *start + w.At(e);
        // Snapping rounds the whole position, not the offset, and is left out at the end: a start
        // of 0.3 returns to 0.3, not to 0.
        p->localPosition = snapping && e < 1.f ? Snapped(v) : v;
    };
    return Tweens::Custom(duration, std::move(begin), std::move(apply)).SetEase(Ease::Linear).SetTarget(p);
}

}  // namespace

Tween DOMove(Transform& t, Vec3 to, float d) {
    return Move(t, Prop::World, -1, to, d);
}
Tween DOMoveX(Transform& t, float to, float d) {
    return MoveAxis(t, Prop::World, 0, to, d);
}
Tween DOMoveY(Transform& t, float to, float d) {
    return MoveAxis(t, Prop::World, 1, to, d);
}
Tween DOLocalMoveY(Transform& t, float to, float d) {
    return MoveAxis(t, Prop::Local, 1, to, d);
}
Tween DOLocalMoveZ(Transform& t, float to, float d) {
    return MoveAxis(t, Prop::Local, 2, to, d);
}

Tween DORotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
    return Rotate(t, euler, d, mode);
}

Tween DOScale(Transform& t, float to, float d) {
    return DOScale(t, Vec3{to, to, to}, d);
}
Tween DOScale(Transform& t, Vec3 to, float d) {
    return Move(t, Prop::Scale, -1, to, d);
}

Tween DOShakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
    return WaypointTween(t, d, ShakeWaypoints(d, strength, vibrato, randomness, fadeOut), snapping);
}
Tween DOShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
    return DOShakePosition(t, d, Vec3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween DOPunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity, bool snapping) {
    // The duration sets the number of points as well as the length: at vibrato 10, one second
    // gives 10 points.
    return WaypointTween(t, d, PunchWaypoints(punch, d, vibrato, elasticity), snapping);
}

}  // namespace rf
