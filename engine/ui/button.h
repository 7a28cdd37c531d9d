#pragma once
// A pressable control: click handlers, an interactable switch and a pressed
// transition (a colour tint on its graphic and, optionally, a scale).
#include <functional>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace rf {

class Image;
class CanvasGroup;

// A list of click handlers, called in the order they were added.
class ButtonClickedEvent {
public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> handler);
    void RemoveListener(int id);
    void RemoveAllListeners() { m_handlers.clear(); }
    int ListenerCount() const { return static_cast<int>(m_handlers.size()); }
    // Calls every handler; a failing handler is logged and the others still run.
    void Invoke();

private:
    std::vector<std::pair<int, std::function<void()>>> m_handlers;
    int m_nextId = 1;
};

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    enum class Transition { None, ColorTint };

    ButtonClickedEvent onClick;
    // Runs before the handlers of every click of any button: what all buttons do alike
    // (the game's click sound). Empty: nothing.
    static inline std::function<void(Button&)> onAnyClick;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic the tint goes to; when unset, the graphic on the same object.
    Ref<Graphic> targetGraphic;
    // Scale applied while pressed (1: none).
    float pressedScale = 1;

    // The target graphic when it is an image.
    Image* image() const;

    // Interactable, enabled, active, and not under a non-interactable canvas group.
    bool IsInteractable() const;
    // A click: the handlers run when the button is interactable.
    void Click();
    bool isPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    void OnEnable() override { ApplyTransition(); }
    void Update() override { ApplyTransition(); }
    void OnDisable() override;

private:
    Graphic* TargetGraphic() const;
    void ApplyTransition();
    void SetPressed(bool pressed);
    // The graphic on this object and the canvas groups above, found again only when the tree
    // changed: Update asks for them every frame.
    void RefreshLookups() const;
    bool GroupsAllowInteraction() const;

    struct GroupAt {
        const CanvasGroup* group;
        int depth;  // 0: on this object, 1: its parent, ...
    };
    mutable uint64_t m_lookupVersion = 0;
    mutable Graphic* m_ownGraphic = nullptr;
    mutable std::vector<GroupAt> m_groups;

    bool m_pressed = false;
    Vec3 m_releasedScale{1, 1, 1};
};

}  // namespace rf
