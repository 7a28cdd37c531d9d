/*
 * Checks how EventManager delivers named events to two kinds of receivers: declared event classes
 * and declared methods of registered listener objects. The fixture resets the device and the
 * declarations, then declares the listener methods before a test creates its bus. Handlers append
 * to one shared list of calls, so a test can read who ran, in which order and with what payload.
 * Listeners are registered on the bus but looked up through the static ListenersOf.
 */
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/engine.h"
#include "game/framework/EventManager.h"
#include "game/framework/EventName.h"
#include "game/framework/Events.h"

using namespace rf;

namespace {

// Points at the running fixture's list and is null outside a test, so handlers may run only
// between SetUp and TearDown.
std::vector<std::string>* g_calls = nullptr;

struct Recorder {
    std::string name;
    void OnRate() { g_calls->push_back(name + " rate"); }
    void OnCoins(const std::any& a) {
        g_calls->push_back(name + " coins " + std::to_string(std::any_cast<int>(a)));
    }
    void OnFail() { throw std::runtime_error(name + " failed"); }
    // Two parameters fit neither a bare send nor one payload, so registration must pass this
    // method over; a call would leave "never" in the list.
    void Wide(int, int) { g_calls->push_back("never"); }
};

struct ListeningComponent : Component {
    void OnRate() { g_calls->push_back("component rate"); }
};

// The optional tells an empty payload ("absent") from a real number.
struct Payload : AEvent<int> {
    void Run(std::optional<int> a) override {
        g_calls->push_back("payload " + (a ? std::to_string(*a) : "absent"));
    }
};
struct NotAnEvent {};

struct EventManagerTest : ::testing::Test {
    std::vector<std::string> calls;
    void SetUp() override {
        g_calls = &calls;
        Device::Reset();
        EventDeclarations::ResetToBuiltIn();
        // Rate is declared twice on purpose: a listener must still be called once for each send.
        EventDeclarations::DeclareMethod(&Recorder::OnRate, {{EventName::Rate}, {EventName::Rate}});
        EventDeclarations::DeclareMethod(&Recorder::OnCoins, {{EventName::CoinChanged}});
        EventDeclarations::DeclareMethod(&Recorder::OnFail, {{"Boom"}});
        EventDeclarations::DeclareMethod(&Recorder::Wide, {{EventName::Rate}});
        EventDeclarations::DeclareMethod(&ListeningComponent::OnRate, {{EventName::Rate}});
    }
    void TearDown() override {
        // Declarations outlive a single test, so resetting them keeps the fixture's methods and a
        // test's own additions out of the next one.
        EventDeclarations::ResetToBuiltIn();
        g_calls = nullptr;
    }
};

}  // namespace

TEST_F(EventManagerTest, DeclaredEventObjectsReceiveTheirNames) {
    EventManager bus;
    LogCapture log;
    bus.Send(EventName::Rate);
    ASSERT_EQ(Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(Device::OpenedUrls()[0], RateEvent::StorePageUrl());
    EXPECT_NE(RateEvent::StorePageUrl().find("details?id="), std::string::npos);

    bus.Send(EventName::Test);  // the test event is declared under "EventName.Test"
    EXPECT_EQ(log.Count("test"), 0);
    bus.Send("EventName.Test");
    EXPECT_EQ(log.Count("test"), 1);
    // A name without receivers is accepted and does nothing.
    bus.Send("Nobody");
}

TEST_F(EventManagerTest, ListenersAreDeduplicatedAndCalledInRegistrationOrder) {
    EventManager bus;
    auto a = std::make_shared<Recorder>(Recorder{"a"});
    auto b = std::make_shared<Recorder>(Recorder{"b"});
    auto c = std::make_shared<Recorder>(Recorder{"c"});
    bus.Register(a);
    bus.Register(b);
    // Registering a again neither adds an entry nor moves it: the order stays a, b, c.
    bus.Register(a);
    bus.Register(c);
    ASSERT_EQ(EventManager::ListenersOf(EventName::Rate)->size(), 3u);  // the two-parameter method is skipped
    bus.Send(EventName::Rate);
    EXPECT_EQ(calls, (std::vector<std::string>{"a rate", "b rate", "c rate"}));

    calls.clear();
    // One call removes b from both events, as the sends of Rate and CoinChanged show.
    bus.Unregister(b);
    bus.Send(EventName::Rate);
    EXPECT_EQ(calls, (std::vector<std::string>{"a rate", "c rate"}));

    calls.clear();
    bus.Send(EventName::CoinChanged, 12);
    EXPECT_EQ(calls, (std::vector<std::string>{"a coins 12", "c coins 12"}));
}

TEST_F(EventManagerTest, FailingReceiversAreLoggedAndDeliveryGoesOn) {
    EventDeclarations::DeclareMethod(&Recorder::OnRate, {{"Boom"}});
    EventDeclarations::DeclareClass<Payload>("Payload", {{"Boom"}, {EventName::StartGameSolo}});
    EventDeclarations::DeclareClass<NotAnEvent>("NotAnEvent", {{"Boom"}});
    LogCapture log;
    // The declarations must come before this line, since the bus reads them when it is built. The
    // log capture starts after them, so the complaint about NotAnEvent comes from the constructor.
    EventManager bus;
    EXPECT_TRUE(log.Contains("NotAnEvent 没有继承IEvent"));
    auto a = std::make_shared<Recorder>(Recorder{"a"});
    auto b = std::make_shared<Recorder>(Recorder{"b"});
    bus.Register(a);
    bus.Register(b);

    bus.Send("Boom");  // Payload needs a payload; each recorder fails once, then still records
    EXPECT_EQ(calls, (std::vector<std::string>{"a rate", "b rate"}));
    // One failure is Payload's, which got a bare send, and one comes from OnFail of each recorder.
    EXPECT_EQ(log.Count("event 'Boom': "), 3);
    EXPECT_TRUE(log.Contains("a failed"));
    EXPECT_TRUE(log.Contains("b failed"));

    calls.clear();
    log.Clear();
    bus.Send(EventName::StartGameSolo, 5);  // the built-in event takes none; Payload gets it
    bus.Send(EventName::StartGameSolo, std::string("five"));
    bus.Send(EventName::StartGameSolo, std::any());
    // The int arrives as 5 and the empty any as "absent", while the string fails the cast and
    // leaves no call.
    EXPECT_EQ(calls, (std::vector<std::string>{"payload 5", "payload absent"}));
    EXPECT_TRUE(log.Contains("NotImplementedException: rf::StartGameSoloEvent takes no payload"));
    EXPECT_TRUE(log.Contains("InvalidCastException"));

    log.Clear();
    bus.Send(EventName::CoinChanged);  // a payload handler cannot take a bare Send
    // One failure for each of the two registered recorders.
    EXPECT_EQ(log.Count("event 'CoinChanged': "), 2);
}

TEST_F(EventManagerTest, GoneOwnersReceiveNothingAndAreSweptOut) {
    World world;
    EventManager bus;
    auto* comp = world.CreateObject("Listener")->AddComponent<ListeningComponent>();
    auto plain = std::make_shared<Recorder>(Recorder{"plain"});
    auto kept = std::make_shared<Recorder>(Recorder{"kept"});
    bus.Register(comp);
    bus.Register(plain);
    bus.Register(kept);
    bus.Send(EventName::Rate);
    EXPECT_EQ(calls, (std::vector<std::string>{"component rate", "plain rate", "kept rate"}));

    calls.clear();
    world.Destroy(&comp->gameObject());
    // The step completes the destruction before the next send.
    world.Step(1 / 60.f);
    // This was the last owner of the recorder: registering does not keep a listener alive.
    plain.reset();
    bus.Send(EventName::Rate);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept rate"}));
    // Sending skips the two gone owners but leaves their entries in place. Unregister sweeps them
    // out even when given null, so 3 entries become 1.
    EXPECT_EQ(EventManager::ListenersOf(EventName::Rate)->size(), 3u);
    bus.Unregister(nullptr);
    EXPECT_EQ(EventManager::ListenersOf(EventName::Rate)->size(), 1u);
}
