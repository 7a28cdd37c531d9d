#include "engine/object.h"

#include <cstdlib>
#include <new>

namespace rf::liveness {
namespace {

// The table's storage comes from malloc and is never given back: objects made or dropped by
// static destructors at exit still find it.
template <class T>
void Grow(T*& items, uint32_t& capacity) {
    const uint32_t next = capacity ? capacity * 2 : 1024;
    auto* grown = static_cast<T*>(std::realloc(items, next * sizeof(T)));
    if (!grown) throw std::bad_alloc();
    items = grown;
    capacity = next;
}

}  // namespace

Key Take() {
    Table& t = g_table;
    if (t.freeCount > 0) {
        const uint32_t slot = t.free[--t.freeCount];
        return Key{slot, t.counts[slot]};
    }
    if (t.size == 0) {  // slot 0 stays unused
        Grow(t.counts, t.capacity);
        t.counts[0] = 0;
        t.size = 1;
    }
    if (t.size == t.capacity) Grow(t.counts, t.capacity);
    // The free list has room for every slot, so releasing one never needs to allocate.
    if (t.freeCapacity < t.capacity) {
        auto* grown = static_cast<uint32_t*>(std::realloc(t.free, t.capacity * sizeof(uint32_t)));
        if (!grown) throw std::bad_alloc();
        t.free = grown;
        t.freeCapacity = t.capacity;
    }
    const uint32_t slot = t.size++;
    t.counts[slot] = 1;
    return Key{slot, 1};
}

void Release(Key key) noexcept {
    if (key.slot == 0) return;
    Table& t = g_table;
    ++t.counts[key.slot];
    t.free[t.freeCount++] = key.slot;
}

}  // namespace rf::liveness
