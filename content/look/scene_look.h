#pragma once
// The look of the main scene around the board: the backdrop, the passengers,
// the success effect, and the tuning of the camera, the train's speed and the
// swipe threshold for a phone-shaped screen.
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene3d/camera.h"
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
    static constexpr Vec3 CameraPosition{0, -3.1f, -18.5f};
    static constexpr Vec3 CameraEuler{-6, 0, 0};
    static constexpr float CameraFov = 60;
    // The passenger view, where the camera goes once a level is won (and where the first level
    // waits for its start button): the passengers in the upper half, the risen board under them.
    static constexpr Vec3 PassengerViewPosition{0, 15.5f, -17.5f};
    static constexpr Vec3 PassengerViewEuler{0, 0, 0};
    static constexpr float PassengerViewFov = 100;
    // Where the passengers stand (above the board, out of the play view) and how large they are.
    static constexpr Vec3 PersonPosition{0, 22, 2};
    static constexpr float PersonSize = 9;
    // The success effect, between the board and the passengers.
    static constexpr Vec3 SuccessEffectPosition{0, 4, -2};
};

// The backdrop behind the board: a picture whose material the game swaps for
// the train look's (the look materials carry the pictures). It hangs in front
// of the camera, far off, and is sized every frame to fill the view exactly,
// whatever the field of view and the screen's shape.
PictureRenderer* BuildBackdrop(Camera& camera, const std::string& name = "Background");

// Keeps a picture filling its camera's view at its distance.
class FillView : public Component {
public:
    void LateUpdate() override;
};

// Frames the play view for boards taller than the screen allows: the board
// always fills the width, so a tall one (four columns by six rows, two by
// four) would reach under the top bar and leave no room for the waiting
// train. For those the camera's field of view is widened, once per level, just
// enough that the board's top edge stays below the top bar. Boards that fit
// keep the scene's field of view. It acts only while a level is played from the
// play pose; the passenger view and its tweens are left alone.
class PlayViewFraming : public Component {
public:
    float topMargin = 0.13f;  // share of the screen height above the board, for the top bar
    float maxFov = 80;        // a wider view would show the passengers waiting above the board

    // The field of view that keeps a board of that many rows and columns below the margin,
    // seen from the camera's present pose; at least `baseFov`.
    static float FovFor(const Camera& camera, float baseFov, float boardWidth, int rows, int cols,
                        float topMargin, float maxFov);

    void Awake() override;
    void LateUpdate() override;

private:
    float m_baseFov = 60;
    int m_rows = -1, m_cols = -1, m_level = -1;
    float m_fov = 0;
};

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
