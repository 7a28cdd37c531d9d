/*
 * Puts an animation player into a known state, either running from the start of its default clip
 * or stopped, rewound and disabled.
 */
#include "game/ui/ScreenTools.h"

#include "engine/animation/animation.h"

namespace rf::screens {

void PlayFromStart(Animation& animation) {
    animation.SetEnabled(false);
    animation.SetEnabled(true);
    animation.Stop();
    // Without a default clip the player stays enabled but stopped.
    if (!animation.clip) return;
    if (AnimationState* state = animation.GetState(animation.clip->name)) state->SetNormalizedTime(0);
    animation.Play(animation.clip->name);
}

void StopAtStart(Animation& animation) {
    animation.Stop();
    animation.Rewind();
    animation.SetEnabled(false);
}

}  // namespace rf::screens
