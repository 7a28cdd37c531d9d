#include "game/feedback/VoRoundRectGraphic.h"

#include "engine/ui/rect_transform.h"

namespace rf {

bool VoRoundRectGraphic::IsShaderSupported(const std::string& s) { return s == "UI/RoundRect"; }

void VoRoundRectGraphic::Start() {
    if (!shader.empty() && IsShaderSupported(shader)) {
        m_created = Material::Create("RoundRect (generated)");
        material = m_created;
    }
    ApplySize();
}

void VoRoundRectGraphic::Update() {
    if (material) material->SetFloat("_RoundRadius", _cornerArea);
}

// A size change shows in the frame it happens.
void VoRoundRectGraphic::LateUpdate() { ApplySize(); }

void VoRoundRectGraphic::ApplySize() {
    RectTransform* rt = rectTransform();
    if (!rt || !material) return;
    Vec2 size{rt->rect().width, rt->rect().height};
    if (size == m_lastSize) return;
    m_lastSize = size;
    material->SetFloat("_Width", size.x);
    material->SetFloat("_Height", size.y);
}

void VoRoundRectGraphic::OnDestroy() {
    if (m_created && material == m_created) material.reset();
    m_created.reset();
}

}  // namespace rf
