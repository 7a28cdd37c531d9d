#include "engine/ui/button.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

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
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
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
    return GetComponent<Graphic>();
}

void Button::SetPressed(bool pressed) {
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
