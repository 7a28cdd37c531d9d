#pragma once
// The look of the main scene around the board: the backdrop, the passengers,
// the success effect, and the tuning of the camera, the train's speed and the
// swipe threshold for a phone-shaped screen.
#include <array>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/picture_renderer.h"
#include "engine/ui/rect.h"

namespace rf {
class Canvas;
class Image;
class RectTransform;
}  // namespace rf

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

// Frames the play view: the camera keeps the whole board and the train's start (the head and
// the first cars of the waiting line, or the stack) on screen, clear of the top bar, of every
// control along the bottom and of the banner. It backs the camera away (then widens the view)
// and raises or lowers it as little as it can, and only when the level, the banner or the set of controls
// shown changes; the result becomes the game flow's play pose, so shakes and restarts keep it.
// The passenger view and its tweens are left alone.
class PlayViewFraming : public Component {
public:
    float topMargin = 0.13f;    // without a screen to read: share of the height kept for the top bar
    float maxPull = 30;         // how far the camera may back away from its pose, in board units
    float maxFov = 80;          // only then does the view widen, up to this
    float maxLift = 6;          // how far the camera may rise or sink from its pose
    float sideMargin = 0.015f;  // share of the width kept clear at each side
    int carsInView = 3;         // of the waiting line, after the head

    // A part of the scene that must be seen whole: its points in world space.
    using Region = std::vector<Vec3>;
    struct Frame {
        float fov = 60;
        float lift = 0;     // added to the camera's height
        float pull = 0;     // backwards along the camera's view
        bool fits = false;  // every region is clear; otherwise the view that clears the most
        Vec3 Position(const Camera& camera, Vec3 base) const;
    };
    struct Limits {
        float maxPull, maxFov, maxLift;
    };
    // Searches the closest view (the camera backed away, then widened; then the smallest lift)
    // at which every region's screen bounds lie inside `bounds` and meet none of `blocked`
    // (viewport rectangles, 0..1), from the camera's present pose. Leaves the camera as it was.
    static Frame Solve(Camera& camera, float baseFov, const std::vector<Region>& regions,
                       const std::vector<Rect>& blocked, Rect bounds, const Limits& limits);

    // The field of view that keeps a board of that many rows and columns below the margin,
    // seen from the camera's present pose; at least `baseFov`.
    static float FovFor(const Camera& camera, float baseFov, float boardWidth, int rows, int cols,
                        float topMargin, float maxFov);

    // What the framing keeps clear of, as viewport rectangles: every control shown on the
    // in-game screen and the banner; with what tells when to frame again.
    struct Controls {
        std::vector<const RectTransform*> shown;
        std::vector<float> rises;  // of each control shown: the share of a banner's lift it rises by
        std::vector<const std::string*> names;  // of the controls shown, valid for this frame
        int banner = 0;                         // the banner's height in whole canvas units, 0 without one
        float bannerInset = 0;
        float pendingLift = 0;  // how far the banner kept room for will lift the screen's bottom
        Vec2 size;  // of the canvas, 0 without a screen
        // The objects that may count as controls, found once per change of the tree.
        struct Candidate {
            SceneObject* object;
            const Image* image;
            const RectTransform* rect;
            bool button;
            float rise;
            bool comesInPlay;  // counted while hidden (ComesInPlay)
        };
        std::vector<Candidate> candidates;
        Canvas* canvas = nullptr;  // the screen's root canvas
        const SceneObject* screen = nullptr;
        uint64_t version = 0;
        std::vector<bool> coming;  // of each control shown: hidden yet, kept clear for later (ComesInPlay)
        // The viewport rectangles kept clear, each control with a margin (and the controls still to
        // come unless told otherwise), and the banner.
        std::vector<Rect> Blocked(bool withComing = true) const;
    };
    static void ScreenControls(Controls& out);
    // The regions of the level being played: the board and the train's start.
    std::vector<Region> LevelRegions() const;

    void Awake() override;
    void LateUpdate() override;

private:
    // What the present framing was solved for: the level, its board, the controls shown, the
    // banner and the canvas size. The controls' positions are left out, so a sliding control
    // does not re-frame every frame.
    struct FramedFor {
        using Ints = std::array<int, 6>;
        bool framed = false;
        Ints ints{};
        std::vector<std::string> names;
        // Records the inputs and says how they differ from the last ones: not at all, only by
        // controls that appeared (the rest as before), or otherwise.
        enum class Change { Same, ControlsAdded, Other };
        Change Update(const Controls& controls, int level, int rows, int cols);
    };

    Vec3 m_basePosition;
    float m_baseFov = 60;
    Controls m_controls;
    FramedFor m_framed;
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
