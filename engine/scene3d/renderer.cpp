/*
 * Keeps a renderer's material slots, each with a flag that says whether the material is its own.
 * Shared setters clear the flag, and material() clones on first use and sets it, after which
 * sharedMaterial() returns the private copy too.
 */
#include "engine/scene3d/renderer.h"

#include <algorithm>

namespace rf {

Renderer::Slot& Renderer::SlotAt(int index) {
    size_t i = static_cast<size_t>(std::max(0, index));
    // Writing to slot 3 of an empty renderer makes four slots, the first three empty. Growth can
    // move the slots, so the returned reference must not be kept.
    if (i >= m_slots.size()) m_slots.resize(i + 1);
    return m_slots[i];
}

MaterialPtr Renderer::sharedMaterial(int index) const {
    if (index < 0 || index >= materialCount()) return nullptr;
    return m_slots[static_cast<size_t>(index)].material;
}

void Renderer::SetSharedMaterial(int index, MaterialPtr m) {
    SlotAt(index) = Slot{std::move(m), false};
}

std::vector<MaterialPtr> Renderer::sharedMaterials() const {
    std::vector<MaterialPtr> out;
    for (auto& s : m_slots) out.push_back(s.material);
    return out;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    m_slots.clear();
    m_slots.reserve(materials.size());
    for (auto& m : materials) m_slots.push_back({std::move(m), false});
}

void Renderer::SetSharedMaterials(std::initializer_list<MaterialPtr> materials) {
    m_slots.clear();
    m_slots.reserve(materials.size());
    for (const auto& m : materials) m_slots.push_back({m, false});
}

MaterialPtr Renderer::material(int index) {
    Slot& s = SlotAt(index);
    if (!s.owned) {
        s.material = s.material ? s.material->Clone() : Material::Create(gameObject().name);
        s.owned = true;
    }
    return s.material;
}

void Renderer::SetMaterial(int index, MaterialPtr m) {
    SlotAt(index) = Slot{std::move(m), true};
}

}  // namespace rf
