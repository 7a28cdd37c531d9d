#pragma once
// Builds its object's parts the first time the object is shown. A board has a hundred cells
// and most of a cell's models (block, car to collect, door, pin ball, effects) stay hidden
// for the whole level, so they are made only when a cell first shows them.

#include "engine/engine.h"

namespace rf::content {

class BuiltWhenShown : public Component {
public:
    explicit BuiltWhenShown(void (*build)(SceneObject&)) : m_build(build) {}

    void OnEnable() override {
        if (!m_build) return;
        auto build = m_build;
        m_build = nullptr;
        build(gameObject());
    }
    bool IsBuilt() const { return !m_build; }

private:
    void (*m_build)(SceneObject&) = nullptr;
};

}  // namespace rf::content
