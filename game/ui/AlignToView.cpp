/*
 * Looks for the main camera each frame until one is found, then copies its rotation.
 */
#include "game/ui/AlignToView.h"

namespace rf {

void AlignToView::Update() {
    if (!AlignToCamera) AlignToCamera = Camera::main();
    if (AlignToCamera) transform().SetRotation(AlignToCamera->transform().rotation());
}

}  // namespace rf
