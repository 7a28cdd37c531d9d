#pragma once
// The game's icon for home screens and the web app manifest: a train driving over
// a small board of track, painted full bleed so a platform's mask may round it.
#include "content/look/sprite_canvas.h"

namespace rf::look {

SpriteImage PaintAppIcon(int size);

}  // namespace rf::look
