/*
 * Checks the camera arithmetic against hand-computed answers: projecting world points to pixels,
 * composing transforms, and cutting triangles at the near plane. Each check builds its own input,
 * and none shares state with another. Projection cases run through a table, the matrix chain is
 * compared with the engine's own transform hierarchy, and clipping is compared with a triangle
 * whose cut points are easy to work out.
 */
#include "render/camera_view.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

using namespace rf;

namespace {
// Update() comes last so that it sees every field already set. The near plane is fixed at 0.3,
// which the table below relies on to reject a point at depth 0.1.
CameraView MakeView(Vec3 position, Quat rotation, float fov, float w, float h) {
    CameraView v;
    v.position = position;
    v.rotation = rotation;
    v.fieldOfView = fov;
    v.width = w;
    v.height = h;
    v.nearClip = 0.3f;
    v.Update();
    return v;
}
}  // namespace

TEST(CameraView, ProjectsPointsInFrontAndRejectsThoseBehind) {
    struct Case {
        const char* what;
        Vec3 camPos;
        Quat camRot;
        float fov, w, h;
        Vec3 point;
        bool visible;
        Vec2 expected;
    };
    const Quat lookLeft = Quat::LookRotation({-1, 0, 0});
    // Expected pixels follow from half the height over tan(fov / 2), divided by depth. At 90
    // degrees and height 100 that is 50 pixels per unit at depth 1, so {1, 0, 1} on the 200-wide
    // target lands at 100 + 50 = 150. For the turned camera at x = 10, {5, 0, 5} has depth 5 and
    // lies 5 to the right, giving 50 + 50 = 100.
    const Case cases[] = {
        {"on the axis", {0, 0, 0}, {}, 90, 100, 100, {0, 0, 5}, true, {50, 50}},
        {"right edge at 45 degrees", {0, 0, 0}, {}, 90, 100, 100, {1, 0, 1}, true, {100, 50}},
        {"up is toward the top row of pixels", {0, 0, 0}, {}, 90, 100, 100, {0, 1, 2}, true, {50, 25}},
        // The field of view is vertical: a wide target shows more to the sides, not less above.
        {"wide target, side", {0, 0, 0}, {}, 90, 200, 100, {1, 0, 1}, true, {150, 50}},
        {"wide target, top", {0, 0, 0}, {}, 90, 200, 100, {0, 1, 1}, true, {100, 0}},
        {"camera pulled back", {0, 0, -10}, {}, 60, 720, 1280, {0, 0, 0}, true, {360, 640}},
        {"camera turned to look along -x", {10, 0, 0}, lookLeft, 60, 100, 100, {0, 0, 0}, true, {50, 50}},
        {"turned camera: +z is to its right", {10, 0, 0}, lookLeft, 90, 100, 100, {5, 0, 5}, true, {100, 50}},
        {"behind the camera", {0, 0, 0}, {}, 60, 100, 100, {0, 0, -1}, false, {}},
        {"nearer than the near plane", {0, 0, 0}, {}, 60, 100, 100, {0, 0, 0.1f}, false, {}},
        {"behind a turned camera", {10, 0, 0}, lookLeft, 60, 100, 100, {20, 0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        CameraView v = MakeView(c.camPos, c.camRot, c.fov, c.w, c.h);
        Vec2 s;
        float depth = 0;
        ASSERT_EQ(v.Project(c.point, s, &depth), c.visible) << c.what;
        // Hidden points carry no expected pixel, so their output is not examined.
        if (!c.visible) continue;
        EXPECT_NEAR(s.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(s.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_GT(depth, 0) << c.what;
    }
}

// The renderer composes matrices itself; they must agree with the engine's transforms.
TEST(CameraView, AffineChainMatchesEngineTransforms) {
    World w;
    SceneObject* parent = w.CreateObject("parent");
    SceneObject* child = w.CreateObject("child", parent);
    parent->transform().localPosition = {1, -2, 3};
    parent->transform().localRotation = Quat::Euler(20, -35, 70);
    parent->transform().localScale = {2, 0.5f, 1.5f};
    child->transform().localPosition = {0.3f, 0.7f, -1};
    child->transform().localRotation = Quat::Euler(-10, 80, 5);
    child->transform().localScale = {1, 3, -1};
    auto local = [](Transform& t) { return Affine::TRS(t.localPosition, t.localRotation, t.localScale); };
    // The parent stands on the left, so a point goes through the child's transform first. Uneven
    // parent scale over a rotated child produces shear, which no single position, rotation and
    // scale could hold.
    Affine m = local(parent->transform()) * local(child->transform());
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-0.5f, 0.25f, 4}}) {
        Vec3 expected = child->transform().TransformPoint(p);
        Vec3 got = m.Apply(p);
        EXPECT_NEAR(got.x, expected.x, 1e-4f);
        EXPECT_NEAR(got.y, expected.y, 1e-4f);
        EXPECT_NEAR(got.z, expected.z, 1e-4f);
    }
    // Rotations contribute 1, so the value is the product of the scales: 1.5 for the parent times
    // -3 for the child, or -4.5.
    EXPECT_LT(m.Determinant(), 0);  // the child's mirror shows as a negative determinant

    Vec3 camPos{4, 5, -6};
    Quat camRot = Quat::Euler(30, 20, 0);
    Vec3 world{1, 1, 1};
    // A round trip: the inverse takes the point into camera space, then rotating and adding the
    // position must bring it back.
    Vec3 back = camPos + camRot * Affine::InverseRigid(camPos, camRot).Apply(world);
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
    EXPECT_NEAR(back.z, world.z, 1e-4f);
}

TEST(CameraView, NearPlaneClipKeepsTheVisiblePart) {
    const float nearZ = 1;
    ClipVertex tri[3] = {{{0, 0, 3}, {0, 0}}, {{2, 0, 3}, {1, 0}}, {{0, 0, -1}, {0, 1}}};
    // One plane can add at most one corner to a triangle, so four slots are enough.
    ClipVertex out[4];
    int n = ClipToNearPlane(tri, 3, nearZ, out);
    ASSERT_EQ(n, 4);  // one corner cut off leaves a quadrilateral
    for (int i = 0; i < n; ++i) EXPECT_GE(out[i].view.z, nearZ - 1e-5f);
    // The cut runs halfway down each edge to the hidden corner, uv included.
    EXPECT_NEAR(out[2].view.x, 1, 1e-5f);
    EXPECT_NEAR(out[2].uv.y, 0.5f, 1e-5f);
    EXPECT_NEAR(out[3].view.x, 0, 1e-5f);
    EXPECT_NEAR(out[3].uv.y, 0.5f, 1e-5f);

    // The first corner is ahead of the camera but at 0.5, short of the plane at 1, so nothing
    // survives.
    ClipVertex behind[3] = {{{0, 0, 0.5f}, {}}, {{1, 0, -2}, {}}, {{0, 1, 0}, {}}};
    EXPECT_EQ(ClipToNearPlane(behind, 3, nearZ, out), 0);
    ClipVertex front[3] = {{{0, 0, 2}, {}}, {{1, 0, 2}, {}}, {{0, 1, 2}, {}}};
    EXPECT_EQ(ClipToNearPlane(front, 3, nearZ, out), 3);
}
