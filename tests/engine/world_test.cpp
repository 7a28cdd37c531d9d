/*
 * Checks the world's core rules: component lifecycle order, deferred and immediate destruction,
 * scene changes, routines, delayed calls and transform poses, with JSON error reporting at the
 * end. Small components log each hook they get, and a test steps the world by fixed frames and
 * compares the log or a counter. Creation hooks run inside the call that causes them, while Start,
 * the updates and deferred destroys wait for a step. That is why many tests check once before and
 * once after stepping.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/engine.h"

using namespace rf;

namespace {
// Logs every lifecycle hook, so a missing, repeated or misplaced one shows up in a comparison of
// the whole list.
struct Recorder : Component {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override { log->push_back("Start"); }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

// Does nothing itself; it serves as an owner for routines, delayed calls and references.
struct Host : Component {};
}  // namespace

TEST(World, LifecycleRunsInOrder) {
    std::vector<std::string> log;
    World w;
    auto* o = w.CreateObject("a");
    // Awake and OnEnable run before this returns because the object is active. Start waits for the
    // next step.
    o->AddComponent<Recorder>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
    w.Step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    log.clear();
    o->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"OnDisable"}));
    w.Destroy(o);
    // A repeated request must not run OnDestroy twice. OnDisable does not come again either, since
    // the object is already inactive.
    w.Destroy(o);
    w.Step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
}

TEST(World, InactiveObjectWakesOnFirstActivation) {
    std::vector<std::string> log;
    World w;
    auto* o = w.CreateObject("a");
    o->SetActive(false);
    // On an inactive object no hook runs yet, not even Awake; both arrive with the first
    // activation.
    o->AddComponent<Recorder>(&log);
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
}

namespace {
// The build function receives only the object, so it reaches the test's log through this pointer.
// It must be set before a build can run.
std::vector<std::string>* g_buildLog = nullptr;
void BuildParts(SceneObject& o) {
    g_buildLog->push_back("build " + o.name);
    o.world().CreateObject("part", &o)->AddComponent<Recorder>(g_buildLog);
}
}  // namespace

TEST(World, PartsAreBuiltOnceWhenFirstActiveInTheHierarchy) {
    std::vector<std::string> log;
    g_buildLog = &log;
    World w;
    auto* parent = w.CreateObject("parent");
    parent->SetActive(false);
    auto* hidden = w.CreateObject("hidden", parent);
    hidden->BuildWhenShown(BuildParts);
    hidden->SetActive(false);
    // The object's own flag is on, but an inactive parent still keeps it hidden, so nothing is
    // built.
    hidden->SetActive(true);  // still under an inactive parent
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(hidden->IsBuilt());
    // Showing the parent builds the child within this call, before any step.
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"build hidden", "Awake", "OnEnable"}));
    EXPECT_TRUE(hidden->IsBuilt());
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(hidden->Children().size(), 1u) << "built once";

    log.clear();
    // An object that is already visible is built straight away.
    w.CreateObject("shown", parent)->BuildWhenShown(BuildParts);
    EXPECT_EQ(log, (std::vector<std::string>{"build shown", "Awake", "OnEnable"}));
    // The log is a local of this test, so the pointer must not outlive it.
    g_buildLog = nullptr;
}

TEST(World, DestroyIsDeferredAndRefsGoEmpty) {
    World w;
    auto* o = w.CreateObject("a");
    auto* child = w.CreateObject("b", o);
    Ref<SceneObject> ro(o), rc(child);
    Ref<Host> rh(child->AddComponent<Host>());
    w.Destroy(o);
    // The references stay valid until the step, although the whole subtree is already marked as
    // being destroyed.
    EXPECT_TRUE(ro && rc && rh);
    EXPECT_TRUE(o->IsDestroying() && child->IsDestroying());
    w.Step(1 / 60.f);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rh);
    // New objects take the freed liveness slots; the old references stay empty.
    auto* again = w.CreateObject("again");
    Ref<Host> fresh(again->AddComponent<Host>());
    w.CreateObject("more", again);
    EXPECT_FALSE(ro || rc || rh);
    EXPECT_TRUE(Ref<SceneObject>(again) && fresh);
}

namespace {
// Logs its name on Update and runs an optional action the first time.
struct Named : Component {
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onUpdate;
    Named(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Start() override { log->push_back(name + ".Start"); }
    void Update() override {
        log->push_back(name);
        // The slot is emptied before the action runs, so it acts only once, and the local copy
        // keeps the function alive while it executes.
        if (auto fn = std::exchange(onUpdate, nullptr)) fn();
    }
};
}  // namespace

// What a hook changes during the Update pass takes effect as it would in a walk over every
// component in attach order: later ones see it this frame, earlier ones next frame.
namespace {
// Looks at its siblings while it goes.
struct SiblingWatcher : Component {
    std::vector<std::string>* seen;
    explicit SiblingWatcher(std::vector<std::string>* s) : seen(s) {}
    void OnDestroy() override {
        // Walks the parent's live list in the middle of teardown and records a marker for an empty
        // slot instead of dereferencing it.
        for (const auto& sibling : gameObject().parent()->Children())
            seen->push_back(sibling ? sibling->name : "<empty slot>");
    }
};
}  // namespace

// A run of siblings is removed without shifting the list per object; a teardown hook among
// them still sees the list whole, holding just the siblings not yet removed.
TEST(World, TeardownHooksSeeNoEmptySlotWhileSiblingsGo) {
    std::vector<std::string> seen;
    World w;
    auto* parent = w.CreateObject("parent");
    std::vector<SceneObject*> kids;
    for (const char* n : {"a", "b", "c", "d"}) kids.push_back(w.CreateObject(n, parent));
    kids[2]->AddComponent<SiblingWatcher>(&seen);
    for (SceneObject* k : kids) w.Destroy(k);
    w.Step(1 / 60.f);
    // By the time the hook on c runs, a and b have left the list, while c itself is still in it.
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(parent->Children().size(), 0u);
}

namespace {
struct OnDestroyDo : Component {
    std::function<void()> fn;
    explicit OnDestroyDo(std::function<void()> f) : fn(std::move(f)) {}
    void OnDestroy() override { fn(); }
};
}  // namespace

// The same when the siblings go at once, also when a hook of one destroys another of them.
TEST(World, DestroyImmediateOfSiblingsSeesNoEmptySlotAndSkipsOnesAlreadyGone) {
    std::vector<std::string> seen;
    World w;
    auto* parent = w.CreateObject("parent");
    std::vector<SceneObject*> kids;
    for (const char* n : {"a", "b", "c", "d", "e"}) kids.push_back(w.CreateObject(n, parent));
    // Destroying a also destroys b, the next object in the batch, so the batch must notice that b
    // has already gone.
    kids[0]->AddComponent<OnDestroyDo>([&w, b = kids[1]] { w.DestroyImmediate(b); });
    kids[2]->AddComponent<SiblingWatcher>(&seen);
    Ref<SceneObject> b(kids[1]), e(kids[4]);
    // All but the last, so e must survive and be the only child left.
    w.DestroyImmediate(std::vector<SceneObject*>(kids.begin(), kids.end() - 1));
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_FALSE(b);
    ASSERT_EQ(parent->Children().size(), 1u);
    EXPECT_EQ(parent->Children()[0]->name, "e");
    EXPECT_TRUE(e);
}

TEST(World, ChangesDuringAnUpdatePassFollowAttachOrder) {
    // A case gives the log for the frame in which the change happens and for the one after it,
    // since some changes show only in the second.
    struct Case {
        const char* what;
        std::function<void(std::vector<Named*>&)> setUp;  // before the frame: a, b, c started
        // An index into the three components, in the order a, b, c in which they were attached.
        int actor;                                         // whose Update acts
        std::function<void(std::vector<Named*>&)> act;
        std::vector<std::string> frame, next;
    };
    auto disable = [](int i) { return [i](std::vector<Named*>& n) { n[i]->SetEnabled(false); }; };
    auto enable = [](int i) { return [i](std::vector<Named*>& n) { n[i]->SetEnabled(true); }; };
    // For example, when c enables a, the pass has already gone by a, so this frame logs b, c and
    // the next a, b, c. A component attached by b neither starts nor updates in that frame; in the
    // next its Start comes before all updates and its Update comes last.
    const std::vector<Case> cases = {
        {"later one disabled", nullptr, 0, disable(2), {"a", "b"}, {"a", "b"}},
        {"later one enabled", disable(1), 0, enable(1), {"a", "b", "c"}, {"a", "b", "c"}},
        {"earlier one enabled", disable(0), 2, enable(0), {"b", "c"}, {"a", "b", "c"}},
        {"later one toggled", nullptr, 0,
         [](std::vector<Named*>& n) {
             n[1]->SetEnabled(false);
             n[1]->SetEnabled(true);
         },
         {"a", "b", "c"}, {"a", "b", "c"}},
        {"later object deactivated", nullptr, 0, [](std::vector<Named*>& n) { n[2]->gameObject().SetActive(false); },
         {"a", "b"}, {"a", "b"}},
        {"later one destroyed", nullptr, 0, [](std::vector<Named*>& n) { n[2]->world().Destroy(n[2]); },
         {"a", "b"}, {"a", "b"}},
        {"one attached", nullptr, 1,
         [](std::vector<Named*>& n) { n[1]->gameObject().AddComponent<Named>("d", n[1]->log); },
         {"a", "b", "c"}, {"d.Start", "a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        World w;
        std::vector<Named*> n;
        for (const char* name : {"a", "b", "c"}) n.push_back(w.CreateObject(name)->AddComponent<Named>(name, &log));
        // Uses up the Start calls, so the compared frames hold only what the case causes.
        w.Step(1 / 60.f);
        if (c.setUp) c.setUp(n);
        // Captures the list and the case by reference, which works because the action fires in the
        // next step, within the same iteration.
        n[static_cast<size_t>(c.actor)]->onUpdate = [&] { c.act(n); };
        log.clear();
        w.Step(1 / 60.f);
        EXPECT_EQ(log, c.frame);
        log.clear();
        w.Step(1 / 60.f);
        EXPECT_EQ(log, c.next);
    }
}

TEST(World, SceneLoadKeepsMarkedObjects) {
    World::RegisterScene("TestA", [](World& w) { w.CreateObject("fromA"); });
    World::RegisterScene("TestB", [](World& w) { w.CreateObject("fromB"); });
    World w;
    w.LoadSceneNow("TestA");
    auto* keep = w.CreateObject("keep");
    w.DontDestroyOnLoad(keep);
    Ref<SceneObject> a(w.Find("fromA"));
    // Unlike LoadSceneNow above, this only requests the change; the old scene's objects live on
    // until the step.
    w.LoadScene("TestB");
    EXPECT_TRUE(a);  // applied at the end of the frame
    w.Step(1 / 60.f);
    EXPECT_FALSE(a);
    EXPECT_NE(w.Find("keep"), nullptr);
    EXPECT_NE(w.Find("fromB"), nullptr);
    EXPECT_EQ(w.ActiveScene(), "TestB");
}

namespace {
// Counts its stages: one at the start, one a frame later, and one after half a second of game
// time.
Routine Counter(int* steps) {
    ++*steps;
    co_await NextFrame{};
    ++*steps;
    co_await WaitSeconds{0.5f};
    ++*steps;
}
Routine RealWait(int* steps) {
    co_await WaitRealSeconds{0.1f};
    ++*steps;
}
Routine Inner(std::vector<int>* out) {
    out->push_back(1);
    co_await NextFrame{};
    out->push_back(2);
}
Routine Outer(std::vector<int>* out) {
    out->push_back(0);
    co_await Inner(out);
    out->push_back(3);
}
// Waits a frame before throwing, so the exception arises inside the world's step and not in the
// StartRoutine call.
Routine Thrower(int* steps) {
    co_await NextFrame{};
    ++*steps;
    throw std::runtime_error("boom");
}
}  // namespace

TEST(Routines, FirstStepInlineAndGameTimeWaits) {
    World w;
    auto* h = w.CreateObject("h")->AddComponent<Host>();
    int steps = 0;
    auto r = h->StartRoutine(Counter(&steps));
    EXPECT_EQ(steps, 1);
    w.Step(1 / 60.f);
    EXPECT_EQ(steps, 2);
    // Half a second is 30 frames of 1/60, so 29 must not be enough and the next one finishes the
    // routine.
    w.StepFrames(29);
    EXPECT_EQ(steps, 2);
    w.Step(1 / 60.f);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(r.IsRunning());
}

TEST(Routines, GameWaitStandsStillAtTimeScaleZeroRealWaitRunsOn) {
    World w;
    auto* h = w.CreateObject("h")->AddComponent<Host>();
    int game = 0, real = 0;
    h->StartRoutine(Counter(&game));
    h->StartRoutine(RealWait(&real));
    Time::timeScale = 0;
    w.StepFrames(120);
    // Waiting for the next frame still works with time stopped, so the counter reaches its second
    // stage and then hangs in the game-time wait.
    EXPECT_EQ(game, 2);
    EXPECT_EQ(real, 1);
    // The time scale is static, so it must be restored for later tests as well as for the rest of
    // this one.
    Time::timeScale = 1;
    w.StepFrames(31);
    EXPECT_EQ(game, 3);
}

TEST(Routines, NestedRoutineRunsToItsEnd) {
    World w;
    auto* h = w.CreateObject("h")->AddComponent<Host>();
    std::vector<int> out;
    h->StartRoutine(Outer(&out));
    EXPECT_EQ(out, (std::vector<int>{0, 1}));
    w.Step(1 / 60.f);
    // The inner routine's end and the outer one's continuation fall in the same frame, with no
    // extra frame between them.
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Routines, StopOnHostDestroyDeactivateAndStop) {
    World w;
    auto* o = w.CreateObject("h");
    auto* h = o->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    h->StartRoutine(Counter(&a));
    w.Destroy(o);
    w.StepFrames(40);
    EXPECT_EQ(a, 2);  // the destroy lands at the end of the frame it was asked in

    auto* o2 = w.CreateObject("h2");
    auto* h2 = o2->AddComponent<Host>();
    h2->StartRoutine(Counter(&b));
    // Deactivation ends the routine for good; activating the object again does not resume it.
    o2->SetActive(false);
    o2->SetActive(true);
    w.StepFrames(40);
    EXPECT_EQ(b, 1);

    auto r = h2->StartRoutine(Counter(&c));
    h2->StopRoutine(r);
    w.StepFrames(40);
    EXPECT_EQ(c, 1);
}

namespace {
// On its destroy, gives a routine to a part of the same tree that teardown has passed already.
struct LateStarter : Component {
    // The test fills in these pointers after attaching the component, and they must be set before
    // the teardown starts.
    Host* target = nullptr;
    int* steps = nullptr;
    RoutineHandle* started = nullptr;
    void OnDestroy() override { *started = target->StartRoutine(Counter(steps)); }
};
}  // namespace

TEST(Routines, RoutineGivenDuringTeardownEndsWithItsHost) {
    // The host sits on the root and the starter on its child, so the routine is handed to a host
    // whose object is already being torn down.
    World w;
    auto* root = w.CreateObject("root");
    auto* host = root->AddComponent<Host>();
    auto* starter = w.CreateObject("child", root)->AddComponent<LateStarter>();
    int steps = 0;
    starter->target = host;
    starter->steps = &steps;
    RoutineHandle started;
    starter->started = &started;
    w.DestroyImmediate(root);
    EXPECT_EQ(steps, 1);  // its first step ran inside the hook
    EXPECT_FALSE(started.IsRunning());
    w.StepFrames(40);
    EXPECT_EQ(steps, 1);
}

TEST(Routines, FailingRoutineIsLoggedAndEnds) {
    World w;
    auto* h = w.CreateObject("h")->AddComponent<Host>();
    int steps = 0;
    LogCapture cap;
    h->StartRoutine(Thrower(&steps));
    w.StepFrames(3);
    // The count shows that the routine got as far as the throw, and the remaining frames show that
    // stepping goes on after it.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(cap.Contains("boom"));
}

TEST(Invoke, DelayedCallsByNameAndCancel) {
    World w;
    auto* h = w.CreateObject("h")->AddComponent<Host>();
    int calls = 0;
    // Invoke finds the callback by this name, so it is registered first.
    h->RegisterInvokable("Require", [&] { ++calls; });
    h->Invoke("Require", 0.5f);
    EXPECT_TRUE(h->IsInvoking("Require"));
    w.StepFrames(29);
    EXPECT_EQ(calls, 0);
    w.Step(1 / 60.f);
    EXPECT_EQ(calls, 1);
    h->InvokeRepeating("Require", 0.f, 0.5f);
    w.StepFrames(61);
    // Three more calls fit into 61 frames: one without delay, then one after each further 30
    // frames.
    EXPECT_EQ(calls, 4);
    h->CancelInvoke("Require");
    w.StepFrames(60);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(h->IsInvoking("Require"));
}

TEST(Transform, WorldPoseFollowsParents) {
    World w;
    auto* p = w.CreateObject("p");
    auto* c = w.CreateObject("c", p);
    p->transform().localPosition = {1, 2, 3};
    p->transform().localScale = {2, 2, 2};
    p->transform().localRotation = Quat::Euler(0, 0, 90);
    c->transform().localPosition = {1, 0, 0};
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0), and moved
    // by the parent's (1, 2, 3) to (1, 4, 3).
    Vec3 wp = c->transform().position();
    EXPECT_NEAR(wp.x, 1, 1e-5);
    EXPECT_NEAR(wp.y, 4, 1e-5);
    // The world position has to be converted back through the parent's scale, rotation and offset,
    // so reading it again tests the inverse.
    c->transform().SetPosition({0, 0, 0});
    Vec3 back = c->transform().position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    EXPECT_NEAR(back.z, 0, 1e-5);
}

#include "engine/json.h"

TEST(Json, ErrorsNameFileAndPath) {
    Json doc = ParseJson(R"({"Datas":[{"grid":[{"type":"x"}]}]})", "LevelDatas.json");
    JsonView v(doc, "LevelDatas.json");
    try {
        // The value is a string, so asking for an integer throws; the message must carry the file
        // name and the path walked to get here.
        v["Datas"][0]["grid"][0]["type"].Int();
        FAIL();
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "LevelDatas.json: Datas[0].grid[0].type: expected an integer");
    }
    // The array has one element, so index 1 is out of range. A missing key and malformed text give
    // the same exception type.
    EXPECT_THROW(v["Datas"][1], JsonError);
    EXPECT_THROW(v["Nope"], JsonError);
    EXPECT_THROW(ParseJson("{\n  \"a\": }", "f.json"), JsonError);
}
