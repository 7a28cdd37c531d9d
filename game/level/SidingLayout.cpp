#include "game/level/SidingLayout.h"

#include <cmath>

namespace rf {

float SidingLayout::IntoShed(Vec3 p) const {
    if (!HasShed()) return -1e9f;
    const Vec3 at = ShedAt();
    if (std::fabs(p.y - at.y) > 0.5f) return -1e9f;
    return Vec3::Dot(p - at, ShedInto);
}

SidingLayout LayOutSiding(const Board& board, const TrainSetup& setup) {
    SidingLayout out;
    const TrainState& st = setup.State;
    if (!st.Placed || st.Stacked || !board.Entry()) return out;
    const int cars = static_cast<int>(setup.CarPositions.size());
    Vec3 p = setup.HeadPosition;
    out.Cells.reserve(static_cast<size_t>(cars) + 1);
    out.Cells.push_back(p);
    auto step = [&](Vec3 d) {
        p = p + d;
        out.Cells.push_back(p);
    };
    const Vec3 down{0, -1, 0};
    if (cars <= kStraightSidingCars) {
        for (int k = 0; k < cars; ++k) step(down);
        out.Shown = static_cast<int>(out.Cells.size());
        return out;
    }
    // The first row runs the way the rules' line starts: toward the farther side of the board.
    const int cols = board.Cols(), entry = board.Entry()->Col, o = setup.StartSign;
    const Vec3 away{static_cast<float>(o), 0, 0};
    const int firstRow = 1 + (o > 0 ? cols - 1 - entry : entry);
    const int onTrack = firstRow + cols;  // cars the two rows hold
    for (int k = 0; k < cars; ++k) {
        if (k == 0 || k == firstRow)
            step(down);
        else
            step(k < firstRow ? away : away * -1.f);
    }
    if (cars > onTrack) {
        // The shed takes the second row's last cell; the line runs on through it, out of sight.
        out.Shown = onTrack;
        out.ShedInto = away * -1.f;
    } else {
        out.Shown = static_cast<int>(out.Cells.size());
    }
    return out;
}

}  // namespace rf
