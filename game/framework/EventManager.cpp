/*
 * Turns the declarations into two registries and delivers events from them. Init gives the manager
 * its own event objects, one per declared name of a class, while listeners live in a static map
 * shared by every manager. A send runs the name's event objects first and its listeners second,
 * each from a copy of the list, so a receiver may register or unregister during delivery.
 * Listeners added meanwhile wait for the next send.
 */
#include "game/framework/EventManager.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/log.h"
#include "game/framework/EventName.h"
#include "game/framework/Events.h"

namespace rf {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // Returns a malloc'ed buffer, hence the free below; on failure it is null, which free accepts,
    // and the raw name is used.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && readable) ? readable : type.name();
    std::free(readable);
    return out;
}

namespace {

// Must match the number of add calls below, since ResetToBuiltIn cuts the class list to this
// length.
const size_t kBuiltInClasses = 6;

std::vector<EventDeclarations::EventClass> BuiltInClasses() {
    std::vector<EventDeclarations::EventClass> out;
    // The type_identity tag carries T into the lambda without constructing an event.
    auto add = [&out](auto tag, const char* name, const char* type) {
        using T = typename decltype(tag)::type;
        out.push_back({name, {{type}}, []() -> std::shared_ptr<IEvent> { return std::make_shared<T>(); }});
    };
    add(std::type_identity<TestEvent>{}, "TestEvent", "EventName.Test");
    add(std::type_identity<StartGameSoloEvent>{}, "StartGameSoloEvent", EventName::StartGameSolo);
    add(std::type_identity<StartGameVersusEvent>{}, "StartGameVersusEvent", EventName::StartGameVersus);
    add(std::type_identity<GotoShopEvent>{}, "GotoShopEvent", EventName::GotoShop);
    add(std::type_identity<ShowRankEvent>{}, "ShowRankEvent", EventName::ShowRank);
    add(std::type_identity<RateEvent>{}, "RateEvent", EventName::Rate);
    return out;
}

// Created on first call, so declarations made during static initialisation work whatever the order
// of the source files.
std::map<std::type_index, std::deque<EventDeclarations::Method>>& MethodTable() {
    static std::map<std::type_index, std::deque<EventDeclarations::Method>> table;
    return table;
}

// Runs one receiver; what it throws is logged and delivery goes on.
template <class F>
void Deliver(const std::string& type, F&& receive) {
    try {
        receive();
    } catch (const std::exception& e) {
        Log::Error("event '" + type + "': " + e.what());
    } catch (...) {
        Log::Error("event '" + type + "': unknown error");
    }
}

}  // namespace

std::vector<EventDeclarations::EventClass>& EventDeclarations::Classes() {
    static std::vector<EventClass> classes = BuiltInClasses();
    return classes;
}

// A class without handlers gets an empty entry here, so callers need no missing case.
std::deque<EventDeclarations::Method>& EventDeclarations::MethodsOf(std::type_index type) {
    return MethodTable()[type];
}

// Listeners already registered hold their own copies of the invokers and stay until Init or
// Unregister.
void EventDeclarations::ResetToBuiltIn() {
    Classes().resize(kBuiltInClasses);
    MethodTable().clear();
}

std::map<std::string, std::vector<EventListener>>& EventManager::listeners() {
    static std::map<std::string, std::vector<EventListener>> shared;
    return shared;
}

EventManager::EventManager() {
    Init();
}

void EventManager::Init() {
    allEvents.clear();
    // The map is shared, so constructing another manager also drops the listeners registered
    // through earlier ones; owners have to register after that.
    listeners().clear();
    for (const auto& c : EventDeclarations::Classes()) {
        for (const auto& declaration : c.declarations) {
            // Called once per declaration: a class declared under two names gets two separate
            // instances.
            std::shared_ptr<IEvent> e = c.create();
            if (e)
                RegisterEvent(declaration.Type, std::move(e));
            else
                Log::Error(c.className + " 没有继承IEvent");
        }
    }
}

void EventManager::RegisterEvent(const std::string& eventType, std::shared_ptr<IEvent> e) {
    auto& list = allEvents[eventType];
    // Compares pointers, so two instances of the same class under one name are both kept.
    for (const auto& existing : list)
        if (existing == e) return;
    list.push_back(std::move(e));
}

// The type is the static one given to Register, so handlers declared for a base class are not
// found. The invokers cast obj back to exactly that type.
void EventManager::RegisterOwner(void* obj, std::type_index type, std::function<bool()> alive) {
    for (const auto& m : EventDeclarations::MethodsOf(type)) {
        if (m.parameterCount > 1) continue;
        for (const auto& declaration : m.declarations) {
            EventListener l;
            l.obj = obj;
            l.type = declaration.Type;
            l.method = m.identity;
            l.IsAlive = alive;
            if (m.parameterCount == 0) {
                auto call = m.call0;
                l.funcDelegate = [call, obj] { call(obj); };
            } else {
                auto call = m.call1;
                l.funcOneParamDelegate = [call, obj](const std::any& a) { call(obj, a); };
            }
            auto& list = listeners()[l.type];
            bool known = false;
            // Registering an owner again adds nothing for a name and method it already has.
            for (const auto& existing : list) known = known || existing.IsEqual(l, m.parameterCount);
            if (!known) list.push_back(std::move(l));
        }
    }
}

// Names stay in the map with an empty list, so ListenersOf then returns an empty vector, not null.
void EventManager::Unregister(const void* obj) {
    for (auto& [type, list] : listeners()) {
        std::erase_if(list, [obj](const EventListener& l) {
            return l.obj == obj || !l.obj || (l.IsAlive && !l.IsAlive());
        });
    }
}

void EventManager::Send(const std::string& type) {
    if (auto it = allEvents.find(type); it != allEvents.end()) {
        auto receivers = it->second;
        for (const auto& e : receivers)
            if (e) Deliver(type, [&] { e->Handle(); });
    }
    if (auto it = listeners().find(type); it != listeners().end()) {
        // A listener unregistered by an earlier receiver is still in this copy and gets the
        // current event, provided its owner is alive.
        auto receivers = it->second;
        for (const auto& l : receivers) {
            // Checked just before each call because an earlier receiver may have destroyed this
            // owner.
            if (l.IsAlive && !l.IsAlive()) continue;
            Deliver(type, [&] {
                // Thrown inside Deliver, so the mismatch is logged and the remaining listeners
                // still run.
                if (!l.funcDelegate)
                    throw NotImplementedError(
                        "the listener's handler needs a payload; Send without one cannot reach it");
                l.funcDelegate();
            });
        }
    }
}

void EventManager::SendPayload(const std::string& type, const std::any& a) {
    if (auto it = allEvents.find(type); it != allEvents.end()) {
        auto receivers = it->second;
        for (const auto& e : receivers)
            if (e) Deliver(type, [&] { e->Handle(a); });
    }
    if (auto it = listeners().find(type); it != listeners().end()) {
        auto receivers = it->second;
        for (const auto& l : receivers) {
            if (l.IsAlive && !l.IsAlive()) continue;
            Deliver(type, [&] {
                if (!l.funcOneParamDelegate)
                    throw NotImplementedError(
                        "the listener's handler takes no payload; Send with one cannot reach it");
                l.funcOneParamDelegate(a);
            });
        }
    }
}

// The pointer leads into the shared map and is invalid once Init clears it.
const std::vector<EventListener>* EventManager::ListenersOf(const std::string& type) {
    auto it = listeners().find(type);
    return it == listeners().end() ? nullptr : &it->second;
}

}  // namespace rf
