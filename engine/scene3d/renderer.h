#pragma once
// The base of everything drawn in the scene: a list of material slots, a draw
// order and the enabled flag (Component::enabled). Plain data for the renderer.
#include <vector>

#include "engine/pool.h"
#include "engine/scene.h"
#include "engine/scene3d/material.h"

namespace rf {

class Renderer : public Component {
public:
    // Lower first; ties are drawn back to front by depth.
    int sortingOrder = 0;
    // Part of the still scenery (the board): a renderer may keep all of it painted as one
    // layer, drawn again only when some of it, the camera or the view changes.
    bool isStatic = false;
    // Where what it draws is centred, in the object's local units: a second solid of a model
    // (a tile's base) rides on the same object instead of a child of its own.
    Vec3 offset{};

    int materialCount() const { return static_cast<int>(m_slots.size()); }
    // The materials as assigned (possibly shared with other renderers).
    MaterialPtr sharedMaterial(int index = 0) const;
    void SetSharedMaterial(MaterialPtr material) { SetSharedMaterial(0, std::move(material)); }
    void SetSharedMaterial(int index, MaterialPtr material);
    std::vector<MaterialPtr> sharedMaterials() const;
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    void SetSharedMaterials(std::initializer_list<MaterialPtr> materials);

    // This renderer's own material: a copy of the shared one is made on first
    // use, so changing it changes no other renderer. Empty slot: a new white one.
    MaterialPtr material(int index = 0);
    // Assigns a material this renderer owns from now on (no copy on material()).
    void SetMaterial(MaterialPtr material) { SetMaterial(0, std::move(material)); }
    void SetMaterial(int index, MaterialPtr material);

private:
    struct Slot {
        MaterialPtr material;
        bool owned = false;
    };
    Slot& SlotAt(int index);
    std::vector<Slot, PoolAllocator<Slot>> m_slots;
};

}  // namespace rf
