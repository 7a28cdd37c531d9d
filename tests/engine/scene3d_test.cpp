/*
 * Checks the scene's cameras, renderer materials and tweens. Each test builds its own World, and
 * Camera::main searches the cameras living in it. The projection test compares points with
 * hand-made geometry, and the tween test drives one tween on game time and another on real time.
 */
#include "engine/scene3d/scene3d.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

using namespace rf;

TEST(Camera, MainIsTheTaggedEnabledCameraElseTheFirst) {
    World w;
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first, so it would be the main camera if the tag did not count. It takes over once the
    // tagged one is disabled; being inactive rules a camera out as well.
    auto* a = w.CreateObject("A")->AddComponent<Camera>();
    auto* tagged = w.CreateObject("B");
    tagged->tag = "MainCamera";
    auto* b = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, ViewportProjectionRoundTrips) {
    World w;
    auto* cam = w.CreateObject("cam")->AddComponent<Camera>();
    // Fixes the aspect so that the result does not depend on a window size.
    cam->aspectOverride = 0.5f;
    cam->transform().localPosition = {1, 2, -10};
    cam->transform().SetEulerAngles({20, 10, 0});
    Vec3 centre = cam->transform().position() + cam->transform().forward() * 7;
    Vec3 v = cam->WorldToViewportPoint(centre);
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    // The viewport z is the distance along the camera's forward direction, which
    // ViewportToWorldPoint needs to find the way back.
    EXPECT_NEAR(v.z, 7.f, 1e-4f);
    Vec3 p{2, 3, 1};
    Vec3 back = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p));
    EXPECT_NEAR(Vec3::Distance(back, p), 0.f, 1e-4f);
    // The top edge of the view is half the field of view up.
    cam->transform().SetEulerAngles({0, 0, 0});
    cam->transform().localPosition = {};
    // Half of the default 60 degree view is 30 degrees; at depth 4 the edge is 4 * tan(30°) = 2.31
    // up, which maps to y = 1.
    float up = std::tan(30 * Mathf::Deg2Rad) * 4;
    EXPECT_NEAR(cam->WorldToViewportPoint({0, up, 4}).y, 1.f, 1e-5f);
}

TEST(Renderer, OwnMaterialIsACopyUntilOneIsAssigned) {
    World w;
    auto shared = Material::Create("Body", Color::Rgb(0x336699));
    auto* r1 = w.CreateObject("a")->AddComponent<MeshRenderer>(MeshKind::Car, Vec3::One(), shared);
    auto* r2 = w.CreateObject("b")->AddComponent<MeshRenderer>(MeshKind::Car, Vec3::One(), shared);
    // The first material() call makes the renderer's own copy, so the colour change below reaches
    // neither the shared material nor the other renderer.
    auto own = r1->material();
    own->color = Color(1, 0, 0);
    EXPECT_EQ(r1->material(), own);  // the copy is made once
    EXPECT_EQ(r2->sharedMaterial()->color, Color::Rgb(0x336699));
    EXPECT_EQ(shared->color, Color::Rgb(0x336699));

    auto theme = Material::Create("Theme");
    // Setting slot 1 grows the list to two. An assigned material is returned as it is, not copied.
    r2->SetMaterial(1, theme);
    EXPECT_EQ(r2->materialCount(), 2);
    EXPECT_EQ(r2->material(1), theme);
}

TEST(SceneTweens, FieldOfViewAndPictureFade) {
    World w;
    auto* o = w.CreateObject("cam");
    auto* cam = o->AddComponent<Camera>();
    auto* pic = o->AddComponent<PictureRenderer>("flash");
    DOFieldOfView(*cam, 100, 0.5f);
    // SetUpdate(true) lets the fade run while the time scale is 0. The field of view waits at 60
    // until the scale is back to 1.
    DOFade(*pic, 0.5f, 0.5f).SetUpdate(true);
    Time::timeScale = 0;
    w.StepFrames(30);
    EXPECT_EQ(cam->fieldOfView, 60.f);
    EXPECT_EQ(pic->color.a, 0.5f);
    Time::timeScale = 1;
    w.StepFrames(30);
    EXPECT_EQ(cam->fieldOfView, 100.f);
    EXPECT_TRUE(!Tweens::IsTweening(cam));
}
