#pragma once
// A solid drawn by the renderer: a named mesh kind, scaled to a size, painted
// with its materials (slot 0 the body, further slots for parts that the mesh
// kind defines, e.g. a locomotive's trim).
#include <string>

#include "engine/math.h"
#include "engine/scene3d/renderer.h"

namespace rf {

namespace MeshKind {
inline constexpr const char* Box = "Box";
inline constexpr const char* Tile = "Tile";
inline constexpr const char* Arrow = "Arrow";
inline constexpr const char* Bridge = "Bridge";
inline constexpr const char* Car = "Car";
inline constexpr const char* Locomotive = "Locomotive";
inline constexpr const char* Sphere = "Sphere";
inline constexpr const char* Quad = "Quad";
inline constexpr const char* Cylinder = "Cylinder";
}  // namespace MeshKind

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string mesh_, Vec3 size_ = Vec3::One(), MaterialPtr material = nullptr)
        : mesh(std::move(mesh_)), size(size_) {
        if (material) SetSharedMaterial(std::move(material));
    }

    std::string mesh = MeshKind::Box;
    Vec3 size = Vec3::One();  // in the object's local units, centred on `offset`
};

}  // namespace rf
