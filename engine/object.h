#pragma once
// Liveness for engine objects: every object holds a numbered slot in one table while it lives,
// and the slot's count moves on when it goes, so a weak reference that noted the slot and the
// count can tell whether its target is still there. A level makes and drops thousands of
// objects: a slot costs four bytes in a table that stays in cache, where a block of its own
// per object would be one more allocation and one more cold read for every check. Objects
// belong to the game thread.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/pool.h"

namespace rf {

namespace liveness {

// Slot 0 is never handed out: a zero key names no object.
struct Key {
    uint32_t slot = 0;
    uint32_t count = 0;
};

struct Table {
    uint32_t* counts = nullptr;  // per slot, the count its live object noted
    uint32_t size = 0;
    uint32_t capacity = 0;
    uint32_t* free = nullptr;  // released slots, the latest on top so the table stays dense
    uint32_t freeCount = 0;
    uint32_t freeCapacity = 0;
};
inline Table g_table;

Key Take();
void Release(Key key) noexcept;
inline bool Alive(Key key) { return key.slot != 0 && g_table.counts[key.slot] == key.count; }

}  // namespace liveness

class Object {
public:
    Object() : m_key(liveness::Take()) {}
    virtual ~Object() { liveness::Release(m_key); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Scene objects and components come from the pool: a level makes and drops thousands.
    static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { pool::Free(p, bytes); }

    liveness::Key LivenessKey() const { return m_key; }

private:
    liveness::Key m_key;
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
        m_key = target ? static_cast<const Object*>(target)->LivenessKey() : liveness::Key{};
    }
    T* Get() const { return liveness::Alive(m_key) ? m_ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* m_ptr = nullptr;
    liveness::Key m_key;
};

}  // namespace rf
