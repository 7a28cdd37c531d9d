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
    // What was last fed, so a still frame feeds nothing: the size as of these layout and tree
    // versions, and the radius on that material.
    uint64_t m_layoutSeen = 0, m_treeSeen = 0;
    MaterialPtr m_radiusOn;
    float m_radius = 0;
};

}  // namespace rf
