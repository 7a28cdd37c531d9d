/*
 * Runs the life of a scene: it builds and destroys objects, calls their components' hooks and
 * drives each frame. Step advances the clocks, then runs posted calls, starts, fixed updates,
 * updates, routines, delayed calls and late updates, with queued destruction and a requested scene
 * change at the end. Per-frame hooks go through lists sorted by attach order, which Relist keeps
 * in line with each component's state. Hooks may alter the tree or the lists midway, so a removal
 * often leaves a hole that is closed later. Clocks, scene builders and templates are shared by all
 * worlds in the process.
 */
#include "engine/world.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/log.h"
#include "engine/settings/prefs.h"

namespace rf {
namespace {
World* g_current = nullptr;
// Summed as doubles so that small steps are not lost as the totals grow; Time and the waits get
// float copies. Game time follows the time scale, real time does not.
double g_gameTime = 0, g_realTime = 0;
bool g_endOfFrameWaits = false;  // some routine awaits the end of the frame: the pass for it runs

// A static inside a function is built on first use, so a registration made while other globals are
// still being initialised finds the table ready.
std::map<std::string, World::SceneBuilder>& SceneTable() {
    static std::map<std::string, World::SceneBuilder> t;
    return t;
}
std::map<std::string, Templates::Builder>& TemplateTable() {
    static std::map<std::string, Templates::Builder> t;
    return t;
}

// A failing hook is logged and play goes on, as an engine does.
template <class F>
void Guard(const char* what, Component* c, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + (c ? c->gameObject().name : std::string("?")) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + (c ? c->gameObject().name : std::string("?")) + ": unknown error");
    }
}

std::string Describe(std::exception_ptr e) {
    // An exception_ptr cannot be read directly; throwing it again is the way to reach its message.
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

namespace detail {
void ParkUntilEndOfFrame(RoutineState* s, coro::coroutine_handle<> h) {
    // Tells RunRoutines(true) that there is something to look for; without it that pass returns
    // before touching the list.
    g_endOfFrameWaits = true;
    Park(s, h, WaitKind::EndOfFrame);
}
void ParkUntil(RoutineState* s, coro::coroutine_handle<> h, std::function<bool()> pred) {
    Park(s, h, WaitKind::Until);
    s->predicate = std::move(pred);
}
float GameNow() { return static_cast<float>(g_gameTime); }
float RealNow() { return static_cast<float>(g_realTime); }
}  // namespace detail

uint64_t World::NextHierarchyVersion() {
    // One counter serves the whole process, so two worlds never draw the same number. The first
    // one handed out is 1.
    static std::atomic<uint64_t> versions{0};
    return versions.fetch_add(1, std::memory_order_relaxed) + 1;
}

World::World() {
    // The newest world becomes the current one, and the shared clocks start over with it.
    g_current = this;
    g_gameTime = g_realTime = 0;
    Time::Reset();
}

World::~World() {
    // Raised before any hook runs: from here Relist wants a component on no list, attached
    // components are not woken and changes of activity are ignored.
    m_tearingDown = true;
    for (auto& s : m_routines) {
        // Destroying a frame runs the destructors of its locals, which may refer to scene objects,
        // so the frames go while the objects still exist.
        if (s->root) s->root.destroy();
        s->root = nullptr;
    }
    m_routines.clear();
    // Every root gets its hooks before the first root is freed, so a hook can still reach objects
    // under another root.
    for (auto& r : m_roots) CallDisableDestroy(r.get());
    m_roots.clear();
    for (auto& l : m_lists) l.entries.clear();
    // A world built later may have taken over as current; its pointer must stay.
    if (g_current == this) g_current = nullptr;
}

// Needs a current world, since the pointer is dereferenced unchecked; HasCurrent tells whether
// there is one.
World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = obj.get();
    HierarchyChanged();
    if (parent) {
        raw->m_parent = parent;
        // Under an inactive parent the new object is inactive too, and what is attached to it is
        // not woken until EnableTree reaches it.
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
        // Built objects mostly hold a few parts: room for them at once spares regrowing.
        if (parent->m_children.capacity() == 0) parent->m_children.reserve(4);
        parent->m_children.push_back(std::move(obj));
    } else {
        m_roots.push_back(std::move(obj));
    }
    return raw;
}

void World::Destroy(SceneObject* object) {
    // Only the object is marked: its parts answer IsDestroying through it, and a level's
    // thousands of dropped parts are not walked one extra time.
    if (!object || object->IsDestroying()) return;
    object->m_destroying = true;
    // The object stays linked in the tree until FlushDestroyQueue. The mark set above makes a
    // second call in the meantime do nothing.
    m_destroyObjects.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->m_destroyed) return;
    // Marked before Relist, which works out the lists from the component's state at that moment.
    // OnDisable and OnDestroy wait for the flush.
    component->m_destroyed = true;
    Relist(component);
    m_destroyComponents.emplace_back(component);
}

void World::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    // The object is freed before this returns, so plain pointers into its subtree are dead
    // afterwards. The sweep then closes the slot it left among its siblings.
    DestroyNow(object);
    SweepUnlinked();
}

void World::DestroyImmediate(const std::vector<SceneObject*>& objects) {
    // A hook of one may destroy another further on.
    std::vector<Ref<SceneObject>> targets(objects.begin(), objects.end());
    for (auto& target : targets)
        if (SceneObject* o = target.Get()) DestroyNow(o);
    // One sweep serves the run: siblings removed one after another leave their slots open until
    // here, unless a hook or another list forces it earlier.
    SweepUnlinked();
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();
    // A scene load drops or keeps whole roots, so it is the topmost ancestor that gets recorded,
    // and everything under it is kept along with the object asked for.
    if (!IsKeptOnLoad(object)) m_kept.emplace_back(object);
}

bool World::IsKeptOnLoad(const SceneObject* object) const {
    for (auto& k : m_kept)
        if (k.Get() == object) return true;
    return false;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { SceneTable()[name] = std::move(builder); }
bool World::HasScene(const std::string& name) { return SceneTable().count(name) > 0; }

// Takes effect at the end of the Step in progress, or of the next one. A second request before
// then replaces the first.
void World::LoadScene(const std::string& name) { m_pendingScene = name; }

void World::LoadSceneNow(const std::string& name) {
    m_pendingScene = name;
    ApplySceneLoad();
}

void World::ApplySceneLoad() {
    // Taken out and cleared first, so that a LoadScene made by a hook or by the builder below
    // counts as a new request, handled at the end of a later Step.
    std::string name = std::move(m_pendingScene);
    m_pendingScene.clear();
    auto it = SceneTable().find(name);
    // An unknown name leaves the present scene standing, as nothing has been destroyed yet.
    if (it == SceneTable().end()) {
        Log::Error("scene '" + name + "' is not registered");
        return;
    }
    // Gathered before anything is destroyed, because DestroyNow empties slots in m_roots, the list
    // being read here.
    std::vector<SceneObject*> doomed;
    for (auto& r : m_roots)
        if (!IsKeptOnLoad(r.get())) doomed.push_back(r.get());
    for (auto* d : doomed) DestroyNow(d);
    SweepUnlinked();
    // Set before the builder runs, so code it calls already sees the new scene's name.
    m_activeScene = name;
    it->second(*this);
}

// ---- hook lists ----

void World::HookList::Insert(Component* c) {
    // Entries stay sorted by order, which Remove and the search below rely on. An emptied entry
    // keeps its order number, so holes do not disturb the sorting.
    if (entries.empty() || entries.back().order < c->m_order) {  // the usual case: a new component
        entries.push_back(Entry{c->m_order, c});
        return;
    }
    auto at = std::lower_bound(entries.begin(), entries.end(), c->m_order,
                               [](const Entry& e, uint64_t order) { return e.order < order; });
    if (at != entries.end() && at->order == c->m_order) {
        at->component = c;  // its emptied entry, still in place
        return;
    }
    // With orders 2, 5, 9 and a new 7, the index is 2. If 9 is being visited (cursor 2), the
    // insertion pushes it to 3 and the cursor follows; otherwise 9 would be visited twice. If 5 is
    // being visited, the cursor stays and 7 is still to come in this pass.
    size_t index = static_cast<size_t>(at - entries.begin());
    entries.insert(at, Entry{c->m_order, c});
    // An entry earlier than the one being visited was passed already this pass.
    if (running && index <= cursor) ++cursor;
}

void World::HookList::Remove(Component* c) {
    // A component often leaves a list from within its own visit, as in RunStarts, and is then
    // found without a search. It is emptied rather than erased, since erasing would shift the
    // entries under the running loop.
    if (running && cursor < entries.size() && entries[cursor].component == c) {  // the one being visited
        entries[cursor].component = nullptr;
        holes = true;
        return;
    }
    auto at = std::lower_bound(entries.begin(), entries.end(), c->m_order,
                               [](const Entry& e, uint64_t order) { return e.order < order; });
    if (at != entries.end() && at->component == c) {
        at->component = nullptr;
        holes = true;
    }
}

void World::HookList::Sweep() {
    // Holes left during a pass are closed when RunList ends. Those made between passes stay until
    // the next pass over the same list, which skips them.
    if (!holes || running) return;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.component; }),
                  entries.end());
    holes = false;
}

void World::Relist(Component* c) {
    // The lists the component belongs on now, as bits. Before its start that is at most the start
    // list; afterwards it is the update lists named in m_hooks. Callers may call this after any
    // change, as an unchanged answer costs nothing.
    uint8_t want = 0;
    if (!m_tearingDown && c->isActiveAndEnabled())
        want = c->m_hooks & (c->m_started ? (Component::kFixedUpdate | Component::kUpdate | Component::kLateUpdate)
                                          : Component::kStartPending);
    // Only differing bits are acted on. A component with start and update bits goes from
    // start-pending to update when m_started is set: both bits differ, so it leaves the one list
    // and joins the other.
    uint8_t change = want ^ c->m_listed;
    if (!change) return;
    // The order must match ListIndex, because RunList picks its list by that index while this loop
    // fills them by position.
    static constexpr uint8_t kBits[kListCount] = {Component::kStartPending, Component::kFixedUpdate,
                                                  Component::kUpdate, Component::kLateUpdate};
    for (int i = 0; i < kListCount; ++i) {
        if (!(change & kBits[i])) continue;
        if (want & kBits[i])
            m_lists[i].Insert(c);
        else
            m_lists[i].Remove(c);
    }
    c->m_listed = want;
}

// Visits the list in order. Components attached during the pass wait for the next frame, as
// do those that join the list at a place the pass has gone by.
template <class F>
void World::RunList(ListIndex index, F&& visit) {
    HookList& list = m_lists[index];
    // Whatever is attached during the pass gets this number or a higher one. If it is 8, the next
    // component gets order 8, fails the test 8 < 8 and is left for a later pass.
    const uint64_t attachedBefore = m_nextOrder;
    list.running = true;
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        // Copied, not referenced: the visit may insert into the list and move its storage.
        const HookList::Entry e = list.entries[list.cursor];
        if (e.component && e.order < attachedBefore) visit(e.component);
    }
    list.running = false;
    list.Sweep();
}

// ---- lifecycle ----

void World::OnComponentAttached(Component* c) {
    // Numbers only grow, so the hook lists visit components in the order they were attached.
    c->m_order = m_nextOrder++;
    HierarchyChanged();
    m_components.emplace_back(c);
    // On an inactive object Awake is put off until EnableTree runs for it.
    if (m_tearingDown || !c->gameObject().activeInHierarchy()) return;
    // The flag goes up before the call, so an activation caused by Awake itself does not wake the
    // component twice.
    c->m_awoken = true;
    Guard("Awake", c, [&] { c->Awake(); });
    // Everything is asked again because Awake may have disabled or destroyed the component,
    // switched its object off, or already brought about OnEnable.
    if (c->m_enabled && !c->m_destroyed && c->gameObject().activeInHierarchy() && !c->m_enableCalled) {
        c->m_enableCalled = true;
        Guard("OnEnable", c, [&] { c->OnEnable(); });
    }
    Relist(c);
}

void World::EnableTree(SceneObject* o) {
    if (!o->activeInHierarchy()) return;
    o->RunPendingBuild();
    // Counted by index with the size read each time round, since a hook may attach further
    // components and move the vector's storage.
    for (size_t i = 0; i < o->m_components.size(); ++i) {
        Component* c = o->m_components[i].get();
        if (c->m_destroyed) continue;
        if (!c->m_awoken) {
            c->m_awoken = true;
            Guard("Awake", c, [&] { c->Awake(); });
        }
        // An earlier hook in this loop may have switched the object off; the remaining components
        // must then not be enabled.
        if (c->m_enabled && !c->m_enableCalled && o->activeInHierarchy()) {
            c->m_enableCalled = true;
            Guard("OnEnable", c, [&] { c->OnEnable(); });
        }
        Relist(c);
    }
    for (size_t i = 0; i < o->m_children.size(); ++i) EnableTree(o->m_children[i].get());
}

void World::DisableTree(SceneObject* o) {
    for (size_t i = 0; i < o->m_components.size(); ++i) {
        Component* c = o->m_components[i].get();
        // Routines end here for good and do not go on when the object is activated again. Delayed
        // calls are not cancelled by this walk.
        StopRoutinesOf(c);
        if (c->m_enableCalled) {
            c->m_enableCalled = false;
            Guard("OnDisable", c, [&] { c->OnDisable(); });
        }
        Relist(c);
    }
    for (size_t i = 0; i < o->m_children.size(); ++i) DisableTree(o->m_children[i].get());
}

void World::OnActiveChanged(SceneObject* object, bool wasActive) {
    if (m_tearingDown) return;
    bool now = object->activeInHierarchy();
    // Switching an object under an inactive parent changes nothing in effect, so no hook runs.
    if (now == wasActive) return;
    if (now)
        EnableTree(object);
    else
        DisableTree(object);
}

void World::OnComponentEnabledChanged(Component* c) {
    // A component that has not been woken gets no OnEnable here; EnableTree calls Awake first and
    // then OnEnable.
    if (c->m_awoken && !c->m_destroyed && c->gameObject().activeInHierarchy()) {
        // m_enableCalled pairs the two hooks: OnDisable follows only an OnEnable, and setting the
        // same state twice calls nothing.
        if (c->m_enabled && !c->m_enableCalled) {
            c->m_enableCalled = true;
            Guard("OnEnable", c, [&] { c->OnEnable(); });
        } else if (!c->m_enabled && c->m_enableCalled) {
            c->m_enableCalled = false;
            Guard("OnDisable", c, [&] { c->OnDisable(); });
        }
    }
    Relist(c);
}

// A dropped level is cold by the time it goes: asking for the next objects and their parts
// while this one is torn down overlaps the waits on memory.
static void PrefetchNext(const SceneObject::ChildList& children, size_t i) {
    // The object two ahead is requested now so that one step later, when it is next in line, its
    // component list can be read with less waiting.
    if (i + 2 < children.size()) __builtin_prefetch(children[i + 2].get());
    if (i + 1 < children.size()) {
        // Its first components' addresses sit in the object itself.
        const auto& components = children[i + 1]->Components();
        for (size_t k = 0; k < components.size() && k < 2; ++k) __builtin_prefetch(components[k].get());
    }
}

// Runs OnDisable and OnDestroy through the subtree, parents before children, but unlinks and frees
// nothing. Returns whether any component met ever had a routine or a delayed call, which lets
// DestroyNow skip a second walk.
bool World::CallDisableDestroy(SceneObject* o) {
    bool hosted = false;
    for (auto& c : o->m_components) __builtin_prefetch(c.get());
    for (size_t i = 0; i < o->m_components.size(); ++i) {
        Component* c = o->m_components[i].get();
        hosted |= c->m_hadRoutine || c->m_hadInvoke;
        if (c->m_enableCalled) {
            c->m_enableCalled = false;
            // Without the bit in m_hooks both the call and the sweep before it are skipped, so a
            // long run of removals keeps its slots open.
            if (c->m_hooks & Component::kOnDisable) {
                SweepUnlinked();  // a hook may look anywhere in the tree
                Guard("OnDisable", c, [&] { c->OnDisable(); });
            }
        }
        if (c->m_awoken) {
            // Cleared before the call, so OnDestroy runs at most once, and not at all for a
            // component that was never woken.
            c->m_awoken = false;
            if (c->m_hooks & Component::kOnDestroy) {
                SweepUnlinked();
                Guard("OnDestroy", c, [&] { c->OnDestroy(); });
            }
        }
        c->m_destroyed = true;
        Relist(c);
    }
    for (size_t i = 0; i < o->m_children.size(); ++i) {
        PrefetchNext(o->m_children, i);
        hosted |= CallDisableDestroy(o->m_children[i].get());
    }
    return hosted;
}

void World::SweepUnlinked() {
    // At most one sibling list holds empty slots at a time, and m_unlinked points to it; null
    // means there are none to close.
    if (!m_unlinked) return;
    m_unlinked->erase(std::remove(m_unlinked->begin(), m_unlinked->end(), nullptr), m_unlinked->end());
    m_unlinked = nullptr;
}

// Removing objects one by one from the front of a long sibling list would shift it each time.
// Instead a removed object leaves an empty slot, swept once the run of removals from that list
// ends, and always before a component's own hook could see the tree.
void World::DestroyNow(SceneObject* object) {
    auto& list = object->m_parent ? object->m_parent->m_children : m_roots;
    // Teardown walks the subtree, which must not meet an empty slot; the list the object lies in
    // is swept only if a hook is about to run.
    if (m_unlinked && m_unlinked != &list) SweepUnlinked();
    // Compared after the hooks: a changed count means some component was given a routine or a
    // delayed call meanwhile, perhaps one whose flags had already been read.
    const uint64_t hostsBefore = m_hostsMarked;
    const bool hosted = CallDisableDestroy(object);
    struct Stop {
        static void Tree(World& w, SceneObject* o) {
            for (auto& c : o->m_components) {
                w.StopRoutinesOf(c.get());
                w.CancelInvokes(c.get(), nullptr);
            }
            for (auto& ch : o->m_children) Tree(w, ch.get());
        }
    };
    // Only a component that ever ran a routine or an invoke has any to end; a hook above may
    // have just given one to a part already passed.
    if (hosted || m_hostsMarked != hostsBefore) Stop::Tree(*this, object);
    HierarchyChanged();
    // The list of all components still holds references to the parts about to be freed; Step
    // closes those gaps at its end.
    m_componentsHaveHoles = true;
    auto& from = object->m_parent ? object->m_parent->m_children : m_roots;  // hooks may have moved it
    if (m_unlinked && m_unlinked != &from) SweepUnlinked();
    // The search begins just after the last removed slot and wraps round to the front. Clearing
    // 1000 siblings in order thus finds each at the first try: after slot 0 the search starts at
    // 1, then at 2.
    size_t start = m_unlinked ? std::min(m_unlinkedNext, from.size()) : 0, at = from.size();
    for (size_t i = start; i < from.size() && at == from.size(); ++i)
        if (from[i].get() == object) at = i;
    for (size_t i = 0; i < start && at == from.size(); ++i)
        if (from[i].get() == object) at = i;
    if (at == from.size()) return;
    m_unlinked = &from;
    m_unlinkedNext = at + 1;
    // Moving the pointer out leaves the empty slot. The object is freed when this goes out of
    // scope, after the slot has been recorded.
    std::unique_ptr<SceneObject> doomed = std::move(from[at]);
}

void World::FlushDestroyQueue() {
    // Hooks run here may queue more for destruction, so this goes on until both queues stay empty.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // Moved out first: a Destroy from a hook then adds to a fresh queue and not to the vector
        // being walked.
        auto comps = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            if (c->m_enableCalled) {
                c->m_enableCalled = false;
                Guard("OnDisable", c, [&] { c->OnDisable(); });
            }
            if (c->m_awoken) {
                c->m_awoken = false;
                Guard("OnDestroy", c, [&] { c->OnDestroy(); });
            }
            StopRoutinesOf(c);
            CancelInvokes(c, nullptr);
            Relist(c);
            HierarchyChanged();
            m_componentsHaveHoles = true;
            auto& list = c->m_object->m_components;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == c; });
            if (it != list.end()) {
                // Held until the end of the block, so the entry is gone from the object's list
                // before the component's destructor runs.
                std::unique_ptr<Component> doomed = std::move(*it);
                list.erase(it);
            }
        }
        auto objs = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& ref : objs)
            if (SceneObject* o = ref.Get()) DestroyNow(o);
        SweepUnlinked();
    }
}

// ---- frame loop ----

void World::Step(float dt) {
    g_current = this;
    Time::unscaledDeltaTime = dt;
    // With a time scale of 0 frames still run, but game time stands still: no fixed updates
    // accumulate, while real-time waits and posts go on.
    Time::deltaTime = dt * Time::timeScale;
    g_realTime += dt;
    g_gameTime += static_cast<double>(Time::deltaTime);
    Time::unscaledTime = static_cast<float>(g_realTime);
    Time::time = static_cast<float>(g_gameTime);
    Time::frameCount++;
    WallClock::Advance(dt);

    // Posts come before starts, so an active component that a post attaches can start, and then
    // update, in this same frame.
    RunPosts();
    RunStarts();

    // With a fixed step of 0.02 and a delta of 0.05 the loop runs twice and carries 0.01 into the
    // next frame. A fixed step of 0 or less turns the loop off, as it would not end otherwise.
    m_fixedAccumulator += Time::deltaTime;
    while (Time::fixedDeltaTime > 0 && m_fixedAccumulator >= Time::fixedDeltaTime) {
        m_fixedAccumulator -= Time::fixedDeltaTime;
        RunList(kFixed, [](Component* c) { Guard("FixedUpdate", c, [&] { c->FixedUpdate(); }); });
        RunTickers(TickPhase::Fixed);
    }

    RunList(kUpdates, [](Component* c) { Guard("Update", c, [&] { c->Update(); }); });
    RunRoutines(false);
    RunInvokes();
    RunTickers(TickPhase::Update);

    RunList(kLates, [](Component* c) { Guard("LateUpdate", c, [&] { c->LateUpdate(); }); });
    RunTickers(TickPhase::Late);
    // Resumes the routines waiting for the end of the frame, before anything queued for
    // destruction is freed.
    RunRoutines(true);

    FlushDestroyQueue();
    if (!m_pendingScene.empty()) {
        // Loaded only after the frame's hooks are done. The second flush takes whatever the old
        // scene's hooks or the new scene's builder queued.
        ApplySceneLoad();
        FlushDestroyQueue();
    }
    if (m_componentsHaveHoles) CompactComponents();
    RetryUnwrittenSettings();
}

void World::RetryUnwrittenSettings() {
    // A value that could not be written (a full disk) goes with the next write,
    // or at the latest with this retry, so a player who stops changing anything
    // still gets the file level with the game.
    constexpr double kRetrySeconds = 2;
    if (!Prefs::HasUnwritten() || g_realTime < m_nextSettingsRetry) return;
    // Set whether or not the write succeeds, so a lasting failure costs one attempt every two
    // seconds and not one per frame.
    m_nextSettingsRetry = g_realTime + kRetrySeconds;
    Prefs::Flush();
}

void World::CompactComponents() {
    const size_t n = m_components.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!m_components[i]) continue;
        // Live references slide forward in their old order: from A, empty, B the B moves to slot 1
        // and the tail is cut. The test avoids moving an entry onto itself.
        if (kept != i) m_components[kept] = std::move(m_components[i]);
        ++kept;
    }
    m_components.erase(m_components.begin() + static_cast<std::ptrdiff_t>(kept), m_components.end());
    m_componentsHaveHoles = false;
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void World::StepSeconds(float seconds, float dt) {
    // Rounds to the nearest whole frame: 0.5 seconds at 0.3 gives 1.67 + 0.5, cut to 2 frames. dt
    // must be above zero.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    StepFrames(frames, dt);
}

void World::RunStarts() {
    RunList(kStarts, [this](Component* c) {
        // Flag and lists change before Start is called, so the component is already due for this
        // frame's updates, and it stays started even if Start throws.
        c->m_started = true;
        Relist(c);
        Guard("Start", c, [&] { c->Start(); });
    });
}

void World::SetApplicationPaused(bool paused) {
    // The count is taken once; components attached by a hook during the loop are not told.
    size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i].Get();
        if (c && c->m_awoken) Guard("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
    }
    // A paused game may be closed without another frame.
    if (paused) Prefs::Flush();
}

SceneObject* World::Find(const std::string& name) const {
    std::function<SceneObject*(SceneObject*)> walk = [&](SceneObject* o) -> SceneObject* {
        // An inactive object hides its whole subtree. The search goes depth first, a parent before
        // its children, and the first match wins.
        if (!o->activeSelf()) return nullptr;
        if (o->name == name) return o;
        for (auto& c : o->Children())
            if (auto* f = walk(c.get())) return f;
        return nullptr;
    };
    for (auto& r : m_roots)
        if (auto* f = walk(r.get())) return f;
    return nullptr;
}

void World::ForEachComponent(const std::function<void(Component*)>& fn) {
    // Components that fn attaches lie past this count and are not visited; references to freed
    // ones are skipped.
    size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = m_components[i].Get()) fn(c);
}

// ---- routines ----

RoutineHandle World::StartRoutine(Component* host, Routine routine) {
    if (!routine.Valid()) return {};
    if (!host || !host->gameObject().activeInHierarchy()) {
        Log::Warning("routine not started: " + (host ? host->gameObject().name : std::string("no host")) +
                     " is inactive");
        return {};
    }
    host->m_hadRoutine = true;
    // Lets DestroyNow notice a routine started by a hook in the middle of a teardown.
    ++m_hostsMarked;
    auto state = std::make_shared<RoutineState>();
    state->host.Reset(host);
    auto h = routine.Release();
    // The coroutine reaches its state through a plain pointer; the shared pointers in m_routines
    // and in the handle are what keep that state alive.
    h.promise().state = state.get();
    state->root = h;
    state->leaf = h;
    m_routines.push_back(state);
    // The body runs at once, up to its first wait, so the returned handle may belong to a routine
    // that has already ended.
    ResumeRoutine(state.get());
    return RoutineHandle(state);
}

void World::ResumeRoutine(RoutineState* s) {
    // While this is set, StopRoutine only marks the state. A coroutine must not be destroyed while
    // it executes, so one that stops itself is ended below, after resume returns.
    s->running = true;
    do {
        // Lowered before each resume. If the run raises it again, leaf, read afresh as it may have
        // changed, is resumed at once in the same frame.
        s->resumeLeaf = false;
        s->wait = WaitKind::None;
        s->leaf.resume();
    } while (s->resumeLeaf && !s->done && !s->stopped && !s->error);
    s->running = false;
    if (s->error || s->done || s->stopped) EndRoutine(s);
}

void World::EndRoutine(RoutineState* s) {
    if (s->error) {
        Log::Error("routine of " + (s->host ? s->host->gameObject().name : std::string("?")) +
                   " failed: " + Describe(s->error));
        s->error = nullptr;
        // A failed routine counts as done, so it is not resumed again.
        s->done = true;
    }
    if ((s->done || s->stopped) && s->root) {
        // Only the frame goes here. The entry stays in m_routines, which RunRoutines may be
        // walking by index, and is erased at the end of such a pass.
        s->root.destroy();
        s->root = nullptr;
        m_routinesEnded = true;
    }
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& s) { StopRoutine(s.get()); }

void World::StopRoutine(RoutineState* s) {
    if (!s || s->done) return;
    s->stopped = true;
    if (!s->running) EndRoutine(s);
}

void World::StopRoutinesOf(const Component* host) {
    if (!host->m_hadRoutine) return;
    for (auto& s : m_routines)
        if (s->host.Get() == host && !s->done) StopRoutine(s.get());
}

void World::RunRoutines(bool endOfFrame) {
    if (endOfFrame) {
        if (!g_endOfFrameWaits) return;  // nothing for this pass to resume
        // Lowered before the pass: a routine that waits for the end of the frame again while being
        // resumed raises it for the next frame.
        g_endOfFrameWaits = false;
    }
    const int frame = Time::frameCount;
    size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        // The list may grow while a routine runs; the state itself stays put.
        RoutineState* s = m_routines[i].get();
        // A host's routines are stopped when it is deactivated or destroyed, so a routine
        // still running here has a live, active host.
        if (s->done || s->stopped || !s->root) continue;
        bool ready = false;
        switch (s->wait) {
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            // A wait that began in this frame is not ready yet, so a routine moves on by at most
            // one such wait per frame.
            case WaitKind::NextFrame: ready = !endOfFrame && frame > s->sinceFrame; break;
            case WaitKind::GameSeconds:
                // The small allowance covers rounding in the clocks: at 0.999995 a wait until 1
                // counts as over.
                ready = !endOfFrame && frame > s->sinceFrame && g_gameTime + 1e-5 >= s->until;
                break;
            case WaitKind::RealSeconds:
                ready = !endOfFrame && frame > s->sinceFrame && g_realTime + 1e-5 >= s->until;
                break;
            case WaitKind::Until:
                if (!endOfFrame && frame > s->sinceFrame) {
                    try {
                        // Without a predicate the wait never becomes ready. One that throws a
                        // standard exception ends its routine instead of being asked again each
                        // frame.
                        ready = s->predicate && s->predicate();
                    } catch (const std::exception& e) {
                        Log::Error(std::string("routine wait failed: ") + e.what());
                        StopRoutine(s);
                    }
                    if (ready) s->predicate = nullptr;  // what it captured goes now, not at the next wait
                }
                break;
            case WaitKind::None: break;
        }
        // The predicate may have stopped its own routine, whose frame is then already destroyed
        // and must not be resumed.
        if (ready && !s->stopped) ResumeRoutine(s);
    }
    if (!m_routinesEnded) return;
    m_routinesEnded = false;
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(),
                                    [](auto& s) { return (s->done || s->stopped) && !s->root; }),
                     m_routines.end());
}

// ---- delayed calls ----

void World::ScheduleInvoke(Component* host, const std::string& name, float delay, float repeat) {
    // Checked when scheduling, so a misspelt name is reported at once and not when the call falls
    // due.
    if (!host->HasNamed(name)) {
        Log::Error("Invoke: " + host->gameObject().name + " has no operation named '" + name + "'");
        return;
    }
    host->m_hadInvoke = true;
    ++m_hostsMarked;
    // Due in game time, so the call is held back while the time scale is 0. A negative delay
    // counts as none.
    m_invokes.push_back({Ref<Component>(host), name, static_cast<float>(g_gameTime) + std::max(0.f, delay), repeat});
}

void World::CancelInvokes(const Component* host, const std::string* name) {
    if (!host->m_hadInvoke) return;
    // Only marked, because RunInvokes may be walking the list by index; it erases the entries when
    // its pass ends. A null name cancels every call of the host.
    for (auto& e : m_invokes)
        if (e.host.Get() == host && (!name || e.name == *name)) e.cancelled = true;
}

bool World::IsInvoking(const Component* host, const std::string& name) const {
    for (auto& e : m_invokes)
        if (!e.cancelled && e.host.Get() == host && e.name == name) return true;
    return false;
}

void World::RunInvokes() {
    size_t n = m_invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_invokes[i].cancelled || !m_invokes[i].host) {
            m_invokes[i].cancelled = true;
            continue;
        }
        if (g_gameTime + 1e-5 < m_invokes[i].due) continue;
        Component* host = m_invokes[i].host.Get();
        // Copied because the call may schedule another one and move the entries in memory.
        std::string name = m_invokes[i].name;
        // Settled before the call, so the called operation can cancel its own repetition. The next
        // time counts from the due time, not from now: due at 1.0 with repeat 0.5 and run at 1.02,
        // it is due next at 1.5.
        if (m_invokes[i].repeat > 0)
            m_invokes[i].due += m_invokes[i].repeat;
        else
            m_invokes[i].cancelled = true;
        Guard("Invoke", host, [&] { host->CallNamed(name); });
    }
    m_invokes.erase(
        std::remove_if(m_invokes.begin(), m_invokes.end(), [](auto& e) { return e.cancelled; }),
        m_invokes.end());
}

// ---- posts and tickers ----

void World::Post(std::function<void()> fn, float delay) {
    // Measured in real time, so the time scale does not hold posts back. The running number keeps
    // posts with equal due times in the order they were made.
    m_posts.push_back({std::move(fn), static_cast<float>(g_realTime) + std::max(0.f, delay), m_postOrder++});
}

void World::RunPosts() {
    if (m_posts.empty()) return;
    // Due calls move to a list kept between frames, in order; the rest close up behind them.
    m_duePosts.clear();
    size_t kept = 0;
    for (size_t i = 0; i < m_posts.size(); ++i) {
        if (g_realTime + 1e-5 < m_posts[i].due) {
            if (kept != i) m_posts[kept] = std::move(m_posts[i]);
            ++kept;
        } else
            m_duePosts.push_back(std::move(m_posts[i]));
    }
    m_posts.resize(kept);
    std::sort(m_duePosts.begin(), m_duePosts.end(),
              [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    auto due = std::move(m_duePosts);  // a call may post again, or even step the world
    // Posts made by these calls go to m_posts and wait for another RunPosts, even with no delay.
    for (auto& p : due) {
        try {
            p.fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("posted call failed: ") + e.what());
        }
    }
    due.clear();
    m_duePosts = std::move(due);  // keeps its room for the next frame
}

int World::AddTicker(TickPhase phase, std::function<void()> tick) {
    m_tickers.push_back({m_nextTicker, phase, std::move(tick)});
    return m_nextTicker++;
}

void World::RemoveTicker(int id) {
    for (auto& t : m_tickers)
        if (t.id == id) t.id = 0;
    // During a pass the ticker is only marked with id 0, since erasing would shift the entries
    // RunTickers is indexing. A marked one is skipped, and erased by a later removal made outside
    // a pass.
    if (m_tickerPasses == 0)
        m_tickers.erase(std::remove_if(m_tickers.begin(), m_tickers.end(), [](auto& t) { return t.id == 0; }),
                        m_tickers.end());
}

void World::RunTickers(TickPhase phase) {
    // Tickers added during the pass start with the next one.
    size_t n = m_tickers.size();
    // A count and not a flag, so that a pass run inside another does not end the outer one's
    // protection.
    ++m_tickerPasses;
    for (size_t i = 0; i < n; ++i)
        if (m_tickers[i].id && m_tickers[i].phase == phase) m_tickers[i].tick();
    --m_tickerPasses;
}

// ---- templates ----

void Templates::Register(const std::string& name, Builder builder) { TemplateTable()[name] = std::move(builder); }
bool Templates::Has(const std::string& name) { return TemplateTable().count(name) > 0; }
SceneObject* Templates::Instantiate(const std::string& name, SceneObject* parent) {
    auto it = TemplateTable().find(name);
    // An unknown name is logged and gives nullptr, so callers must be ready for it.
    if (it == TemplateTable().end()) {
        Log::Error("object template '" + name + "' is not registered");
        return nullptr;
    }
    return it->second(parent);
}
std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    // The table is an ordered map, so the names come out sorted.
    for (auto& [k, v] : TemplateTable()) out.push_back(k);
    return out;
}

}  // namespace rf
