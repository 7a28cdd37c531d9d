/*
 * The wait uses game time, so a pause postpones the destroy.
 */
#include "game/framework/AutoDestroy.h"

namespace rf {

Routine AutoDestroy::DestroyLater() {
    co_await WaitSeconds{delay};
    world().Destroy(&gameObject());
}

}  // namespace rf
