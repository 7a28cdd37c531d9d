#pragma once
// The declarations the event bus finds at start: which classes are event
// classes (GEventAttribute) and which methods are handlers
// (GEventMethodAttribute), each under one or more event names. C++ has no
// attributes to scan, so the declarations are a table filled in code:
//
//   EventDeclarations::DeclareClass<RateEvent>("RateEvent", {{EventName::Rate}});
//   EventDeclarations::DeclareMethod(&Shop::OnCoins, {{EventName::CoinChanged}});
#include <any>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/framework/IEvent.h"

namespace rf {

struct GEventAttribute {
    std::string Type;
};

struct GEventMethodAttribute {
    std::string Type;
};

class EventDeclarations {
public:
    struct EventClass {
        std::string className;
        std::vector<GEventAttribute> declarations;
        // A new instance as an event object, or null when the class is not one.
        std::function<std::shared_ptr<IEvent>()> create;
    };

    // A handler method: nothing or one payload; at most one of the two invokers is set.
    struct Method {
        std::vector<GEventMethodAttribute> declarations;
        std::string identity;  // the same for every declaration of one method
        int parameterCount = 0;
        std::function<void(void* owner)> call0;
        std::function<void(void* owner, const std::any&)> call1;
    };

    template <class T>
    static void DeclareClass(std::string className, std::vector<GEventAttribute> declarations) {
        EventClass c;
        c.className = std::move(className);
        c.declarations = std::move(declarations);
        c.create = []() -> std::shared_ptr<IEvent> {
            auto instance = std::make_shared<T>();
            if constexpr (std::is_base_of_v<IEvent, T>)
                return instance;
            else
                return nullptr;
        };
        Classes().push_back(std::move(c));
    }

    template <class T>
    static void DeclareMethod(void (T::*method)(), std::vector<GEventMethodAttribute> declarations) {
        Method m;
        m.declarations = std::move(declarations);
        m.identity = Identity(method);
        m.parameterCount = 0;
        m.call0 = [method](void* owner) { (static_cast<T*>(owner)->*method)(); };
        MethodsOf(typeid(T)).push_back(std::move(m));
    }
    template <class T>
    static void DeclareMethod(void (T::*method)(const std::any&),
                              std::vector<GEventMethodAttribute> declarations) {
        Method m;
        m.declarations = std::move(declarations);
        m.identity = Identity(method);
        m.parameterCount = 1;
        m.call1 = [method](void* owner, const std::any& a) { (static_cast<T*>(owner)->*method)(a); };
        MethodsOf(typeid(T)).push_back(std::move(m));
    }
    // A method of more parameters is declared but never becomes a handler.
    template <class T, class A, class B, class... More>
    static void DeclareMethod(void (T::*)(A, B, More...), std::vector<GEventMethodAttribute> declarations) {
        Method m;
        m.declarations = std::move(declarations);
        m.parameterCount = 2 + static_cast<int>(sizeof...(More));
        MethodsOf(typeid(T)).push_back(std::move(m));
    }

    // Every declared event class, the game's own first.
    static std::vector<EventClass>& Classes();
    // The handler methods declared for a class, in declaration order.
    static std::deque<Method>& MethodsOf(std::type_index type);
    // Removes what was declared after the game's own classes (for tests).
    static void ResetToBuiltIn();

private:
    template <class M>
    static std::string Identity(M method) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }
};

}  // namespace rf
