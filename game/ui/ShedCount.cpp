/*
 * Decides after the frame's updates whether the count shows, rewrites its text only when the
 * number has changed, and then centres the pill over the shed's roof. The roof point goes from the
 * train's local space to world, screen and canvas coordinates in turn.
 */
#include "game/ui/ShedCount.h"

#include "engine/scene3d/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level/GamePlay.h"
#include "game/level/Snake.h"

namespace rf {

void ShedCount::LateUpdate() {
    if (!Pill) return;
    GamePlay* flow = GamePlay::Instance.Get();
    const Snake* train = flow ? flow->Snake.Get() : nullptr;
    Camera* camera = flow ? flow->GameCamera.Get() : nullptr;
    auto* rect = GetRect(*Pill);
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    const int cars = train ? train->CarsInShed() : 0;
    // The order of the tests matters: a camera implies a flow, and cars above 0 implies a train,
    // so neither is read while null.
    const bool show = camera && canvas && flow->IsBoardInView() && cars > 0 && train->SidingCells().HasShed();
    if (Pill->activeSelf() != show) Pill->SetActive(show);
    if (!show) return;
    if (cars != m_shown && Label) Label->text = CountText(cars);
    m_shown = cars;
    // Over the middle of the roof, wherever the camera stands.
    const SidingLayout& siding = train->SidingCells();
    const Vec3 roof = train->transform().TransformPoint(siding.ShedAt() + Vec3(0, 0, -RoofHeight));
    const Vec3 screen = camera->WorldToScreenPoint(roof);
    const Vec2 at = canvas->ScreenToCanvas({screen.x, screen.y});
    const Rect now = rect->GetWorldRect();
    // Shifts by the gap between target and present centre, so the pivot does not matter: centre
    // 100, target 130, move 30.
    rect->SetAnchoredPosition(rect->anchoredPosition() + (at - Vec2{now.x + now.width * 0.5f, now.y + now.height * 0.5f}));
}

}  // namespace rf
