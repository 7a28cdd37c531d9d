#pragma once
// A UI image drawn with rounded corners by a material it makes from a shader.
#include <string>

#include "engine/ui/image.h"

namespace rf {

class VoRoundRectGraphic : public Image {
public:
    // The rounded-rectangle shader; empty or unsupported keeps the default material.
    std::string shader = "UI/RoundRect";
    float _cornerArea = 10;

    static bool IsShaderSupported(const std::string& shader);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool OwnsMaterial() const { return static_cast<bool>(m_created); }

private:
    void ApplySize();
    MaterialPtr m_created;
    Vec2 m_lastSize{-1, -1};
};

}  // namespace rf
