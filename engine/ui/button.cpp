/*
 * Keeps a button's pressed state, tint and scale in step with pointer events, and runs its click
 * handlers. OnPointerDown and OnPointerUp only move the pressed state; handlers run from Click,
 * which OnPointerClick calls. ApplyTransition runs on enabling, on each Update and after a pressed
 * change, so a switch turned off elsewhere shows without a notification. Graphic and group lookups
 * are cached by hierarchy version, so both users of the cache call RefreshLookups first.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace rf {

int ButtonClickedEvent::AddListener(std::function<void()> handler) {
    int id = m_nextId++;
    m_handlers.emplace_back(id, std::move(handler));
    return id;
}

void ButtonClickedEvent::RemoveListener(int id) {
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [&](auto& h) { return h.first == id; }),
        m_handlers.end());
}

void ButtonClickedEvent::Invoke() {
    auto handlers = m_handlers;  // a handler may add or remove handlers
    for (auto& [id, fn] : handlers) {
        if (!fn) continue;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("click handler failed: ") + e.what());
        } catch (...) {
            Log::Error("click handler failed: unknown error");
        }
    }
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction();
}

void Button::RefreshLookups() const {
    uint64_t version = world().HierarchyVersion();
    if (version == m_lookupVersion) return;
    m_lookupVersion = version;
    m_ownGraphic = GetComponent<Graphic>();
    m_groups.clear();
    int depth = 0;
    // Walking upward stores the groups nearest first, which GroupsAllowInteraction needs for its
    // early break. Disabled groups are stored too, because their switch is tested at each query.
    for (const SceneObject* o = &gameObject(); o; o = o->parent(), ++depth)
        for (auto& c : o->Components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) m_groups.push_back({g, depth});
}

// As CanvasGroup::AllowsInteraction, over the cached groups: their switches are read live.
bool Button::GroupsAllowInteraction() const {
    RefreshLookups();
    bool ok = true;
    // With groups at depths 1, 1 and 2, a first one that ignores its parents sets stopAfter to 1:
    // the second still counts, the third is skipped.
    int stopAfter = -1;
    for (const GroupAt& at : m_groups) {
        if (stopAfter >= 0 && at.depth > stopAfter) break;
        if (!at.group->enabled()) continue;
        ok = ok && at.group->interactable;
        if (at.group->ignoreParentGroups) stopAfter = at.depth;
    }
    return ok;
}

void Button::Click() {
    if (!IsInteractable()) return;
    if (onAnyClick) onAnyClick(*this);
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}

void Button::OnPointerUp(PointerEventData&) {
    SetPressed(false);
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::OnDisable() {
    SetPressed(false);
    if (Graphic* g = TargetGraphic()) g->SetTint({1, 1, 1, 1});
}

Image* Button::image() const {
    return dynamic_cast<Image*>(TargetGraphic());
}

Graphic* Button::TargetGraphic() const {
    if (targetGraphic) return targetGraphic.Get();
    RefreshLookups();
    return m_ownGraphic;
}

void Button::SetPressed(bool pressed) {
    // Without this return a second press would save the already shrunk scale: at pressedScale 0.9,
    // 1 becomes 0.9, then 0.81, and the release would restore 0.9.
    if (pressed == m_pressed) return;
    m_pressed = pressed;
    if (pressedScale != 1) {
        if (pressed) {
            m_releasedScale = transform().localScale;
            transform().localScale = m_releasedScale * pressedScale;
        } else {
            transform().localScale = m_releasedScale;
        }
    }
    ApplyTransition();
}

void Button::ApplyTransition() {
    // A button that loses interactability while held is released here, which restores its scale.
    // SetPressed clears m_pressed before calling back, so the nested call does not recurse again.
    if (m_pressed && !IsInteractable()) SetPressed(false);
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        g->SetTint({1, 1, 1, 1});
        return;
    }
    if (!IsInteractable() && enabled())
        g->SetTint(colors.disabledColor);
    else if (m_pressed)
        g->SetTint(colors.pressedColor);
    else
        g->SetTint(colors.normalColor);
}

}  // namespace rf
