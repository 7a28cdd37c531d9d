#pragma once
// The world: the scene tree, the frame loop, scene loading, object templates,
// the destroy queue, routines, delayed calls and main-thread posts.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/time.h"

namespace rf {

// Per-frame systems (tweens, animation, particles, audio) hook in here.
enum class TickPhase { Fixed, Update, Late };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run; one at a time.
    static World& Current();
    static bool HasCurrent();

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame; destroying twice is harmless.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(SceneObject* object);
    // Destroys these objects now, in order; siblings are best given in their order in the tree,
    // so that a long sibling list is closed up once rather than after each.
    void DestroyImmediate(const std::vector<SceneObject*>& objects);
    void DontDestroyOnLoad(SceneObject* object);
    bool IsKeptOnLoad(const SceneObject* object) const;

    using SceneBuilder = std::function<void(World&)>;
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // Replaces the scene at the end of this frame (objects kept on load survive).
    void LoadScene(const std::string& name);
    // Replaces the scene now; for start-up and tests.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveScene() const { return m_activeScene; }

    // One frame of dt real seconds (game time advances by dt × time scale).
    void Step(float dt);
    void StepFrames(int frames, float dt = 1.f / 60.f);
    void StepSeconds(float seconds, float dt = 1.f / 60.f);

    // Sends OnApplicationPause to every live component.
    void SetApplicationPaused(bool paused);

    const SceneObject::ChildList& Roots() const { return m_roots; }
    // First active object with that name anywhere (depth first over roots).
    SceneObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : m_roots)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : m_roots) {
            auto v = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), v.begin(), v.end());
        }
        return out;
    }

    // Runs fn on the main thread at the start of a later frame, after a real-time delay.
    void Post(std::function<void()> fn, float delayRealSeconds = 0);

    int AddTicker(TickPhase phase, std::function<void()> tick);
    void RemoveTicker(int id);

    // Changes whenever objects are created, destroyed, moved in the tree or gain or lose a
    // component; caches over the tree compare it to know when to rebuild. Drawn from one
    // count for every world, so a value never stands for two trees. A change only marks the
    // world; the next value is drawn when someone asks, so building thousands of objects
    // costs one flag each.
    uint64_t HierarchyVersion() const {
        if (m_hierarchyChanged) {
            m_hierarchyVersion = NextHierarchyVersion();
            m_hierarchyChanged = false;
        }
        return m_hierarchyVersion;
    }
    void HierarchyChanged() { m_hierarchyChanged = true; }

    // Internals used by components and routines.
    RoutineHandle StartRoutine(Component* host, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    void StopRoutinesOf(const Component* host);
    void ScheduleInvoke(Component* host, const std::string& name, float delay, float repeat);
    void CancelInvokes(const Component* host, const std::string* name);
    bool IsInvoking(const Component* host, const std::string& name) const;
    void OnComponentAttached(Component* c);
    void OnActiveChanged(SceneObject* object, bool wasActive);
    void OnComponentEnabledChanged(Component* c);

private:
    friend class Transform;
    static uint64_t NextHierarchyVersion();
    void RunStarts();
    void RunRoutines(bool endOfFrame);
    void ResumeRoutine(RoutineState* s);
    void EndRoutine(RoutineState* s);  // logs a failure and frees a finished or stopped routine
    void StopRoutine(RoutineState* s);
    void RunInvokes();
    void RunPosts();
    void RunTickers(TickPhase phase);
    void FlushDestroyQueue();
    void DestroyNow(SceneObject* object);
    void SweepUnlinked();
    void CompactComponents();  // drops the entries of destroyed components
    // True when some component in the tree ever hosted a routine or an invoke.
    bool CallDisableDestroy(SceneObject* object);
    void EnableTree(SceneObject* object);
    void DisableTree(SceneObject* object);
    void ApplySceneLoad();
    void ForEachComponent(const std::function<void(Component*)>& fn);

    // A hook's components in attach order. Entries are plain pointers: a component leaves
    // every list (its entry emptied) before it is freed, and holes are swept after a pass.
    struct HookList {
        struct Entry {
            uint64_t order;
            Component* component;
        };
        std::vector<Entry> entries;
        size_t cursor = 0;  // the entry being visited while a pass runs
        bool running = false;
        bool holes = false;
        void Insert(Component* c);
        void Remove(Component* c);
        void Sweep();
    };
    enum ListIndex { kStarts, kFixed, kUpdates, kLates, kListCount };
    // Puts c into exactly the lists whose hooks it should get now.
    void Relist(Component* c);
    template <class F>
    void RunList(ListIndex list, F&& visit);

    SceneObject::ChildList m_roots;
    std::vector<Ref<SceneObject>> m_kept;
    std::vector<Ref<Component>> m_components;  // every attached component, in order
    bool m_componentsHaveHoles = false;
    SceneObject::ChildList* m_unlinked = nullptr;  // a sibling list with empty slots
    size_t m_unlinkedNext = 0;  // where the next removal from it is likely
    HookList m_lists[kListCount];
    uint64_t m_nextOrder = 1;
    mutable uint64_t m_hierarchyVersion = 0;
    mutable bool m_hierarchyChanged = true;
    std::vector<Ref<SceneObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<std::shared_ptr<RoutineState>> m_routines;
    uint64_t m_hostsMarked = 0;  // counts routines started and invokes scheduled
    bool m_routinesEnded = false;  // some routine in the list has ended: sweep it out
    struct InvokeEntry {
        Ref<Component> host;
        std::string name;
        float due;
        float repeat;
        bool cancelled = false;
    };
    std::vector<InvokeEntry> m_invokes;
    struct Posted {
        std::function<void()> fn;
        float due;
        long order;
    };
    std::vector<Posted> m_posts;
    std::vector<Posted> m_duePosts;
    long m_postOrder = 0;
    struct Ticker {
        int id;
        TickPhase phase;
        std::function<void()> tick;
    };
    std::deque<Ticker> m_tickers;  // a deque: a tick may add a ticker while it runs
    int m_tickerPasses = 0;
    int m_nextTicker = 1;
    float m_fixedAccumulator = 0;
    double m_nextSettingsRetry = 0;  // real seconds
    void RetryUnwrittenSettings();
    std::string m_activeScene;
    std::string m_pendingScene;
    bool m_tearingDown = false;
};

// Object templates: named builders that create an object tree under a parent.
class Templates {
public:
    using Builder = std::function<SceneObject*(SceneObject* parent)>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // nullptr (and an error logged) for an unknown name.
    static SceneObject* Instantiate(const std::string& name, SceneObject* parent);
    static std::vector<std::string> Names();
};

// A template reference held in a field, e.g. `ObjectTemplate bridgeTemplate{"BridgeModel"}`.
struct ObjectTemplate {
    std::string name;
    explicit operator bool() const { return !name.empty() && Templates::Has(name); }
    SceneObject* Instantiate(SceneObject* parent) const { return Templates::Instantiate(name, parent); }
};

// A template whose root carries a component of type T.
template <class T>
struct TypedTemplate {
    std::string name;
    explicit operator bool() const { return !name.empty() && Templates::Has(name); }
    T* Instantiate(SceneObject* parent) const {
        SceneObject* o = Templates::Instantiate(name, parent);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

}  // namespace rf
