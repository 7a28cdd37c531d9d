#pragma once
// Everything a game component usually needs from the engine.
#include "engine/log.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/world.h"
