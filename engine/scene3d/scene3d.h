#pragma once
// Scene renderables: camera, materials, meshes and pictures.
#include "engine/scene3d/camera.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/picture_renderer.h"
#include "engine/scene3d/renderer.h"
#include "engine/scene3d/scene_tweens.h"
