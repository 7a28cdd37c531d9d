#pragma once
// Scene objects, their transforms and components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/inline_list.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/routine.h"

namespace rf {

class SceneObject;
class Component;
class World;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    SceneObject& gameObject() const { return m_owner; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Moves the object under another parent (nullptr: a root of the world).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by name, or by a path of names separated by '/'.
    Transform* Find(const std::string& path) const;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }
    void SetLocalPositionZ(float z) { localPosition.z = z; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }

private:
    SceneObject& m_owner;
};

class SceneObject : public Object {
public:
    // A child list comes from the pool; the first two components sit in the object itself.
    using ChildList =
        std::vector<std::unique_ptr<SceneObject>, PoolAllocator<std::unique_ptr<SceneObject>>>;
    using ComponentList = InlineList<std::unique_ptr<Component>, 2>;

    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    World& world() const { return m_world; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    // Destroy was called on it or on an object above it.
    bool IsDestroying() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (o->m_destroying) return true;
        return false;
    }
    // Builds the object's parts the first time it is active in the hierarchy (at once if it is
    // now): a board has thousands of models that mostly stay hidden for a whole level.
    void BuildWhenShown(void (*build)(SceneObject&));
    bool IsBuilt() const { return !m_buildWhenShown; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), T::template HooksOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : m_children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const ComponentList& Components() const { return m_components; }

    SceneObject* parent() const { return m_parent; }
    const ChildList& Children() const { return m_children; }
    // First descendant with this name (depth first); inactive ones included.
    SceneObject* FindDescendant(const std::string& name) const;
    // Full path from the root, names joined by '/'.
    std::string Path() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> c, uint8_t hooks);
    // Recomputes the cached hierarchy flag of this subtree after a change above or here.
    void RefreshActiveInHierarchy();
    void RunPendingBuild();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : m_children) ch->CollectInChildren<T>(out, includeInactive);
    }

    World& m_world;
    Transform m_transform;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;  // kept by SetActive and SetParent
    bool m_destroying = false;
    void (*m_buildWhenShown)(SceneObject&) = nullptr;
    SceneObject* m_parent = nullptr;
    ChildList m_children;
    ComponentList m_components;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& gameObject() const { return *m_object; }
    Transform& transform() const { return m_object->transform(); }
    World& world() const { return m_object->world(); }

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const {
        return m_enabled && m_awoken && !m_destroyed && m_object && m_object->activeInHierarchy();
    }

    template <class T>
    T* GetComponent() const {
        return m_object->GetComponent<T>();
    }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Frame-stepped routines; the first step runs inside StartRoutine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();

    // Delayed calls by name, in game time. A name must be registered first.
    void RegisterInvokable(const std::string& name, std::function<void()> fn);
    void Invoke(const std::string& name, float delaySeconds);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    // Runs a registered operation now (animation events use this); false when unknown.
    bool CallNamed(const std::string& name);
    bool HasNamed(const std::string& name) const;

    // The frame loop keeps one list per hook and visits only components that override it.
    enum HookBits : uint8_t {
        kStartPending = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8,  // lists
        kOnDisable = 16, kOnDestroy = 32,  // teardown skips the calls a type does not take
    };
    template <class T>
    static constexpr uint8_t HooksOf() {
        // T is the exact type being added: a hook named through Component is not overridden.
        uint8_t bits = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>) bits |= kOnDisable;
        if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>) bits |= kOnDestroy;
        // A type that neither starts nor takes a frame hook never joins a list: a board's
        // thousands of renderers cost the frame loop nothing.
        constexpr uint8_t kFrameHooks = kFixedUpdate | kUpdate | kLateUpdate;
        if (!std::is_same_v<decltype(&T::Start), void (Component::*)()> || (bits & kFrameHooks)) bits |= kStartPending;
        return bits;
    }

private:
    friend class SceneObject;
    friend class World;
    SceneObject* m_object = nullptr;
    uint64_t m_order = 0;    // attach order: the order hooks run in
    uint8_t m_hooks = 0;     // HookBits this type takes part in
    uint8_t m_listed = 0;    // HookBits whose lists hold it now
    bool m_hadRoutine = false;  // lets teardown skip the routine and invoke lists
    bool m_hadInvoke = false;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;  // OnEnable ran and OnDisable has not
    bool m_destroyed = false;
    // A component names a few operations at most: a short list, searched in order, made on
    // the first name (most components have none) and taken from the pool like the component.
    struct Named {
        std::string name;
        std::function<void()> fn;
    };
    struct NamedList {
        std::vector<Named, PoolAllocator<Named>> entries;
        static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
        static void operator delete(void* p, std::size_t bytes) noexcept { pool::Free(p, bytes); }
    };
    std::unique_ptr<NamedList> m_named;
    const Named* FindNamed(const std::string& name) const;
};

}  // namespace rf
