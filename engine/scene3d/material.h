#pragma once
// Materials: how a renderer paints its mesh. Shared between renderers through
// std::shared_ptr, like an asset; a renderer's material() gives it a private
// copy so that tinting one object leaves the others alone.
#include <map>
#include <memory>
#include <string>

#include "engine/math.h"

namespace rf {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    Material() = default;
    explicit Material(std::string name_, Color color_ = Color{}) : name(std::move(name_)), color(color_) {}

    std::string name;
    std::string shader;       // e.g. "UI/RoundRect"; the renderer picks its painting by it
    std::string mainTexture;  // picture name, if any
    Color color{};            // the main colour
    Color secondaryColor{};   // a second tint (gradients, rims) where the shader uses one

    // Named shader values, e.g. "_Width", "_Radius" of a rounded-rectangle material.
    void SetFloat(const std::string& property, float value) { m_floats[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0) const;
    bool HasFloat(const std::string& property) const { return m_floats.count(property) > 0; }
    void SetColor(const std::string& property, Color value) { m_colors[property] = value; }
    Color GetColor(const std::string& property, Color fallback = Color{}) const;
    bool HasColor(const std::string& property) const { return m_colors.count(property) > 0; }
    const std::map<std::string, float>& Floats() const { return m_floats; }
    const std::map<std::string, Color>& Colors() const { return m_colors; }

    static MaterialPtr Create(std::string name, Color color = Color{});
    // A copy with its own values (the name gains " (Instance)").
    MaterialPtr Clone() const;

private:
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
};

}  // namespace rf
