/*
 * Looks up named shader values, giving the caller's fallback for absent names, and makes shared
 * materials.
 */
#include "engine/scene3d/material.h"

namespace rf {

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = m_floats.find(property);
    return it == m_floats.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& property, Color fallback) const {
    auto it = m_colors.find(property);
    return it == m_colors.end() ? fallback : it->second;
}

MaterialPtr Material::Create(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color);
}

MaterialPtr Material::Clone() const {
    // The copy constructor duplicates both value maps, so later changes stay apart; cloning a
    // clone adds the suffix again.
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace rf
