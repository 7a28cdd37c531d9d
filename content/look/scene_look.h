#pragma once
// The look of the main scene around the board: the backdrop, the passengers,
// the success effect, and the tuning of the camera, the train's speed and the
// swipe threshold for a phone-shaped screen.
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene3d/picture_renderer.h"

namespace rf::look {

// Poses and speeds the scene is tuned to. The board is 10 units wide (the
// grid's default width), centred on the origin in the x/y plane; the camera
// looks along +z.
struct Tuning {
    // Cells per second: a six-cell run takes about half a second, quick but easy to follow.
    static constexpr float MoveSpeed = 11;
    // Pixels of a 720-pixel-wide screen a drag travels before it is a swipe.
    static constexpr float TouchDist = 60;
    // The play pose: the board fills the width with a margin, the waiting train below it in view.
    static constexpr Vec3 CameraPosition{0, -3.2f, -21};
    static constexpr Vec3 CameraEuler{-6, 0, 0};
    static constexpr float CameraFov = 60;
    // The passenger view, where the camera goes once a level is won: the risen board at the top,
    // the passengers under it and room for the success popup below.
    static constexpr Vec3 PassengerViewPosition{0, 8, -12};
    static constexpr Vec3 PassengerViewEuler{0, 0, 0};
    static constexpr float PassengerViewFov = 100;
    // Where the passengers stand and how large they are.
    static constexpr Vec3 PersonPosition{0, 4.5f, 0};
    static constexpr float PersonSize = 7;
    // The success effect, between the board and the passengers.
    static constexpr Vec3 SuccessEffectPosition{0, 6, -2};
};

// The backdrop far behind the board: a picture whose material the game
// swaps for the train look's (the look materials carry the pictures).
PictureRenderer* BuildBackdrop(World& world, const std::string& name = "Background");

// The passenger picture with its animator: the states "Person1Idle",
// "Person1", "Person2Idle", "Person2" (waiting and cheering for the two
// passengers; a cheer settles back into waiting). Hidden until shown.
struct Passenger {
    SceneObject* object = nullptr;
    PictureRenderer* picture = nullptr;
    Animator* animator = nullptr;
};
Passenger BuildPassenger(World& world, const std::string& name = "Person");

// The success effect: a burst of confetti and stars with a flash of rays.
// Its first clip ("SuccFx") is what the game plays; the particle systems
// under it play when the object is shown. Hidden until shown.
Animation* BuildSuccessEffect(World& world, const std::string& name = "SuccFxAnim");

}  // namespace rf::look
