/*
 * Start creates the material, then Update feeds it the corner radius and LateUpdate the size. Both
 * compare with what was last fed and return early when nothing changed.
 */
#include "game/feedback/VoRoundRectGraphic.h"

#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace rf {

bool VoRoundRectGraphic::IsShaderSupported(const std::string& s) {
    return s == "UI/RoundRect";
}

void VoRoundRectGraphic::Start() {
    if (!shader.empty() && IsShaderSupported(shader)) {
        m_created = Material::Create("RoundRect (generated)");
        material = m_created;
    }
    ApplySize();
}

void VoRoundRectGraphic::Update() {
    // The material is compared as well as the radius, so a replacement material receives the
    // radius even when the number is unchanged.
    if (!material || (material == m_radiusOn && _cornerArea == m_radius)) return;
    material->SetFloat("_RoundRadius", _cornerArea);
    m_radiusOn = material;
    m_radius = _cornerArea;
}

// A size change shows in the frame it happens.
void VoRoundRectGraphic::LateUpdate() {
    ApplySize();
}

void VoRoundRectGraphic::ApplySize() {
    if (!material) return;
    const uint64_t layout = RectTransform::LayoutVersion(), tree = world().HierarchyVersion();
    if (layout == m_layoutSeen && tree == m_treeSeen) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Recorded only once a rect transform was found; otherwise the next frame must try again.
    m_layoutSeen = layout;
    m_treeSeen = tree;
    const Rect r = rt->rect();
    Vec2 size{r.width, r.height};
    if (size == m_lastSize) return;
    m_lastSize = size;
    material->SetFloat("_Width", size.x);
    material->SetFloat("_Height", size.y);
}

void VoRoundRectGraphic::OnDestroy() {
    // Clears the image's material only if it is still the generated one, leaving one assigned
    // later in place.
    if (m_created && material == m_created) material.reset();
    m_created.reset();
    m_radiusOn.reset();
}

}  // namespace rf
