/*
 * Draws an even chance as the flag's default before loading it, so the draw counts only while
 * nothing is stored.
 */
#include "game/analytics/ABTest.h"

#include "engine/random.h"
#include "engine/time.h"

namespace rf {

void ABTest::Init() {
    Random::InitStateFromClock();
    UseALevel.Default = Random::value() < 0.5f;
    UseALevel.Init();
}

}  // namespace rf
