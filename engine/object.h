#pragma once
// Liveness for engine objects: every object owns a small control block that
// outlives it, so weak references can tell when their target is gone.
#include <cstddef>
#include <memory>

#include "engine/pool.h"

namespace rf {

class Object {
public:
    Object() : m_control(std::allocate_shared<Control>(PoolAllocator<Control>())) {}
    virtual ~Object() { m_control->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Scene objects and components, and their control blocks, come from the pool: a level
    // makes and drops thousands of them.
    static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { pool::Free(p, bytes); }

    struct Control {
        bool alive = true;
    };
    const std::shared_ptr<Control>& ControlBlock() const { return m_control; }

private:
    std::shared_ptr<Control> m_control;
};

// A weak reference: empty once its target is destroyed. `if (ref)` is the
// liveness check; dereferencing an empty reference is a programming error.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        m_ptr = target;
        m_control = target ? static_cast<const Object*>(target)->ControlBlock() : nullptr;
    }
    T* Get() const { return (m_control && m_control->alive) ? m_ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    // For a pass that checks many references whose targets may be cold.
    void PrefetchLiveness() const { __builtin_prefetch(m_control.get()); }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<Object::Control> m_control;
};

}  // namespace rf
