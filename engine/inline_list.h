#pragma once
// A list that keeps its first N entries inside itself and moves to a pool block only past
// them: most scene objects carry one or two components, and a list of its own would be one
// more allocation, and one more cold read when the object is torn down.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "engine/pool.h"

namespace rf {

template <class T, std::size_t N>
class InlineList {
public:
    InlineList() = default;
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;
    ~InlineList() {
        clear();
        if (m_data != Inline()) pool::Free(m_data, m_capacity * sizeof(T));
    }

    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }

    void push_back(T&& value) {
        if (m_size == m_capacity) Grow();
        new (m_data + m_size) T(std::move(value));
        ++m_size;
    }
    // Shifts the later entries down; returns where the next one now is.
    T* erase(T* at) {
        for (T* p = at; p + 1 < end(); ++p) *p = std::move(p[1]);
        --m_size;
        m_data[m_size].~T();
        return at;
    }
    // Destroys the entries first to last.
    void clear() {
        for (std::size_t i = 0; i < m_size; ++i) m_data[i].~T();
        m_size = 0;
    }

private:
    T* Inline() { return std::launder(reinterpret_cast<T*>(m_inline)); }
    void Grow() {
        const std::size_t capacity = m_capacity * 2;
        T* grown = static_cast<T*>(pool::Allocate(capacity * sizeof(T)));
        for (std::size_t i = 0; i < m_size; ++i) {
            new (grown + i) T(std::move(m_data[i]));
            m_data[i].~T();
        }
        if (m_data != Inline()) pool::Free(m_data, m_capacity * sizeof(T));
        m_data = grown;
        m_capacity = static_cast<uint32_t>(capacity);
    }

    T* m_data = Inline();
    uint32_t m_size = 0;
    uint32_t m_capacity = N;
    alignas(T) unsigned char m_inline[N * sizeof(T)];
};

}  // namespace rf
