#pragma once
// Holds the one instance of a plain (non-component) class. T may keep its
// constructor private and befriend Singleton<T>.
#include <memory>

namespace rf {

template <class T>
class Singleton {
public:
    // Makes a new T and stores it, replacing any earlier one. Holders of the
    // earlier instance (the Game locator) keep it alive.
    static void Create() { instance = std::shared_ptr<T>(new T()); }
    // The stored object; empty before the first Create.
    static const std::shared_ptr<T>& Instance() { return instance; }
    static void Destroy() { instance.reset(); }

private:
    static inline std::shared_ptr<T> instance;
};

}  // namespace rf
