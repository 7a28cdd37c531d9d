#pragma once
// The message bus keyed by event names. Event objects (one per declared event
// class, made by the manager) and listeners (declared handler methods of
// registered owners) receive each Send in registration order; a failing
// receiver is logged and the others still receive the event. Main thread only.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object.h"
#include "game/framework/EventListener.h"
#include "game/framework/GEventAttribute.h"
#include "game/framework/IEvent.h"

namespace rf {

class EventManager {
public:
    EventManager();

    // Rebuilds both registries from the declarations.
    void Init();

    // Registers the handler methods declared for T. The owner is tracked: once
    // it is destroyed (an engine object) or released (a shared owner) it
    // receives nothing more and is swept out by the next Unregister.
    template <class T>
    void Register(T* obj) {
        static_assert(std::is_base_of_v<Object, T>,
                      "register engine objects by pointer and other owners by shared_ptr");
        if (!obj) return;
        Ref<T> ref(obj);
        RegisterOwner(obj, typeid(T), [ref] { return static_cast<bool>(ref); });
    }
    template <class T>
    void Register(const std::shared_ptr<T>& obj) {
        if (!obj) return;
        std::weak_ptr<T> weak = obj;
        RegisterOwner(obj.get(), typeid(T), [weak] { return !weak.expired(); });
    }
    // Removes the owner's listeners and those of owners that are gone.
    void Unregister(const void* obj);
    template <class T>
    void Unregister(const std::shared_ptr<T>& obj) {
        Unregister(static_cast<const void*>(obj.get()));
    }

    void Send(const std::string& type);
    template <class T>
    void Send(const std::string& type, const T& a) {
        SendPayload(type, std::any(a));
    }
    void Send(const std::string& type, const char* a) { SendPayload(type, std::any(std::string(a))); }

    // Listeners registered under a name, shared by every manager.
    static const std::vector<EventListener>* ListenersOf(const std::string& type);

private:
    void RegisterEvent(const std::string& eventType, std::shared_ptr<IEvent> e);
    void RegisterOwner(void* obj, std::type_index type, std::function<bool()> alive);
    void SendPayload(const std::string& type, const std::any& a);

    std::map<std::string, std::vector<std::shared_ptr<IEvent>>> allEvents;
    static std::map<std::string, std::vector<EventListener>>& listeners();
};

}  // namespace rf
